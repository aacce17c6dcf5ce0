/*
 * Carries out the archive window's commands on one subject, each reaching the archive through
 * askArchive on the session. Accesses go through logged, which writes the access log first and
 * runs the command only when the log answered Done. Changes go through changing; report then shows
 * any failure and always asks for the archive to be read again. A Stale outcome goes to
 * reportStale instead, which reads again and tells what changed from the refreshed
 * SubjectListModel. A gate hold is taken as each command starts and copied into every callback, so
 * it lasts as long as they do.
 */
#include "subject_commands.h"

#include "archive_texts.h"
#include "archive_wait.h"
#include "subject_list_model.h"
#include "ui/accesslog/frmregistro.h"
#include "ui/common/messages.h"
#include "ui/report/print_choices.h"
#include "ui/trend/course_page.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>

namespace {

QString shortTime(const QDateTime &time)
{
    // Date and time in the user's locale short form, for the texts naming an assessment.
    return QLocale().toString(time, QLocale::ShortFormat);
}

} // namespace

SubjectCommands::SubjectCommands(QWidget *window, ArchiveSession &session,
                                 const SubjectListModel &subjects, CommandGate &gate)
    : QObject(window), m_window(window), m_session(session), m_subjects(subjects), m_gate(gate)
{
}

void SubjectCommands::open(const KeptSubject &subject, const KeptAssessment &kept)
{
    // The hold is taken before logging and travels in logged's callback until the log answers.
    logged(QStringLiteral("Apri valutazione"), Access::Opened, subject.id, m_gate.hold(),
           [this, subject, kept] { emit assessmentOpened(subject, kept); });
}

void SubjectCommands::logged(const QString &title, Access access, qint64 subjectId,
                             const Held &held, const std::function<void()> &then)
{
    changing(
        title,
        [access, subjectId](Archive &archive) { return archive.logAccess(access, {subjectId}); },
        [this, title, held, then](WriteOutcome outcome) {
            // When the log refuses, the notice is shown and then is dropped, so the command never
            // runs.
            if (outcome != WriteOutcome::Done)
                showNotice(m_window, title, failureNotice(outcome, m_session.place().filePath));
            else
                then();
        });
}

void SubjectCommands::changing(const QString &title,
                               const std::function<WriteOutcome(Archive &)> &change,
                               const std::function<void(WriteOutcome)> &then)
{
    askArchive(m_window, title, m_session, change, then);
}

// Reads the archive again after every change, successful or not, so the list shows what is really
// kept.
void SubjectCommands::report(const QString &title, WriteOutcome outcome, const Held &held)
{
    if (outcome != WriteOutcome::Done)
        showNotice(m_window, title, failureNotice(outcome, m_session.place().filePath));
    // The empty callback only carries a copy of held, so the hold lasts as long as that callback.
    emit readAgain(title, [held] {});
}

void SubjectCommands::removeAssessment(const KeptSubject &subject, const KeptAssessment &kept)
{
    const QString title = QStringLiteral("Elimina valutazione");
    if (!confirmed(m_window, title,
                   QStringLiteral("Eliminare la valutazione di %1 del %2? Non si potrà recuperare.")
                       .arg(subject.name, shortTime(kept.takenAt)),
                   QStringLiteral("Elimina")))
        return;
    changing(
        title, [id = kept.id](Archive &archive) { return archive.removeAssessment(id); },
        [this, title, subject, kept, held = m_gate.hold()](WriteOutcome outcome) {
            // Stale means the archive refused because the assessment changed meanwhile; the
            // message names it by the time it was taken.
            if (outcome == WriteOutcome::Stale)
                reportStale(title, subject,
                            QStringLiteral("la valutazione del %1 non c'è più.")
                                .arg(shortTime(kept.takenAt)),
                            QString(), held);
            else
                report(title, outcome, held);
        });
}

void SubjectCommands::removeSubject(const KeptSubject &subject)
{
    const QString title = QStringLiteral("Elimina soggetto");
    if (!confirmed(m_window, title,
                   QStringLiteral("Eliminare %1 e tutte le sue valutazioni (%2)? Non si potranno "
                                  "recuperare.")
                       .arg(subject.name)
                       .arg(subject.assessments),
                   QStringLiteral("Elimina")))
        return;
    changing(
        title, [subject](Archive &archive) { return archive.removeSubject(subject); },
        [this, title, subject, held = m_gate.hold()](WriteOutcome outcome) {
            // If the subject is gone entirely, whenGone replaces the usual outcome: there is
            // nothing left to delete.
            if (outcome == WriteOutcome::Stale)
                reportStale(title, subject, QStringLiteral("il soggetto non è stato eliminato."),
                            QStringLiteral("non resta nulla da eliminare."), held);
            else
                report(title, outcome, held);
        });
}

void SubjectCommands::rename(const KeptSubject &subject)
{
    // The first question starts from the current name.
    renameAsked(subject, subject.name, m_gate.hold());
}

// seen is taken by value because a later call passes a subject from the model, whose rows a read
// may replace while the dialog is open.
void SubjectCommands::renameAsked(KeptSubject seen, const QString &typed, const Held &held)
{
    const QString title = QStringLiteral("Rinomina soggetto");
    QInputDialog dialog(m_window);
    dialog.setWindowTitle(title);
    dialog.setLabelText(QStringLiteral("Cognome e nome:"));
    dialog.setTextValue(typed);
    // The line edit inside the dialog is found as a child to cap the name at 25 characters.
    if (auto *box = dialog.findChild<QLineEdit *>())
        box->setMaxLength(25);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Runs of spaces collapse: "  Rossi   Mario " becomes "Rossi Mario"; only spaces counts as
    // empty.
    const QString name = dialog.textValue().simplified();
    if (name.isEmpty()) {
        showWarning(m_window, title, QStringLiteral("Il cognome e nome non può essere vuoto."));
        return;
    }
    changing(
        title, [seen, name](Archive &archive) { return archive.rename(seen, name); },
        [this, title, seen, name, held](WriteOutcome outcome) {
            if (outcome != WriteOutcome::Stale) {
                report(title, outcome, held);
                return;
            }
            // After the archive is read again, the question is asked again over the subject as now
            // listed, with the name the user had typed.
            reportStale(title, seen, QStringLiteral("il nome non è stato cambiato."), QString(),
                        held, [this, seen, name, held] {
                            // A subject gone meanwhile is not asked about again; the warning alone
                            // stands.
                            if (const KeptSubject *now = m_subjects.subject(seen.id))
                                renameAsked(*now, name, held);
                        });
        });
}

void SubjectCommands::reportStale(const QString &title, const KeptSubject &seen,
                                  const QString &outcome, const QString &whenGone, const Held &held,
                                  const std::function<void()> &then)
{
    // The warning waits until the archive has been read again, so the subject looked up is the one
    // now kept.
    emit readAgain(title, [this, title, seen, outcome, whenGone, held, then] {
        const KeptSubject *listed = m_subjects.subject(seen.id);
        const std::optional<KeptSubject> now = listed ? std::optional(*listed) : std::nullopt;
        showWarning(
            m_window, title,
            QStringLiteral("Nel frattempo %1: %2")
                .arg(othersChange(seen, now), !now && !whenGone.isEmpty() ? whenGone : outcome));
        if (then)
            then();
    });
}

void SubjectCommands::printCourse(const KeptSubject &subject,
                                  const QList<KeptAssessment> &assessments)
{
    const QString title = QStringLiteral("Stampa andamento");
    // Printing is an access too, so it is logged first and skipped when the log refuses it.
    logged(title, Access::CoursePrinted, subject.id, m_gate.hold(),
           [this, title, subject, assessments] {
               printPage(m_window,
                         {title,
                          QStringLiteral(
                              "Nessuna stampante disponibile: l'andamento non è stato stampato."),
                          QStringLiteral("andamento %1").arg(subject.name)},
                         {coursePage(subject, assessments, QLocale(), QDate::currentDate())});
           });
}

void SubjectCommands::showAccessLog(const KeptSubject &subject)
{
    const QString title = QStringLiteral("Registro accessi");
    askArchive(
        m_window, title, m_session,
        [id = subject.id](Archive &archive) { return archive.accessesOf(id); },
        [this, title, subject,
         held = m_gate.hold()](const Archive::Reading<LoggedAccess> &accesses) {
            // A failed reading shows a warning and opens no log window.
            if (accesses.failed) {
                showWarning(m_window, title,
                            QStringLiteral("L'archivio non ha risposto durante la lettura del "
                                           "registro. Riprovare più tardi."));
                return;
            }
            // The log window is made once, as a child of the archive window, and reused for later
            // subjects.
            if (!m_accessLog)
                m_accessLog = new frmRegistro(m_window);
            m_accessLog->showAccesses(subject, accesses);
            m_accessLog->show();
            // Raised and activated so that a log window already open comes to the front with the
            // new subject.
            m_accessLog->raise();
            m_accessLog->activateWindow();
        });
}
