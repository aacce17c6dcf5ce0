// The installed program's command line, run with no display at all: every
// answer must come before a window could be needed.

#include <QProcess>
#include <QtTest>

// Runs the installed binary as a child process with every display variable removed, and checks its
// exit code, standard output and standard error for each data row. In each row an empty expected
// string means that stream must stay empty, and a non-empty one is a substring the stream must
// contain. Qt's own options, with or without a value, must pass through so that a later --help
// still answers. Unknown options and bare arguments must end with code 2. A separate case checks
// that "-platform offscreen" really starts the program and keeps it running.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void qtOptionsStartTheProgram();

private:
    static QProcessEnvironment withoutDisplay();
};

// Copies the test's environment and strips DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM, so the
// child gets no display or platform from its surroundings.
QProcessEnvironment TestCommandLine::withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    return environment;
}

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    // NUTRIVO_VERSION is joined to the surrounding literals at compile time into one expected
    // string.
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "Nutrivo " NUTRIVO_VERSION "\n"
                               << "";
    QTest::newRow("-v") << QStringList{"-v"} << 0 << "Nutrivo " NUTRIVO_VERSION "\n"
                        << "";
    // For --help the check is only that the output mentions --version somewhere.
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "--version"
                            << "";
    QTest::newRow("Qt option, then --help")
        << QStringList{"-style", "Fusion", "--help"} << 0 << "--help"
        << "";
    // Every option of Qt's goes through to Qt, and --help still answers.
    for (const char *name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display", "geometry",
          "title", "name", "visual", "ncols", "cmap", "qmljsdebugger"})
        QTest::addRow("-%s value", name)
            << QStringList{QString("-") + name, "x", "--help"} << 0 << "--help"
            << "";
    // These Qt options are bare flags, so --help follows them directly.
    for (const char *name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        QTest::addRow("-%s", name) << QStringList{QString("-") + name, "--help"} << 0 << "--help"
                                   << "";
    // Code 2 with nothing on standard output, and only the complaint on standard error.
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                    << "nutrivo: Unknown option 'bogus'.";
    QTest::newRow("argument") << QStringList{"report.pdf"} << 2 << ""
                              << "nutrivo: unexpected argument 'report.pdf'";
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(NUTRIVO_BINARY, arguments);
    // -1 waits with no time limit.
    QVERIFY(program.waitForFinished(-1));
    const QString printed = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString complaint = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    // contains() with an empty needle is always true, so the second clause is what forces an empty
    // stream when nothing is expected and a non-empty one otherwise; on failure the actual output
    // is printed.
    QVERIFY2(printed.contains(output) && (output.isEmpty() == printed.isEmpty()),
             qPrintable(printed));
    QVERIFY2(complaint.contains(error) && (error.isEmpty() == complaint.isEmpty()),
             qPrintable(complaint));
}

// Qt's own options still reach Qt: the program starts on the platform named.
void TestCommandLine::qtOptionsStartTheProgram()
{
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(NUTRIVO_BINARY, {"-platform", "offscreen"});
    QVERIFY(program.waitForStarted());
    // A false result means the process was still running after 1.5 s, which counts as started on
    // the offscreen platform; if it exited instead, its standard error becomes the failure
    // message.
    QVERIFY2(!program.waitForFinished(1500), program.readAllStandardError().constData());
    // Kill, then wait, so the process is reaped before the test returns.
    program.kill();
    program.waitForFinished();
}

// Only a core application is created here, since the test opens no windows of its own.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
