/*
 * Translates between the ways a PostgreSQL server's address is written and the ServerAddress
 * struct. serverAddressFromUri parses any libpq connection string into a ServerAddress, keeping
 * the password apart. connectionRefusal decides whether a connection may be tried at all.
 * connectOptions then builds the option string Qt's driver hands to libpq, and uriOf and describe
 * render the address again. The only shared state is the answer time, which setServerWaitSeconds
 * changes and every later connectOptions call reads into connect_timeout.
 */
#include "server_address.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>
#include <libpq-fe.h>

namespace {

// Atomic, so it can be set and read from different threads without a data race; the default is 10
// seconds.
std::atomic<int> serverWait = 10;

// A dropped connection is noticed within half a minute, idle or not.
QString stayingInTouch()
{
    // The keepalive numbers give a dead peer 10 s of idleness plus 3 unanswered probes 5 s apart,
    // so 10 + 3 × 5 = 25 s before libpq drops the connection.
    return QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=10;"
                          "keepalives_interval=5;keepalives_count=3;application_name=Nutrivo")
        .arg(serverWaitSeconds());
}

// A value as libpq reads it inside a connection string.
QString quoted(QString value)
{
    // Backslashes are doubled before quotes are escaped, so the backslash added before each quote
    // is not doubled again: it's becomes 'it\'s'.
    value.replace('\\', QStringLiteral("\\\\")).replace('\'', QStringLiteral("\\'"));
    return '\'' + value + '\'';
}

// Gives the first service option's value, or nullopt when there is none.
std::optional<QString> serviceOf(const ServerAddress &address)
{
    for (const auto &[key, value] : address.options) {
        if (key == QLatin1String("service"))
            return value;
    }
    return std::nullopt;
}

} // namespace

std::optional<ServerAddress> serverAddressFromUri(const QString &uri, QString *password)
{
    char *error = nullptr;
    // PQconninfoParse takes both the URI and the key=value form; the error text is dropped, and
    // only a null result marks failure.
    PQconninfoOption *const parsed = PQconninfoParse(uri.toUtf8().constData(), &error);
    PQfreemem(error);
    if (!parsed)
        return std::nullopt;
    ServerAddress address;
    bool portGiven = false;
    // libpq's array ends at an entry with a null keyword, and options that were not given have a
    // null val, so the struct's defaults (port 5432) stay.
    for (const PQconninfoOption *option = parsed; option->keyword; ++option) {
        if (!option->val)
            continue;
        const QString key = QString::fromUtf8(option->keyword);
        const QString value = QString::fromUtf8(option->val);
        if (key == QLatin1String("host"))
            address.host = value;
        else if (key == QLatin1String("port")) {
            // toInt yields 0 for text that is not a number, which the check below rejects.
            address.port = value.toInt();
            portGiven = true;
        } else if (key == QLatin1String("dbname"))
            address.database = value;
        else if (key == QLatin1String("user"))
            address.user = value;
        else if (key == QLatin1String("sslrootcert"))
            address.caCertificate = value;
        else if (key == QLatin1String("password")) {
            if (password)
                *password = value;
        } else if (key != QLatin1String("sslmode")) {
            // TLS is Nutrivo's to decide (see connectOptions()).
            address.options.append({key, value});
        }
    }
    // Freed only after every value has been copied into a QString.
    PQconninfoFree(parsed);
    // A service may name the database and the port in its own file.
    const bool service = serviceOf(address).has_value();
    // A service without an explicit port keeps -1, so the service file's port is used; an explicit
    // port still wins.
    if (service && !portGiven)
        address.port = -1;
    // For example, "port=abc" gives port 0 with portGiven set and is refused, and a missing dbname
    // is refused unless a service may supply it.
    if ((address.database.isEmpty() && !service) || (address.port <= 0 && portGiven))
        return std::nullopt;
    return address;
}

int serverWaitSeconds()
{
    return serverWait;
}

void setServerWaitSeconds(int seconds)
{
    serverWait = seconds;
}

bool isLocal(const ServerAddress &address)
{
    // With hostaddr, libpq connects to that address instead of host, so a local-looking host
    // proves nothing.
    for (const auto &[key, value] : address.options) {
        if (key == QLatin1String("service") || key == QLatin1String("hostaddr"))
            return false;
    }
    // An empty host is libpq's default socket, and a leading '/' names a socket folder.
    if (address.host.isEmpty() || address.host.startsWith('/') ||
        address.host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // The loopback addresses: 127.0.0.0/8 and ::1.
    static const QRegularExpression loopback(
        QStringLiteral(R"(^(127(\.\d{1,3}){3}|::1|\[::1\])$)"));
    return loopback.match(address.host).hasMatch();
}

// Returns an empty string when the connection may be tried, and the refusal text otherwise.
QString connectionRefusal(const ServerAddress &address)
{
    // A service's CA is in the service's file, which libpq reads under verify-full.
    if (isLocal(address) || !address.caCertificate.isEmpty() || serviceOf(address))
        return QString();
    return QStringLiteral("Per un server su un'altra macchina occorre il certificato dell'autorità "
                          "(CA) che ha firmato quello del server: senza, i dati viaggerebbero "
                          "senza la certezza di parlare con il server giusto.");
}

QString connectOptions(const ServerAddress &address)
{
    QStringList options{stayingInTouch()};
    for (const auto &[key, value] : address.options)
        options << QStringLiteral("%1=%2").arg(key, quoted(value));
    // Health data cross the network only encrypted, to the server named.
    if (!address.caCertificate.isEmpty())
        options << QStringLiteral("sslmode=verify-full")
                << QStringLiteral("sslrootcert=%1").arg(address.caCertificate);
    else if (!isLocal(address))
        options << QStringLiteral("sslmode=verify-full");
    // Joined with ';', the separator Qt's PostgreSQL driver takes between options.
    return options.join(';');
}

QString uriOf(const ServerAddress &address)
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    QUrlQuery query;
    // A socket folder, libpq's default place or a service's goes in the
    // parameters, as libpq writes it: a host in the URI would be TCP's.
    const bool noHost = address.host.isEmpty() || address.host.startsWith('/');
    if (noHost) {
        if (!address.host.isEmpty())
            query.addQueryItem(QStringLiteral("host"), address.host);
        if (address.port > 0)
            query.addQueryItem(QStringLiteral("port"), QString::number(address.port));
        if (!address.user.isEmpty())
            query.addQueryItem(QStringLiteral("user"), address.user);
    } else {
        url.setUserName(address.user);
        url.setHost(address.host);
        // A port of -1 leaves the URI without a port, so a service's own port stays unstated.
        url.setPort(address.port);
    }
    url.setPath('/' + address.database);
    if (!address.caCertificate.isEmpty())
        query.addQueryItem(QStringLiteral("sslrootcert"), address.caCertificate);
    for (const auto &[key, value] : address.options)
        query.addQueryItem(key, value);
    url.setQuery(query);
    // QUrl drops an empty authority, which libpq needs: "postgresql:///nutrivo".
    return noHost ? QStringLiteral("postgresql://") +
                        url.toString(QUrl::RemoveScheme | QUrl::FullyEncoded)
                  : url.toString(QUrl::FullyEncoded);
}

QString describe(const ServerAddress &address)
{
    // The service's file says where; this machine would be a guess.
    if (const auto service = serviceOf(address))
        return address.database.isEmpty()
                   ? QStringLiteral("servizio %1").arg(*service)
                   : QStringLiteral("database %1 del servizio %2").arg(address.database, *service);
    // A port of -1 shows the host alone.
    const QString where =
        address.host.isEmpty() || address.host.startsWith('/') ? QStringLiteral("questa macchina")
        : address.port > 0 ? QStringLiteral("%1:%2").arg(address.host).arg(address.port)
                           : address.host;
    return QStringLiteral("database %1 su %2").arg(address.database, where);
}
