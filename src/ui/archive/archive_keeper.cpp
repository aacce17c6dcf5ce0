/*
 * Opens the archive in use when it is first needed and saves assessments and meal plans into it.
 * Each step runs through askArchive or askAside and hands its result to the next callback.
 * openArchive opens once, asks again for a server that was away when the place allows it, asks for
 * a password when the connection error calls for one, and falls back to the personal archive when
 * a shared server is NotPrepared, which sets m_personalInstead. A save goes keep, then
 * openArchive, keepOpened, keepChosen and kept, and m_keeping refuses a second save while one is
 * underway. chooseServer tries a new server aside and puts it in use only if it opens;
 * choosePersonal returns to the personal file.
 */
#include "archive_keeper.h"

#include "archive/server_failure.h"
#include "archive_choice.h"
#include "archive_wait.h"
#include "namesake_question.h"
#include "server_dialog.h"
#include "ui/common/messages.h"

#include <QLocale>

namespace {

// The title shared by every message of a save.
const QString saveTitle = QStringLiteral("Salva nell'archivio");

// Wraps open so it can be passed as the work function to both askArchive and askAside.
ArchiveState opening(Archive &archive)
{
    return archive.open();
}

// The server with the password the user gives, asked once; none when the
// user cancels. The password is kept for this run only, in memory.
std::unique_ptr<Archive> withPassword(QWidget *over, const ServerAddress &address)
{
    // A cancelled password question gives a null pointer, which callers take to mean "do not try
    // again".
    const auto given = ServerDialog::askPassword(over, address);
    return given ? std::make_unique<Archive>(address, *given) : nullptr;
}

QString titleOf(const ArchivePlace &place)
{
    return place.shared ? QStringLiteral("Archivio dello studio")
                        : QStringLiteral("Archivio valutazioni");
}

} // namespace

void ArchiveKeeper::openArchive(QWidget *over, std::function<void(ArchiveState)> then,
                                bool forSaving)
{
    // An empty callback is replaced by one that does nothing, so the later steps can call then
    // without checking.
    if (!then)
        then = [](ArchiveState) {};
    // A server that was away, or stopped answering, is asked again; that it
    // still is not there was said already.
    const bool away =
        m_archive.place().retriedWhenAway && m_archive.state() == ArchiveState::Unreachable;
    // An archive already opened answers at once with its current state. An Absent archive, or an
    // away server whose place allows retries, is opened again.
    if (m_opened && m_archive.state() != ArchiveState::Absent && !away) {
        then(m_archive.state());
        return;
    }
    // told is true only when an away server is being asked again, so that toldOpened does not
    // repeat the unreachable notice already shown.
    const bool told = m_opened && away;
    m_opened = true;
    const QString title = titleOf(m_archive.place());
    askArchive(over, title, m_archive, opening, [=](ArchiveState state) {
        const ArchivePlace &place = m_archive.place();
        std::unique_ptr<Archive> given;
        // A password is asked only when the place asks for one and the connection error wants one.
        if (state == ArchiveState::Unreachable && place.passwordAsked &&
            wantsPassword(m_archive.connectionError()))
            given = withPassword(over, *place.server);
        if (!given) {
            opened(over, title, state, told, forSaving, then);
            return;
        }
        // The archive with the password is opened aside and then put in use whatever its state.
        // opened then reads that state from m_archive, not from the aside answer.
        askAside(over, title, m_archive, std::move(given), opening,
                 [=](std::unique_ptr<Archive> archive, ArchiveState) {
                     m_archive.use(std::move(archive), [=] {
                         opened(over, title, m_archive.state(), told, forSaving, then);
                     });
                 });
    });
}

void ArchiveKeeper::opened(QWidget *over, const QString &title, ArchiveState state, bool told,
                           bool forSaving, const std::function<void(ArchiveState)> &then)
{
    // The notice is built from the shared state before any fallback, so it describes the server.
    ArchiveNotice notice = stateNotice(m_archive);
    // A server not yet taken to this version waits for its administrator;
    // meanwhile the work goes on in the personal archive.
    if (m_archive.place().shared && state == ArchiveState::NotPrepared) {
        notice.text += QStringLiteral("\nIntanto Nutrivo usa l'archivio personale.");
        // Switches to the personal file and opens it. The notice, with the added line, is shown
        // only once that opening ends.
        m_archive.use(std::make_unique<Archive>(Archive::defaultPath()));
        m_personalInstead = true;
        askArchive(over, title, m_archive, opening, [=](ArchiveState personal) {
            toldOpened(over, title, notice, personal, told, forSaving, then);
        });
        return;
    }
    toldOpened(over, title, notice, state, told, forSaving, then);
}

void ArchiveKeeper::toldOpened(QWidget *over, const QString &title, ArchiveNotice notice,
                               ArchiveState state, bool told, bool forSaving,
                               const std::function<void(ArchiveState)> &then)
{
    // For example, a Damaged archive opened for saving sets saveRefused and skips the notice here,
    // because keep shows its own notice ending in "not saved".
    const bool saveRefused = state != ArchiveState::Ready && state != ArchiveState::Absent;
    if (!notice.text.isEmpty() && !(told && state == ArchiveState::Unreachable) &&
        !(forSaving && saveRefused))
        showNotice(over, title, notice);
    // then is called in every case, whether or not a notice was shown.
    then(state);
}

void ArchiveKeeper::chooseServer(QWidget *over, const ServerAddress &address,
                                 std::function<void(bool)> then)
{
    const QString title = QStringLiteral("Archivio dello studio");
    // Tried aside: a server that fails leaves the one in use, and its
    // password, untouched.
    const auto open = [](Archive &archive) {
        archive.open();
        return std::pair(archive.state(), archive.connectionError());
    };
    const auto tried = [=](std::unique_ptr<Archive> archive,
                           std::pair<ArchiveState, QString> answer) {
        const auto [state, error] = answer;
        // Only Ready or ReadOnlyNewer is taken. Any other state disposes of the tried archive,
        // reports why, and calls then(false).
        if (state != ArchiveState::Ready && state != ArchiveState::ReadOnlyNewer) {
            m_archive.dispose(std::move(archive));
            const ArchiveNotice notice = stateNotice(state, address, error);
            showNotice(over, title,
                       {notice.icon,
                        notice.text + QStringLiteral("\nL'archivio in uso non è cambiato."),
                        notice.details});
            then(false);
            return;
        }
        // Once taken, the place counts as opened and no longer as the personal fallback, and the
        // server is remembered before it is put in use.
        m_opened = true;
        m_personalInstead = false;
        rememberServer(address);
        m_archive.use(std::move(archive), [=] {
            // ReadOnlyNewer is taken but reported.
            if (m_archive.state() != ArchiveState::Ready)
                showNotice(over, title, stateNotice(m_archive));
            then(true);
        });
    };
    askAside(over, title, m_archive, std::make_unique<Archive>(address), open,
             [=](std::unique_ptr<Archive> archive, std::pair<ArchiveState, QString> answer) {
                 std::unique_ptr<Archive> given;
                 // The password is asked after the first attempt only. The second askAside passes
                 // tried directly, so a wrong password is reported instead of being asked for
                 // again.
                 if (answer.first == ArchiveState::Unreachable && wantsPassword(answer.second))
                     given = withPassword(over, address);
                 if (!given) {
                     tried(std::move(archive), answer);
                     return;
                 }
                 m_archive.dispose(std::move(archive));
                 askAside(over, title, m_archive, std::move(given), open, tried);
             });
}

void ArchiveKeeper::choosePersonal(std::function<void()> then)
{
    // Forgets the remembered server and opens the personal file without a window or title. The
    // resulting state is ignored.
    rememberServer(std::nullopt);
    m_archive.use(std::make_unique<Archive>(Archive::defaultPath()));
    m_opened = true;
    m_personalInstead = false;
    askArchive(nullptr, QString(), m_archive, opening, [then](ArchiveState) { then(); });
}

void ArchiveKeeper::reopenUnreachable(QObject *context, const std::function<void()> &then)
{
    // Opens again only if the archive is still Unreachable when the request runs; then is called
    // whatever happens.
    m_archive.request(
        context,
        [](Archive &archive) {
            if (archive.state() == ArchiveState::Unreachable)
                archive.open();
            return true;
        },
        [then](bool) { then(); });
}

void ArchiveKeeper::keep(QWidget *over, const QString &name, const KeptAssessment &assessment,
                         Kept then, bool toldWhenThere)
{
    // A second save asked while one is underway is dropped without a message.
    if (m_keeping)
        return;
    m_keeping = true;
    // Whatever way the save ends, the next one may begin.
    const Underway underway(nullptr, [this](void *) { m_keeping = false; });
    openArchive(
        over,
        [=](ArchiveState state) {
            // Only Ready and Absent go on to save. Any other state is reported with the added "not
            // saved" line.
            if (state != ArchiveState::Ready && state != ArchiveState::Absent) {
                const ArchiveNotice notice = stateNotice(m_archive);
                showNotice(over, saveTitle,
                           {notice.icon,
                            notice.text + QStringLiteral("\nLa valutazione non è stata salvata."),
                            notice.details});
                return;
            }
            keepOpened(over, name, assessment, underway, then, toldWhenThere);
        },
        true);
}

void ArchiveKeeper::keepOpened(QWidget *over, const QString &name, const KeptAssessment &assessment,
                               const Underway &underway, const Kept &then, bool toldWhenThere)
{
    // An id of 0 means the assessment has never been kept, so the subject is chosen straight away.
    if (assessment.id == 0) {
        keepChosen(over, name, assessment, underway, then);
        return;
    }
    // A kept assessment opened again is already there.
    askArchive(
        over, saveTitle, m_archive,
        [id = assessment.id](Archive &archive) { return archive.holdsAssessment(id); },
        [=](bool held) {
            // An assessment whose id is no longer in the archive is saved again as a new one.
            if (!held) {
                keepChosen(over, name, assessment, underway, then);
                return;
            }
            // Reports Done with the assessment's own id, so keepPlan attaches the plan to the
            // visit already there.
            if (then)
                then({WriteOutcome::Done, 0, assessment.id});
            // Kept for a plan, the visit is there: nothing to say.
            if (!toldWhenThere)
                return;
            showInformation(over, saveTitle,
                            QStringLiteral("La valutazione di %1 del %2 è già nell'archivio: non è "
                                           "stato salvato nulla di nuovo.")
                                .arg(name.simplified(),
                                     QLocale().toString(assessment.takenAt, QLocale::ShortFormat)));
        });
}

void ArchiveKeeper::keepChosen(QWidget *over, const QString &name, const KeptAssessment &assessment,
                               const Underway &underway, const Kept &then)
{
    askArchive(
        over, saveTitle, m_archive, [](Archive &archive) { return archive.subjects(); },
        [=](const Archive::Reading<KeptSubject> &subjects) {
            // A server that stopped answering the reading is not asked to save.
            if (m_archive.state() == ArchiveState::Unreachable) {
                // Offline is reported with an empty path, and nothing is saved.
                showNotice(over, saveTitle, failureNotice(WriteOutcome::Offline, QString()));
                return;
            }
            // Namesakes are matched by name and sex. Their ids are kept as the ones already asked
            // about.
            const QList<KeptSubject> namesakes = namesakesOf(subjects, name, assessment.sex);
            QList<qint64> asked;
            for (const KeptSubject &subject : namesakes)
                asked << subject.id;
            // An empty answer means the question was cancelled and nothing is saved. An id of 0
            // means a new subject.
            const auto subjectId = askSamePerson(over, {saveTitle, QString()}, namesakes);
            if (!subjectId)
                return;
            askArchive(
                over, saveTitle, m_archive,
                [=, id = *subjectId](Archive &archive) {
                    // The list of ids asked about is passed only for a new subject, id 0.
                    return archive.keep(id, name, assessment,
                                        id == 0 ? std::optional(asked) : std::nullopt);
                },
                [=](const Archive::Kept &answer) {
                    // A namesake made meanwhile at another workstation is
                    // asked about, as one made here would have been.
                    if (answer.outcome == WriteOutcome::Namesake)
                        keepChosen(over, name, assessment, underway, then);
                    else
                        kept(over, name, answer, then);
                });
        });
}

void ArchiveKeeper::kept(QWidget *over, const QString &name, const Archive::Kept &kept,
                         const Kept &then)
{
    // changed is emitted even though nothing was saved, so that views drop the deleted subject.
    if (kept.outcome == WriteOutcome::Stale) {
        emit changed();
        showWarning(over, saveTitle,
                    QStringLiteral("Nel frattempo %1 è stato eliminato dall'archivio da un'altra "
                                   "postazione: la valutazione non è stata salvata. Salvandola di "
                                   "nuovo si sceglie a chi attribuirla.")
                        .arg(name.simplified()));
        return;
    }
    if (kept.outcome != WriteOutcome::Done) {
        showNotice(over, saveTitle, failureNotice(kept.outcome, m_archive.place().filePath));
        return;
    }
    // changed comes first, then then; the message names the practice archive with its place, the
    // personal fallback, or just the archive.
    emit changed();
    if (then)
        then(kept);
    const ArchivePlace &place = m_archive.place();
    showInformation(
        over, saveTitle,
        place.shared ? QStringLiteral("La valutazione di %1 è stata salvata nell'archivio "
                                      "dello studio (%2).")
                           .arg(name.simplified(), place.whereText)
        : m_personalInstead ? QStringLiteral("La valutazione di %1 è stata salvata nell'archivio "
                                             "personale.")
                                  .arg(name.simplified())
                            : QStringLiteral("La valutazione di %1 è stata salvata nell'archivio.")
                                  .arg(name.simplified()));
}

void ArchiveKeeper::keepPlan(QWidget *over, const QString &name, const KeptAssessment &assessment,
                             const assessment::MealPlan &plan,
                             std::function<void(qint64, bool)> then)
{
    const QString title = QStringLiteral("Piano alimentare");
    // The visit is kept without the "already there" message. If the visit is not saved, this
    // callback never runs and neither does then.
    keep(
        over, name, assessment,
        [=](const Archive::Kept &visit) {
            askArchive(
                over, title, m_archive,
                [=, id = visit.assessmentId](Archive &archive) {
                    return archive.keepPlan(id, plan);
                },
                [=, id = visit.assessmentId](WriteOutcome outcome) {
                    if (outcome == WriteOutcome::Stale)
                        showWarning(
                            over, title,
                            QStringLiteral("Nel frattempo la visita di %1 è stata eliminata "
                                           "dall'archivio da un'altra postazione: il piano "
                                           "non è stato salvato.")
                                .arg(name.simplified()));
                    else if (outcome != WriteOutcome::Done)
                        showNotice(over, title, failureNotice(outcome, m_archive.place().filePath));
                    else
                        emit changed();
                    // then gets the visit id and whether the plan itself was saved, after any
                    // outcome of the plan save.
                    then(id, outcome == WriteOutcome::Done);
                });
        },
        false);
}
