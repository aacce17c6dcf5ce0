/*
 * Builds the Italian texts the archive windows show. These are notices holding an icon, a text and
 * optional details for archive states and failed writes, plus status lines, a description of
 * another workstation's change, and a subject's visit count. The server overload of stateNotice
 * words Unreachable and ReadOnlyNewer itself and hands every other state to the file overload,
 * with the described server as the path. stateLine and statusLine fall back on stateNotice for
 * states they do not word themselves. showNotice puts a notice in a modal box.
 */
#include "archive_texts.h"

#include "archive/server_failure.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Appended to the Damaged and NotAnArchive notices.
const QString withoutArchive = QStringLiteral(
    "Nutrivo sviluppa e stampa anche senza archivio; si può ripristinare l'archivio da una copia.");

// serverFailureText's sentences start in lower case because they usually follow a colon. This
// uppercases the first character where such a sentence begins a line. An empty string is returned
// unchanged.
QString capitalised(QString sentence)
{
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toUpper();
    return sentence;
}

// Gives the folder holding the file, in the platform's separators: "/home/u/archivio.db" gives
// "/home/u".
QString folderOf(const QString &filePath)
{
    return QDir::toNativeSeparators(QFileInfo(filePath).path());
}

} // namespace

ArchiveNotice stateNotice(ArchiveState state, const QString &filePath)
{
    const QString file = QDir::toNativeSeparators(filePath);
    switch (state) {
    case ArchiveState::ReadOnlyNewer:
        return {QMessageBox::Warning,
                QStringLiteral("L'archivio è stato scritto da una versione più recente di "
                               "Nutrivo: si può consultare, ma non modificare.")};
    case ArchiveState::Damaged:
        return {QMessageBox::Critical,
                QStringLiteral("Il file dell'archivio è danneggiato e non viene toccato:\n%1\n%2")
                    .arg(file, withoutArchive)};
    case ArchiveState::NotAnArchive:
        return {QMessageBox::Critical,
                QStringLiteral("Al posto dell'archivio c'è un file che non è un archivio di "
                               "Nutrivo, e non viene toccato:\n%1\n%2")
                    .arg(file, withoutArchive)};
    case ArchiveState::Unreachable:
        return {QMessageBox::Critical,
                QStringLiteral("Non è possibile aprire l'archivio:\n%1\nControllare i permessi "
                               "della cartella e lo spazio sul disco.")
                    .arg(file)};
    case ArchiveState::NotPrepared:
        return {QMessageBox::Critical,
                QStringLiteral("Il database dell'archivio dello studio non ha le tabelle di "
                               "questa versione di Nutrivo:\n%1\nChi amministra il server lo "
                               "prepari con il comando:\nnutrivo --archive <indirizzo> "
                               "--prepare-server")
                    .arg(filePath)};
    // Absent and Ready fall through to the empty notice with NoIcon.
    case ArchiveState::Absent:
    case ArchiveState::Ready:
        break;
    }
    return {QMessageBox::NoIcon, QString()};
}

ArchiveNotice stateNotice(ArchiveState state, const ServerAddress &server,
                          const QString &connectionError)
{
    // The details come from connectionError through withoutWeakeningAdvice, and showNotice shows
    // them as the box's detailed text.
    if (state == ArchiveState::Unreachable)
        return {QMessageBox::Critical,
                QStringLiteral("Non è possibile raggiungere l'archivio dello studio (%1):\n%2\n"
                               "Nutrivo sviluppa e stampa anche senza archivio.")
                    .arg(describe(server), capitalised(serverFailureText(server, connectionError))),
                withoutWeakeningAdvice(connectionError)};
    if (state == ArchiveState::ReadOnlyNewer)
        return {QMessageBox::Warning,
                QStringLiteral("L'archivio dello studio (%1) è stato preparato per una versione "
                               "più recente di Nutrivo: da questa postazione si può consultare, "
                               "ma non modificare, finché non vi si installa la versione nuova.")
                    .arg(describe(server))};
    // Any other state reuses the file wording with the described server in place of the path.
    // Ready and Absent therefore still give an empty notice.
    return stateNotice(state, describe(server));
}

ArchiveNotice stateNotice(const ArchiveSession &archive)
{
    const ArchivePlace &place = archive.place();
    // The overload is chosen by whether the place in use has a server.
    return place.server ? stateNotice(archive.state(), *place.server, archive.connectionError())
                        : stateNotice(archive.state(), place.whereText);
}

QString stateLine(const ArchiveSession &archive)
{
    const ArchivePlace &place = archive.place();
    // An unreachable server gets a single line with whereText, where the failure sentence follows
    // a colon and so keeps its lower case. Every other state takes the notice's text.
    if (place.server && archive.state() == ArchiveState::Unreachable)
        return QStringLiteral("Archivio dello studio non raggiungibile (%1): %2")
            .arg(place.whereText, serverFailureText(*place.server, archive.connectionError()));
    return stateNotice(archive).text;
}

QString statusLine(const ArchiveSession &archive, int found, int subjects)
{
    const ArchivePlace &place = archive.place();
    // Only a shared place is prefixed "dello studio, ".
    QString where =
        place.shared ? QStringLiteral("dello studio, %1").arg(place.whereText) : place.whereText;
    const auto counted = [](int count) {
        // 1 gives "1 soggetto"; 3 gives "3 soggetti".
        return count == 1 ? QStringLiteral("1 soggetto") : QStringLiteral("%1 soggetti").arg(count);
    };
    switch (archive.state()) {
    case ArchiveState::Absent:
        return QStringLiteral("L'archivio è vuoto: una valutazione si salva dalla finestra "
                              "principale con \"Salva nell'archivio\". Sarà tenuto in %1")
            .arg(where);
    case ArchiveState::Ready:
    // ReadOnlyNewer shares Ready's wording, with the read-only remark added to where.
    case ArchiveState::ReadOnlyNewer:
        if (archive.state() == ArchiveState::ReadOnlyNewer)
            where += QStringLiteral(", in sola consultazione");
        // With found 3 of 3 the line is "3 soggetti. Archivio: ...". With found 1 of 3 it is
        // "Trovati 1 soggetto su 3. Archivio: ...".
        return found == subjects ? QStringLiteral("%1. Archivio: %2").arg(counted(subjects), where)
                                 : QStringLiteral("Trovati %1 su %2. Archivio: %3")
                                       .arg(counted(found))
                                       .arg(subjects)
                                       .arg(where);
    // Every other state, such as Damaged or Unreachable, uses the state line instead of counts.
    default:
        return stateLine(archive);
    }
}

QString serverFailureText(const ServerAddress &address, const QString &libpqText)
{
    // serverFailureOf sorts the libpq text into a kind, and each case names the field of address
    // that applies. Other, like any value not listed, reaches the generic sentence after the
    // switch.
    switch (serverFailureOf(libpqText)) {
    case ServerFailure::NoPassword:
        return QStringLiteral("il server chiede la password di %1, che non è stata data.")
            .arg(address.user);
    case ServerFailure::WrongPassword:
        return QStringLiteral("il server non ha accettato la password di %1: controllarla e "
                              "riprovare.")
            .arg(address.user);
    case ServerFailure::UnknownRole:
        return QStringLiteral("il server non conosce l'utente %1: controllare il nome, o chiedere "
                              "a chi amministra il server di crearlo.")
            .arg(address.user);
    case ServerFailure::NoDatabase:
        return QStringLiteral("sul server non c'è il database %1: controllare il nome, o chiedere "
                              "a chi amministra il server di crearlo.")
            .arg(address.database);
    case ServerFailure::AnotherName:
        return QStringLiteral("il certificato del server è intestato a un altro nome: scrivere il "
                              "nome del server come compare nel certificato.");
    case ServerFailure::UnknownAuthority:
        return QStringLiteral("il certificato del server non è firmato dall'autorità (CA) scelta: "
                              "scegliere il file della CA dello studio.");
    case ServerFailure::NoAuthorityFile:
        // The CA file's path is shown in the platform's separators.
        return QStringLiteral("il file della CA non c'è (%1): sceglierne uno che esiste.")
            .arg(QDir::toNativeSeparators(address.caCertificate));
    case ServerFailure::NoTls:
        return QStringLiteral("il server non accetta collegamenti cifrati: chi lo amministra deve "
                              "attivarli.");
    case ServerFailure::NotAllowed:
        return QStringLiteral("il server non accetta l'utente %1 da questa postazione: chi lo "
                              "amministra deve permetterlo.")
            .arg(address.user);
    case ServerFailure::NotAnswering:
        return QStringLiteral("il server non risponde. Controllare che sia acceso e raggiungibile "
                              "da questa postazione, poi riprovare.");
    case ServerFailure::Other:
        break;
    }
    return QStringLiteral("il server ha rifiutato il collegamento (i dettagli dicono perché).");
}

// Also the text of failureNotice's Unlogged case.
QString unloggedText()
{
    return QStringLiteral(
        "Il registro accessi dell'archivio non accetta le registrazioni di questo "
        "utente: l'operazione non è stata eseguita, perché ogni accesso ai dati "
        "dei soggetti deve restare registrato. Rivolgersi al titolare "
        "dell'archivio.");
}

// filePath matters only to Unwritable, which shows its folder. Namesake, Refused and Done give an
// empty notice with NoIcon.
ArchiveNotice failureNotice(WriteOutcome outcome, const QString &filePath)
{
    switch (outcome) {
    case WriteOutcome::Busy:
        return {QMessageBox::Warning,
                QStringLiteral("L'archivio è occupato da un'altra copia di Nutrivo: l'operazione "
                               "non è stata eseguita. Riprovare tra poco.")};
    case WriteOutcome::DiskFull:
        return {QMessageBox::Critical,
                QStringLiteral("Il disco è pieno: l'operazione non è stata eseguita e l'archivio "
                               "è rimasto com'era.")};
    case WriteOutcome::Unwritable:
        return {QMessageBox::Critical,
                QStringLiteral("Non è possibile scrivere nella cartella dell'archivio:\n%1\n"
                               "L'operazione non è stata eseguita e l'archivio è rimasto com'era.")
                    .arg(folderOf(filePath))};
    case WriteOutcome::Offline:
        return {QMessageBox::Critical,
                QStringLiteral("Il server dell'archivio non risponde: l'operazione non è stata "
                               "eseguita e l'archivio è rimasto com'era. Riprovare quando il "
                               "server è di nuovo raggiungibile.")};
    case WriteOutcome::Unconfirmed:
        return {QMessageBox::Warning,
                QStringLiteral("Il server dell'archivio non ha confermato il salvataggio: la "
                               "valutazione potrebbe essere stata salvata oppure no. Quando il "
                               "server è di nuovo raggiungibile, controllare nell'archivio prima "
                               "di salvarla di nuovo.")};
    case WriteOutcome::Stale:
        return {QMessageBox::Warning,
                QStringLiteral("Nel frattempo il soggetto è stato modificato o eliminato da "
                               "un'altra postazione: l'operazione non è stata eseguita. L'elenco "
                               "mostra ora l'archivio com'è.")};
    case WriteOutcome::Unlogged:
        return {QMessageBox::Critical, unloggedText()};
    case WriteOutcome::Namesake:
    case WriteOutcome::Refused:
    case WriteOutcome::Done:
        break;
    }
    return {QMessageBox::NoIcon, QString()};
}

// The checks run in order: deleted, renamed, more assessments, fewer, otherwise modified. A rename
// wins over a count change. Seen with 2 assessments and now with 3 under the same name gives
// "un'altra postazione ha aggiunto una valutazione di X".
QString othersChange(const KeptSubject &seen, const std::optional<KeptSubject> &now)
{
    const QString who = QStringLiteral("un'altra postazione ha ");
    if (!now)
        return who + QStringLiteral("eliminato %1 dall'archivio").arg(seen.name);
    if (now->name != seen.name)
        return who + QStringLiteral("rinominato %1 in %2").arg(seen.name, now->name);
    if (now->assessments > seen.assessments)
        return who + QStringLiteral("aggiunto una valutazione di %1").arg(seen.name);
    if (now->assessments < seen.assessments)
        return who + QStringLiteral("eliminato una valutazione di %1").arg(seen.name);
    return who + QStringLiteral("modificato le valutazioni di %1").arg(seen.name);
}

// Modal: exec returns only once the box is closed. Empty details leave the box without a details
// button.
void showNotice(QWidget *parent, const QString &title, const ArchiveNotice &notice)
{
    QMessageBox box(notice.icon, title, notice.text, QMessageBox::Ok, parent);
    box.setDetailedText(notice.details);
    box.exec();
}

// Only the date of the first assessment is shown, in the locale's short format. A count of 1 reads
// "il", and larger counts read "dal".
QString visitsText(const KeptSubject &subject, const QLocale &locale)
{
    const QString first = locale.toString(subject.firstAssessed.date(), QLocale::ShortFormat);
    return subject.assessments == 1
               ? QStringLiteral("1 valutazione, il %1").arg(first)
               : QStringLiteral("%1 valutazioni dal %2").arg(subject.assessments).arg(first);
}
