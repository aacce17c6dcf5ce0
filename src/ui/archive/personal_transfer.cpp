/*
 * Copies every subject and assessment of a personal archive file into the practice's archive,
 * reading the personal file only. transferPersonalArchive reads the file through the practice
 * session, and transferRead checks its state and asks for confirmation. It then reads the
 * practice's subjects so askNamesakes can pair each namesake, and transfer runs the write with a
 * cancellable progress window. A TransferProgress shared between the worker's row callback and a
 * window timer carries the progress and the cancel request. Each path calls then exactly once,
 * with true only when the write ended Done.
 */
#include "personal_transfer.h"

#include "archive_texts.h"
#include "archive_wait.h"
#include "namesake_question.h"
#include "ui/common/messages.h"

#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <atomic>

namespace {

const QString title = QStringLiteral("Trasferisci nell'archivio dello studio");
const QString unchanged = QStringLiteral("L'archivio dello studio non è stato modificato.");

QString subjectsText(int count)
{
    return count == 1 ? QStringLiteral("1 soggetto") : QStringLiteral("%1 soggetti").arg(count);
}

QString assessmentsText(int count)
{
    return count == 1 ? QStringLiteral("1 valutazione")
                      : QStringLiteral("%1 valutazioni").arg(count);
}

// True only when the Trasferisci button was clicked; Annulla is the default, so Enter, Escape or
// closing the box all answer no.
bool confirmed(QWidget *over, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, over);
    QPushButton *yes = box.addButton(QStringLiteral("Trasferisci"), QMessageBox::AcceptRole);
    box.setDefaultButton(box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole));
    box.exec();
    return box.clickedButton() == yes;
}

QString outcomeText(const Archive::Transfer &transfer)
{
    if (transfer.outcome == WriteOutcome::Done) {
        // Joined subjects count as moved too: 3 new and 1 joined with 7 assessments read "4
        // soggetti (1 unito a un soggetto già presente) e 7 valutazioni".
        const int subjects = transfer.newSubjects + transfer.joinedSubjects;
        const QString joined = transfer.joinedSubjects == 0 ? QString()
                               : transfer.joinedSubjects == 1
                                   ? QStringLiteral(" (1 unito a un soggetto già presente)")
                                   : QStringLiteral(" (%1 uniti a soggetti già presenti)")
                                         .arg(transfer.joinedSubjects);
        return QStringLiteral("Trasferimento completato: %1%2 e %3; conteggi e somme di controllo "
                              "corrispondono. L'archivio personale non è stato modificato.")
            .arg(subjectsText(subjects), joined, assessmentsText(transfer.assessments));
    }
    // Cancel is checked before the mismatch, so a transfer stopped by the user is never reported
    // as a mismatch.
    if (transfer.cancelled)
        return QStringLiteral("Trasferimento annullato: l'archivio dello studio non è stato "
                              "modificato.");
    if (transfer.mismatched)
        return QStringLiteral("I dati riletti dall'archivio dello studio non corrispondono a "
                              "quelli dell'archivio personale: il trasferimento non è stato "
                              "completato.\n") +
               unchanged;
    // When failureNotice has no text for the outcome, the fallback says the server refused the
    // data.
    const QString failure = failureNotice(transfer.outcome, QString()).text;
    return (failure.isEmpty() ? QStringLiteral("Il server ha rifiutato i dati dell'archivio "
                                               "personale: il trasferimento non è stato "
                                               "completato.")
                              : failure) +
           '\n' + unchanged;
}

// How far the transfer has gone, written where it runs, read by the window.
struct TransferProgress
{
    // Atomics because the row callback writes these where the archive runs while the window's
    // timer reads them.
    std::atomic<bool> cancelled = false;
    std::atomic<int> done = 0;
    std::atomic<int> total = 0;
};

// The transfer runs where the practice's archive lives, reading the
// personal file there too; the window follows its rows, and is the user's
// only window until the transfer has stopped.
void transfer(QWidget *over, ArchiveSession &practice, const QString &personalPath,
              const QHash<qint64, qint64> &samePerson, int rows,
              const std::function<void(bool)> &then)
{
    // Its maximum starts at the caller's estimate of rows; the timer replaces it with the total
    // the transfer reports.
    auto *progress =
        new QProgressDialog(QStringLiteral("Trasferimento nell'archivio dello studio..."),
                            QStringLiteral("Annulla"), 0, rows, over);
    // Closing the window deletes it, along with the timer parented to it.
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->setWindowTitle(title);
    // Application-modal: nothing else may write to the archive meanwhile.
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setMinimumDuration(0);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    // Stays until the transfer has stopped: only then is its outcome known.
    QObject::disconnect(progress, &QProgressDialog::canceled, progress, &QProgressDialog::cancel);
    // Shared so that the state outlives whichever of the window's lambdas and the worker's
    // callback ends last.
    const auto state = std::make_shared<TransferProgress>();
    state->total = rows;
    QObject::connect(progress, &QProgressDialog::canceled, progress, [progress, state] {
        state->cancelled = true;
        progress->setLabelText(QStringLiteral("Annullamento del trasferimento..."));
    });
    auto *follow = new QTimer(progress);
    QObject::connect(follow, &QTimer::timeout, progress, [progress, state] {
        progress->setMaximum(state->total);
        progress->setValue(state->done);
    });
    // Polls every 50 ms rather than signalling from the worker, so the worker never touches the
    // widget.
    follow->start(50);
    progress->show();
    // Guards the closing callback: if the window was already deleted, the pointer reads null.
    const QPointer<QProgressDialog> window = progress;
    practice.request(
        over,
        [personalPath, samePerson, state](Archive &archive) {
            // The personal file is opened on the archive's side, inside the request, not on the
            // window's side.
            Archive personal(personalPath);
            personal.open();
            // Returning false from the row callback asks takeIn to stop; rowsAll may differ from
            // the estimate passed in as rows.
            return archive.takeIn(personal, samePerson, [state](int rowsDone, int rowsAll) {
                state->done = rowsDone;
                state->total = rowsAll;
                return !state->cancelled;
            });
        },
        [over, then](const Archive::Transfer &transfer) {
            const QString text = outcomeText(transfer);
            // A cancel counts as an outcome, not a failure, so it is shown as information.
            if (transfer.outcome == WriteOutcome::Done || transfer.cancelled)
                showInformation(over, title, text);
            else
                showCritical(over, title, text);
            then(transfer.outcome == WriteOutcome::Done);
        },
        [window] {
            if (window)
                window->close();
        });
}

// What the transfer needs of the personal file, read where the archives live.
struct PersonalFile
{
    ArchiveState state = ArchiveState::Absent;
    QList<KeptSubject> subjects;
};

PersonalFile readPersonal(const QString &personalPath)
{
    PersonalFile read;
    // The file is inspected before it is opened, so an absent file stops here without being
    // opened.
    read.state = Archive::inspect(personalPath);
    if (read.state == ArchiveState::Absent)
        return read;
    Archive personal(personalPath);
    // Only what this version reads in full is moved.
    if (read.state != ArchiveState::Ready || personal.open() != ArchiveState::Ready) {
        // A file that inspected Ready but failed to open reports the state it ended in after open.
        if (read.state == ArchiveState::Ready)
            read.state = personal.state();
        return read;
    }
    // Subjects are filled only when both inspection and opening gave Ready.
    read.subjects = personal.subjects();
    return read;
}

// Namesakes are never joined unasked: each is asked about in turn.
std::optional<QHash<qint64, qint64>> askNamesakes(QWidget *over, const QList<KeptSubject> &subjects,
                                                  const QList<KeptSubject> &there)
{
    QHash<qint64, qint64> samePerson;
    for (const KeptSubject &subject : subjects) {
        // Namesakes are looked for among the practice's subjects with the same name and sex.
        const QList<KeptSubject> namesakes = namesakesOf(there, subject.name, subject.sex);
        if (namesakes.isEmpty())
            continue;
        const auto chosen = askSamePerson(over,
                                          {title,
                                           QStringLiteral("Dall'archivio personale: \"%1\", %2.\n")
                                               .arg(subject.name, subjectSummary(subject)),
                                           QStringLiteral("Nell'archivio dello studio")},
                                          namesakes);
        // Dismissing any single question drops every answer already given and ends the whole
        // transfer.
        if (!chosen)
            return std::nullopt;
        // A zero answer adds no pair, so that subject is moved as a new one; otherwise personal id
        // 12 answered with 40 stores 12→40 for takeIn to join.
        if (*chosen != 0)
            samePerson.insert(subject.id, *chosen);
    }
    return samePerson;
}

void transferRead(QWidget *over, ArchiveSession &practice, const QString &personalPath,
                  const PersonalFile &personal, const std::function<void(bool)> &then)
{
    const QString empty =
        QStringLiteral("L'archivio personale è vuoto: non c'è nulla da trasferire.");
    // Absent and an empty file both get the same "nothing to transfer" message.
    if (personal.state == ArchiveState::Absent) {
        showInformation(over, title, empty);
        return then(false);
    }
    if (personal.state != ArchiveState::Ready) {
        const ArchiveNotice notice = stateNotice(personal.state, personalPath);
        showNotice(over, title,
                   {notice.icon, notice.text + QStringLiteral("\nNon è stato trasferito nulla."),
                    notice.details});
        return then(false);
    }
    const QList<KeptSubject> &subjects = personal.subjects;
    int assessments = 0;
    for (const KeptSubject &subject : subjects)
        assessments += subject.assessments;
    if (subjects.isEmpty()) {
        showInformation(over, title, empty);
        return then(false);
    }
    if (!confirmed(over, QStringLiteral("Trasferire %1 e %2 dall'archivio personale "
                                        "all'archivio dello studio (%3)? L'archivio personale "
                                        "resterà com'è.")
                             .arg(subjectsText(int(subjects.size())), assessmentsText(assessments),
                                  practice.place().whereText)))
        return then(false);
    // One progress row per subject and per assessment: 4 subjects with 10 assessments give 14.
    const int rows = int(subjects.size()) + assessments;
    // The practice's subjects are read afresh here, after confirmation, so the namesake questions
    // match the archive as it is now.
    askArchive(
        over, title, practice, [](Archive &archive) { return archive.subjects(); },
        [over, &practice, personalPath, subjects, rows, then](const QList<KeptSubject> &there) {
            const auto samePerson = askNamesakes(over, subjects, there);
            if (!samePerson) {
                // Declining a namesake question ends before any write and is shown as information.
                showInformation(over, title, outcomeText({WriteOutcome::Refused, true}));
                return then(false);
            }
            transfer(over, practice, personalPath, *samePerson, rows, then);
        });
}

} // namespace

// The reading lambda ignores the practice archive it is given and reads the personal file on the
// archive's side.
void transferPersonalArchive(QWidget *over, ArchiveSession &practice, const QString &personalPath,
                             const std::function<void(bool)> &then)
{
    askArchive(
        over, title, practice, [personalPath](Archive &) { return readPersonal(personalPath); },
        [over, &practice, personalPath, then](const PersonalFile &personal) {
            transferRead(over, practice, personalPath, personal, then);
        });
}
