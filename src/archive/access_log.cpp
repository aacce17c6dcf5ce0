/*
 * Turns each kind of access into the fixed phrase a log row stores in its action column, and names
 * the workstation and system user that the rows carry. The phrases are stored text, so changing
 * one leaves rows already written with the old wording.
 */
#include "access_log.h"

#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

QString actionOf(Access access)
{
    switch (access) {
    case Access::Saved:
        return QStringLiteral("salvataggio valutazione");
    case Access::Viewed:
        return QStringLiteral("consultazione valutazioni");
    case Access::Opened:
        return QStringLiteral("apertura valutazione");
    case Access::CoursePrinted:
        return QStringLiteral("stampa andamento");
    case Access::Exported:
        return QStringLiteral("esportazione CSV");
    case Access::Renamed:
        return QStringLiteral("cambio nome");
    case Access::AssessmentRemoved:
        return QStringLiteral("eliminazione valutazione");
    case Access::SubjectRemoved:
        return QStringLiteral("eliminazione soggetto");
    case Access::TransferredIn:
        return QStringLiteral("trasferimento nello studio");
    case Access::Copied:
        return QStringLiteral("copia dell'archivio");
    case Access::PlanSaved:
        return QStringLiteral("salvataggio piano alimentare");
    case Access::PlanViewed:
        return QStringLiteral("consultazione piano alimentare");
    case Access::PlanPrinted:
        return QStringLiteral("stampa piano alimentare");
    }
    // An Access value outside the listed enumerators, such as an integer cast to it, falls through
    // to an empty action.
    return QString();
}

QString thisWorkstation()
{
    const QString name = QSysInfo::machineHostName();
    // The workstation column never holds an empty name: a machine that reports no host name is
    // logged under a fixed word.
    return name.isEmpty() ? QStringLiteral("sconosciuta") : name;
}

QString systemUser()
{
    // The account itself: $USER may be missing or say anything.
    if (const passwd *account = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(account->pw_name);
    // With no account entry for the id, the numeric id stands in, so uid 1001 is logged as "utente
    // 1001".
    return QStringLiteral("utente %1").arg(::getuid());
}
