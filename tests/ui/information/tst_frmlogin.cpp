// The information window: its letter cycle, its OK button and the farewell.

#include "message_catcher.h"
#include "ui/common/fonts.h"
#include "ui/form1_driver.h"
#include "ui/information/frmlogin.h"

#include <QTimer>
#include <QtTest>

// Each test function and each data row gets a fresh frmLogin from init and loses it in cleanup, so
// the running Timer2 and the letter step never carry over from one case to the next.
class TestFrmLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void letterCycle_data();
    void letterCycle();
    void cycleGoesOnWhileHidden();
    void enterHides();
    void okHasTheFocus();
    void farewellEndsProgram();
    void namesItsPlatform();
    void saysWhatItKeeps();

private:
    QString lettersShown() const;

    frmLogin *m_window = nullptr;
};

void TestFrmLogin::initTestCase()
{
    registerFontSubstitutes();
}

void TestFrmLogin::init()
{
    m_window = new frmLogin;
}

void TestFrmLogin::cleanup()
{
    delete m_window;
}

// Joins the texts of Label21 to Label24 in that order and skips hidden ones. isHidden reads each
// label's own flag, so the result is right even when the window was never shown and isVisible
// would be false for every child.
QString TestFrmLogin::lettersShown() const
{
    QString shown;
    for (const char *name : {"Label21", "Label22", "Label23", "Label24"}) {
        auto *letter = m_window->findChild<QLabel *>(name);
        if (!letter->isHidden())
            shown += letter->text();
    }
    return shown;
}

// Each row is a count of ticks since load. The first tick clears the letters, ticks 2 to 5 add one
// letter each, the sixth hides them all and the seventh starts again at N, so the cycle repeats
// every five ticks after the first.
void TestFrmLogin::letterCycle_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("shown");
    QTest::newRow("loaded") << 0 << "";
    QTest::newRow("first tick hides all") << 1 << "";
    QTest::newRow("N") << 2 << "N";
    QTest::newRow("Ne") << 3 << "Ne";
    QTest::newRow("New") << 4 << "New";
    QTest::newRow("New0") << 5 << "New0";
    QTest::newRow("all vanish") << 6 << "";
    QTest::newRow("N again") << 7 << "N";
}

void TestFrmLogin::letterCycle()
{
    QFETCH(int, ticks);
    QFETCH(QString, shown);
    auto *timer = m_window->findChild<QTimer *>("Timer2");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 700);
    // The timer is checked as running at 700 ms and then stopped, so only the explicit tick()
    // calls move the cycle and each row's count is exact.
    timer->stop();
    for (int tick = 0; tick < ticks; ++tick)
        m_window->tick();
    QCOMPARE(lettersShown(), shown);
}

void TestFrmLogin::cycleGoesOnWhileHidden()
{
    QVERIFY(showActive(m_window));
    QTest::mouseClick(m_window->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    // The real timer goes on ticking while the window is hidden.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->letterStep() == 3, 60000);
    // Stopping Timer2 at step 3 freezes the cycle, so the checks after showing again can only pass
    // if the hidden window kept its step; step 3 shows Ne, as three ticks do in letterCycle.
    m_window->findChild<QTimer *>("Timer2")->stop();

    QVERIFY(showActive(m_window));
    QCOMPARE(m_window->letterStep(), 3);
    QCOMPARE(lettersShown(), QString("Ne"));
}

void TestFrmLogin::enterHides()
{
    QVERIFY(showActive(m_window));
    // Return goes to the widget with focus, which okHasTheFocus shows is cmdOK; the keypad Enter
    // is then sent to Label10, and the window must hide even then.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!m_window->isVisible());
    QVERIFY(showActive(m_window));
    QTest::keyClick(m_window->findChild<QLabel *>("Label10"), Qt::Key_Enter);
    QVERIFY(!m_window->isVisible());
}

void TestFrmLogin::okHasTheFocus()
{
    QVERIFY(showActive(m_window));
    QCOMPARE(QApplication::focusWidget(), m_window->findChild<QPushButton *>("cmdOK"));
    QVERIFY(m_window->findChild<QPushButton *>("cmdOK")->isDefault());
}

void TestFrmLogin::farewellEndsProgram()
{
    QLocale::setDefault(italianLocale());
    Form1 form;
    QVERIFY(showActive(&form));
    QVERIFY(showActive(m_window));
    QWidget *picture = m_window->findChild<QWidget *>("Picture1");

    int exitCode = -1;
    const auto messages = answeringMessages([&] {
        // The double click is posted with a zero timer so it runs inside the event loop started
        // below. The 10 s timer ends that loop with 1, so a farewell that never quits fails the
        // check on 0 instead of hanging.
        QTimer::singleShot(0, picture, [picture] { QTest::mouseDClick(picture, Qt::LeftButton); });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
        exitCode = QApplication::exec();
    });
    QCOMPARE(exitCode, 0);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QString("CHIUDI SESSIONE!"));
    QCOMPARE(messages[0].text, QString("Questa operazione ha innescato inevitabilmente l'uscita da "
                                       "questa applicazione!!! Arrivederci ..."));
    QCOMPARE(messages[0].icon, QMessageBox::Critical);
    QCOMPARE(messages[0].buttons.size(), 1);
    QVERIFY(!form.isVisible());
    QVERIFY(!m_window->isVisible());
}

void TestFrmLogin::namesItsPlatform()
{
#if defined(Q_OS_LINUX) && Q_PROCESSOR_WORDSIZE == 8
    // The expected caption names 64-bit Linux, so the comparison is compiled only there and
    // skipped on every other build.
    QCOMPARE(m_window->findChild<QLabel *>("Label2")->text(),
             QString("Per sistemi Linux a 64 bit"));
#else
    QSKIP("written for 64-bit Linux");
#endif
}

// The program saves when the user asks: the window must not say it never does.
void TestFrmLogin::saysWhatItKeeps()
{
    // One string with its newline, so a change of wording or of where the line breaks both fail.
    QCOMPARE(m_window->findChild<QLabel *>("Label9")->text(),
             QString("Non invia alcun dato.\nSalva nell'archivio, stampa o salva il riepilogo "
                     "in PDF solo su richiesta."));
}

QTEST_MAIN(TestFrmLogin)
#include "tst_frmlogin.moc"
