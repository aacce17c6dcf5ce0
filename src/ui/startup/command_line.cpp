/*
 * Parses the command line before any window exists, answering help, version and bad input itself,
 * and otherwise handing back the archive to use. answerCommandLine returns a CommandLine whose
 * exit code is set when the program should stop there, or none when the windows should start with
 * the archive named, which is empty when --archive was not given. Qt's own options are registered
 * but hidden, so the parser accepts them and leaves them for the application built later.
 * prepareServer connects once with what the URI gives, and asks on the terminal and connects again
 * only when the error shows that a password is wanted.
 */
#include "command_line.h"

#include "archive/server_failure.h"
#include "archive/server_schema.h"
#include "version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// The options QGuiApplication and QApplication take for themselves, as their
// documentation lists them, with and without a value.
const char *const qtOptionsWithValue[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "qwindowicon",
    "qwindowtitle",
    "session",
    "style",
    "stylesheet",
    "display",
    "geometry",
    "title",
    "name",
    "visual",
    "ncols",
    "cmap",
    "qmljsdebugger",
};
// These are flags without a value; registering them keeps the parser from rejecting them as
// unknown options.
const char *const qtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// qPrintable gives the local 8-bit encoding of the text, which is written as it is, with no
// newline added.
void print(FILE *stream, const QString &text)
{
    std::fputs(qPrintable(text), stream);
}

} // namespace

namespace {

// The password typed on the terminal, never echoed; none without a terminal.
std::optional<QString> askedOnTerminal(const ServerAddress &address)
{
    // Without a terminal, such as a pipe or a script, nothing is asked, and the caller keeps the
    // first attempt's error.
    if (!::isatty(STDIN_FILENO))
        return std::nullopt;
    // The user named in the address, or else the USER environment variable, appears only in the
    // question.
    const QString user = address.user.isEmpty() ? qEnvironmentVariable("USER") : address.user;
    // Silent before the question shows, and nothing typed thrown away: a
    // password typed as soon as it is asked is neither echoed nor lost.
    termios before = {};
    // When the terminal's settings cannot be read, echo is left as it was and nothing is restored
    // afterwards.
    const bool quiet = ::tcgetattr(STDIN_FILENO, &before) == 0;
    if (quiet) {
        termios silent = before;
        // Only ECHO is cleared; canonical mode stays on, so the line arrives whole after Enter.
        silent.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &silent);
    }
    print(stderr, QString("Password di %1 per il %2: ").arg(user, describe(address)));
    std::fflush(stderr);
    std::string line;
    // Reading stops at a newline or EOF, and the newline is not kept; an immediate EOF gives an
    // empty password, which is still returned and tried.
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        line += char(c);
    if (quiet)
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &before);
    // The user's Enter was not echoed, so this newline puts the next message on its own line.
    print(stderr, QString("\n"));
    return QString::fromStdString(line);
}

} // namespace

// The tables made on an empty database, or an older schema taken to this
// version, as the database's owner, and the dietitians' group role given
// what they need; what was done on standard output.
int prepareServer(const QString &uri)
{
    QString password;
    // The password found by the parse comes out through the pointer and stays empty otherwise.
    const auto address = serverAddressFromUri(uri, &password);
    if (!address) {
        print(stderr, QString("nutrivo: --prepare-server vuole l'indirizzo del database, come "
                              "postgresql://utente@server/nutrivo\n"));
        // The exit code is 2, the same as answerCommandLine's usage errors; failures of the
        // preparation itself return 1.
        return 2;
    }
    server_schema::Prepared prepared = server_schema::prepareServer(*address, password);
    // A typed password replaces the whole result, so every message below reports the second
    // attempt.
    if (wantsPassword(prepared.error)) {
        if (const auto typed = askedOnTerminal(*address))
            prepared = server_schema::prepareServer(*address, *typed);
    }
    const QString where = describe(*address);
    // A different owner is checked before the error text, so this explanation takes precedence
    // over the server's own message.
    if (!prepared.owner.isEmpty()) {
        print(stderr, QString("nutrivo: %1 non preparato: il database appartiene a %2, e le "
                              "tabelle vanno create dal suo proprietario, non da %3. Riprovare "
                              "con l'utente %2 nell'indirizzo.\n")
                          .arg(where, prepared.owner, prepared.user));
        return 1;
    }
    if (!prepared.error.isEmpty()) {
        // A server that does not answer gets its own advice; any other error is shown after
        // withoutWeakeningAdvice, trimmed.
        const bool away = serverFailureOf(prepared.error) == ServerFailure::NotAnswering;
        print(stderr, away ? QString("nutrivo: %1 non raggiungibile: il server non risponde. "
                                     "Controllare che sia acceso e raggiungibile da questa "
                                     "macchina, poi riprovare.\n")
                                 .arg(where)
                           : QString("nutrivo: %1 non preparato: %2\n")
                                 .arg(where, withoutWeakeningAdvice(prepared.error).trimmed()));
        return 1;
    }
    // A newer schema counts as a failure even though the preparation returned no error.
    if (prepared.after > server_schema::currentVersion()) {
        print(stderr, QString("nutrivo: %1 ha la versione %2 delle tabelle, più recente di "
                              "questo Nutrivo (%3): lasciato com'era.\n")
                          .arg(where)
                          .arg(prepared.after)
                          .arg(server_schema::currentVersion()));
        return 1;
    }
    // Equal versions mean nothing was done, a before of 0 means an empty database got its tables,
    // and anything else is an upgrade: before 3 and after 5 prints "dalla versione 3 alla 5".
    print(stdout, prepared.before == prepared.after
                      ? QString("%1: le tabelle sono già alla versione %2, nulla da fare.\n")
                            .arg(where)
                            .arg(prepared.after)
                  : prepared.before == 0
                      ? QString("%1: tabelle create, versione %2.\n").arg(where).arg(prepared.after)
                      : QString("%1: tabelle portate dalla versione %2 alla %3.\n")
                            .arg(where)
                            .arg(prepared.before)
                            .arg(prepared.after));
    const QString group = server_schema::dietitiansRole;
    // The tables are already reported on standard output, yet a missing group role still makes the
    // exit code 1.
    if (!prepared.groupReady) {
        print(stderr,
              QString("nutrivo: il ruolo %1 non c'è e %2 non può crearlo. Come utente "
                      "postgres: createuser --no-login %1; poi di nuovo --prepare-server.\n")
                  .arg(group, address->user));
        return 1;
    }
    print(stdout, QString("Il ruolo %1 ha i permessi che servono ai dietisti. Per aggiungere un "
                          "dietista: createuser --pwprompt <nome>, poi psql %2 -c 'GRANT %1 TO "
                          "<nome>'.\n")
                      .arg(group, address->database));
    return 0;
}

CommandLine answerCommandLine(int argc, char *argv[])
{
    // Only for the parser's texts; the windows' application comes afterwards.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("nutrivo");
    QCoreApplication::setApplicationVersion(NUTRIVO_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription("Nutrivo: weight and diet assessment, in Italian.\n"
                                     "Qt's own options, such as -platform and -style, are "
                                     "accepted too.");
    // Single-dash words are read as long options, so "-platform xcb" matches; "-hv" is then the
    // unknown option "hv", not -h with -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, "Displays this help and exits.");
    const QCommandLineOption version({"v", "version"}, "Displays the version and exits.");
    const QCommandLineOption archive(
        "archive",
        "Uses this archive for this run: a file, or a PostgreSQL server as "
        "postgresql://user@host:port/database?sslrootcert=ca.crt (libpq's form).",
        "file or URI");
    const QCommandLineOption prepare(
        "prepare-server",
        "With --archive URI: creates the tables on an empty database, or takes older ones to "
        "this version, as the database's owner, then exits.");
    parser.addOptions({help, version, archive, prepare});
    for (const char *name : qtOptionsWithValue) {
        QCommandLineOption option(name, QString(), "value");
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : qtFlags) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // parse() is used rather than process(), which would exit on its own; here each case returns
    // its own exit code.
    if (!parser.parse(QCoreApplication::arguments())) {
        print(stderr, QString("nutrivo: %1\nTry 'nutrivo --help' for more information.\n")
                          .arg(parser.errorText()));
        return {2, QString()};
    }
    if (!parser.positionalArguments().isEmpty()) {
        print(stderr, QString("nutrivo: unexpected argument '%1'\nTry 'nutrivo --help' for "
                              "more information.\n")
                          .arg(parser.positionalArguments().constFirst()));
        return {2, QString()};
    }
    // Help is checked before version, and both before --prepare-server, so only the first one
    // given in this order is answered.
    if (parser.isSet(help)) {
        print(stdout, parser.helpText() +
                          "\nExample: nutrivo --archive "
                          "'postgresql://dietista@studio.example/nutrivo?sslrootcert=/etc/ssl/"
                          "studio-ca.crt'\n");
        return {0, QString()};
    }
    if (parser.isSet(version)) {
        print(stdout, QString("Nutrivo %1\n").arg(NUTRIVO_VERSION));
        return {0, QString()};
    }
    // Without --archive, the value is an empty string, and it is passed to prepareServer as it is.
    if (parser.isSet(prepare))
        return {prepareServer(parser.value(archive)), QString()};
    return {std::nullopt, parser.value(archive)};
}
