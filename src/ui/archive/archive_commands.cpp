/*
 * Runs the archive window's commands that act on the whole archive: each one asks the user for a
 * file or a server, hands the work to askArchive, ArchiveKeeper or a helper, and then reports the
 * result with a message and with signals. Every command takes a hold from the command gate and
 * captures it in its last callback, so the hold lives as long as that callback does. A restore
 * goes in two rounds. restoreCopy first inspects the chosen file and asks for confirmation, then
 * restoreConfirmed writes it, and the same hold is passed along. After a change of archive,
 * archiveChanged comes before readAgain, and readAgain's then callback carries the hold until the
 * archive has been read again.
 */
#include "archive_commands.h"

#include "archive_choice.h"
#include "archive_keeper.h"
#include "archive_texts.h"
#include "archive_wait.h"
#include "personal_transfer.h"
#include "server_dialog.h"
#include "spreadsheet_export.h"
#include "ui/common/messages.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>

namespace {

// Two entries separated by ";;": sqlite files first, then any file. Both the save dialog and the
// open dialog use it.
const QString copyFilter = QStringLiteral("Archivio di Nutrivo (*.sqlite);;Tutti i file (*)");

// Turns the state of an inspected copy into the reason it cannot be restored. Ready gives an empty
// text, which restoreCopy takes to mean no refusal. Any state not listed here gets the generic
// "not an archive" text.
QString refusalOf(ArchiveState copy)
{
    switch (copy) {
    case ArchiveState::Ready:
        return QString();
    case ArchiveState::Damaged:
        return QStringLiteral("Il file scelto è danneggiato.");
    case ArchiveState::ReadOnlyNewer:
        return QStringLiteral(
            "Il file scelto è stato scritto da una versione più recente di Nutrivo.");
    default:
        return QStringLiteral("Il file scelto non è un archivio di Nutrivo.");
    }
}

} // namespace

// The window is the QObject parent, so this object is deleted with it. Session, keeper and gate
// are held by reference and must outlive it.
ArchiveCommands::ArchiveCommands(QWidget *window, ArchiveSession &session, ArchiveKeeper &keeper,
                                 CommandGate &gate)
    : QObject(window), m_window(window), m_session(session), m_keeper(keeper), m_gate(gate)
{
}

void ArchiveCommands::saveCopy()
{
    const QString title = QStringLiteral("Salva una copia");
    // The name proposed in the home folder ends with the ISO date. A shared archive adds the
    // practice wording before the date; a personal one has only the date.
    const QString proposed = QDir::home().filePath(
        QStringLiteral("Nutrivo - archivio %1%2.sqlite")
            .arg(m_session.place().shared ? QStringLiteral("dello studio ") : QString(),
                 QDate::currentDate().toString(Qt::ISODate)));
    const QString target = QFileDialog::getSaveFileName(
        m_window, QStringLiteral("Salva una copia dell'archivio"), proposed, copyFilter);
    // An empty name means the dialog was cancelled, and nothing is done.
    if (target.isEmpty())
        return;
    // The copy is written by the archive work and the outcome arrives later in the second lambda,
    // which is why title and target are captured by value.
    askArchive(
        m_window, title, m_session, [target](Archive &archive) { return archive.saveCopy(target); },
        [this, title, target, held = m_gate.hold()](WriteOutcome outcome) {
            if (outcome == WriteOutcome::Done)
                showInformation(m_window, title,
                                QStringLiteral("Copia dell'archivio salvata in:\n%1")
                                    .arg(QDir::toNativeSeparators(target)));
            else
                showNotice(m_window, title, failureNotice(outcome, target));
        });
}

void ArchiveCommands::restoreCopy()
{
    const QString title = QStringLiteral("Ripristina da una copia");
    const QString source =
        QFileDialog::getOpenFileName(m_window, QStringLiteral("Ripristina l'archivio da una copia"),
                                     QDir::homePath(), copyFilter);
    if (source.isEmpty())
        return;
    // The first round only inspects the chosen file with Archive::inspect; the archive in use is
    // passed in but not used.
    askArchive(
        m_window, title, m_session, [source](Archive &) { return Archive::inspect(source); },
        [this, title, source, held = m_gate.hold()](ArchiveState copy) {
            const QString refusal = refusalOf(copy);
            if (!refusal.isEmpty()) {
                showWarning(m_window, title,
                            refusal + QStringLiteral(" L'archivio non è stato toccato."));
                return;
            }
            // The restore runs only after confirmation. The hold is passed on so the gate stays
            // held through both rounds.
            if (confirmed(m_window, title,
                          QStringLiteral("Sostituire l'archivio con la copia scelta? L'archivio "
                                         "attuale sarà conservato, così com'è, accanto al suo "
                                         "file."),
                          QStringLiteral("Ripristina")))
                restoreConfirmed(title, source, held);
        });
}

void ArchiveCommands::restoreConfirmed(const QString &title, const QString &source,
                                       const Held &held)
{
    askArchive(
        m_window, title, m_session,
        [source](Archive &archive) {
            QString keptAs;
            // restoreFrom fills keptAs with where the replaced file was kept. If keptAs comes back
            // empty, the shorter success text is shown.
            const WriteOutcome outcome = archive.restoreFrom(source, &keptAs);
            return std::pair(outcome, keptAs);
        },
        [this, title, held](const std::pair<WriteOutcome, QString> &restored) {
            const auto &[outcome, keptAs] = restored;
            if (outcome == WriteOutcome::Done)
                showInformation(m_window, title,
                                keptAs.isEmpty()
                                    ? QStringLiteral("Archivio ripristinato.")
                                    : QStringLiteral("Archivio ripristinato. Quello sostituito è "
                                                     "conservato in:\n%1")
                                          .arg(QDir::toNativeSeparators(keptAs)));
            else
                showNotice(m_window, title, failureNotice(outcome, m_session.place().filePath));
            // Emitted whatever the outcome, so the window reads the archive again even after a
            // failed restore. The empty callback exists only to keep held alive.
            emit readAgain(title, [held] {});
        });
}

void ArchiveCommands::exportAssessments(const std::optional<KeptSubject> &selected)
{
    // With no selection a null pointer is passed, meaning the whole archive. An empty written text
    // emits nothing.
    exportSpreadsheet(m_window, m_session, selected ? &*selected : nullptr,
                      [this, held = m_gate.hold()](const QString &written) {
                          if (!written.isEmpty())
                              emit said(written);
                      });
}

void ArchiveCommands::chooseServer()
{
    const QString title = QStringLiteral("Archivio dello studio");
    const ArchivePlace &place = m_session.place();
    // The dialog starts with the server in use, or with the last one typed when the place has
    // none.
    ServerDialog dialog(place.server ? place.server : lastTypedServer(), m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ServerAddress address = dialog.address();
    // The address is remembered before it is checked, so even a refused address is offered again
    // next time.
    rememberTypedServer(address);
    // A missing database name is refused before any connection is tried.
    const QString refusal = address.database.isEmpty()
                                ? QStringLiteral("Occorre il nome del database.")
                                : connectionRefusal(address);
    if (!refusal.isEmpty()) {
        showWarning(m_window, title,
                    refusal + QStringLiteral(" L'archivio in uso non è cambiato."));
        return;
    }
    // The keeper tries the server aside. Only when it is taken are the signals emitted:
    // archiveChanged first, so that old reads are dropped before the archive is read again.
    m_keeper.chooseServer(m_window, address, [this, title, held = m_gate.hold()](bool taken) {
        if (!taken)
            return;
        emit archiveChanged();
        emit readAgain(title, [held] {});
    });
}

void ArchiveCommands::usePersonal()
{
    // Switching to the personal archive has no refusal path; the callback always emits both
    // signals.
    m_keeper.choosePersonal([this, held = m_gate.hold()] {
        emit archiveChanged();
        emit readAgain(QStringLiteral("Archivio personale"), [held] {});
    });
}

void ArchiveCommands::transferPersonal()
{
    // Nothing happens, silently, unless the place accepts the personal archive and the session is
    // Ready.
    if (!m_session.place().takesPersonal || m_session.state() != ArchiveState::Ready)
        return;
    transferPersonalArchive(
        m_window, m_session, Archive::defaultPath(), [this, held = m_gate.hold()](bool done) {
            if (done)
                emit readAgain(QStringLiteral("Trasferisci nell'archivio dello studio"), [held] {});
        });
}
