// The main window as it opens, its commands and the check on leaving the height.

#include "message_catcher.h"
#include "ui/form1_driver.h"

#include <QtTest>

// Qt Test cases for the main window, which privately reuse Form1Fixture. Before each test
// function, `init` opens a fresh window, and `cleanup` closes it afterwards, so every case starts
// from the opening state. The cases reach controls by object name through `m_driver`. They run
// actions inside `answeringMessages`, which returns the message boxes raised, each with its title,
// text, icon and buttons. `develop` is the shared precondition for the cases that need computed
// results. `missingControlStops` reruns this same executable as a child process to watch it end.
class TestForm1Commands : public QObject, private Form1Fixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void tabOrder_data();
    void tabOrder();
    void lengthLimits_data();
    void lengthLimits();
    void heightCheckOnLeaving_data();
    void heightCheckOnLeaving();
    void heightCheckRunsWithoutChange();
    void newFormOnDeveloped();
    void newFormOnBlank();
    void printCommandNeedsDevelopment();
    void windowsOpenOnce();
    void resizingMovesNothing();
    void endingCommands_data();
    void endingCommands();
    void missingControlStops_data();
    void missingControlStops();

private:
    void develop();
};

void TestForm1Commands::initTestCase()
{
    // Runs once before the first test function, so the font substitutes are in place for every
    // window opened afterwards.
    registerFontSubstitutes();
}

void TestForm1Commands::init()
{
    // If the window fails to open, the current test function fails here before its body runs.
    QVERIFY(openForm());
}

void TestForm1Commands::cleanup()
{
    // Runs after every test function and data row, so the next `init` opens a new window rather
    // than reusing a changed one.
    closeForm();
}

void TestForm1Commands::develop()
{
    // With these figures and options, the later checks expect Label34 to read " 2621.05
    // Kcal/giorno".
    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    // Developing must raise no message; a message would mean some input was refused.
    QCOMPARE(answeringMessages([this] { m_driver->press("Command1"); }).size(), 0);
}

void TestForm1Commands::startState()
{
    QCOMPARE(m_form->windowTitle(), QString("Nutrivo"));
    QCOMPARE(m_driver->focusName(), QString("Text1"));
    for (const char *name : {"Frame2", "Frame6", "Frame7", "Label37", "Label38", "Label39",
                             "Label40", "Label41", "Label82"})
        QVERIFY2(!m_driver->widget(name)->isVisible(), name);
    for (const char *name :
         {"Frame1", "Picture1", "Label73", "Label54", "Label55", "Label56", "Label75", "Command2"})
        QVERIFY2(m_driver->widget(name)->isVisible(), name);
    for (const char *name :
         {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6", "Option7", "Option8"})
        QVERIFY2(!m_driver->option(name)->isChecked(), name);
    // Command2 is enabled at start, but pressing it before a development opens no report
    // (`printCommandNeedsDevelopment`), and Command5 leaves it disabled.
    QVERIFY(m_driver->button("Command2")->isEnabled());
    // The legal notice is read whole, never cut by its box.
    QLabel *notice = m_driver->label("Label75");
    // `heightForWidth` gives the height the wrapped text needs at the label's present width; the
    // box must be at least that tall.
    QVERIFY(notice->heightForWidth(notice->width()) <= notice->height());
}

void TestForm1Commands::tabOrder_data()
{
    QTest::addColumn<QString>("sexChosen");
    QTest::addColumn<QStringList>("order");
    // Text3 comes before Text2. Option3 and Option6 are the stops where focus enters their option
    // groups. The list ends on Text1, so one full cycle returns to the start.
    const QStringList rest{"Text3",       "Text2",    "Text4",    "Option3",  "Option6",
                           "Command1",    "Command2", "Command3", "Command4", "Command5",
                           "cmdArchivio", "Text1"}; // "Salva nell'archivio" waits for a development
    // When no option of the first group is checked, Tab enters that group at Option1; when one is
    // checked, Tab enters at the checked one.
    QTest::newRow("no sex chosen") << "" << QStringList{"Option1"} + rest;
    QTest::newRow("the chosen sex") << "Option2" << QStringList{"Option2"} + rest;
}

void TestForm1Commands::tabOrder()
{
    QFETCH(QString, sexChosen);
    QFETCH(QStringList, order);
    if (!sexChosen.isEmpty())
        m_driver->option(qPrintable(sexChosen))->setChecked(true);
    m_driver->box("Text1")->setFocus();

    QStringList visited;
    // One Tab for each expected entry, so the last press lands back on Text1.
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << m_driver->focusName();
    }
    QCOMPARE(visited, order);

    QStringList back;
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        back << m_driver->focusName();
    }
    // Backtab from Text1 visits the entries in reverse, ending on Text1. For the forward order
    // [Option1, Text3, …, cmdArchivio, Text1], the reversed list is [Text1, cmdArchivio, …,
    // Option1]. Moving its head to the end gives the expected [cmdArchivio, …, Option1, Text1].
    std::reverse(order.begin(), order.end());
    QCOMPARE(back, order.mid(1) + QStringList{order.first()});
}

void TestForm1Commands::lengthLimits_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("limit");
    QTest::newRow("name") << "Text1" << 25;
    QTest::newRow("height") << "Text3" << 4;
    QTest::newRow("weight") << "Text2" << 5;
    QTest::newRow("age") << "Text4" << 2;
}

void TestForm1Commands::lengthLimits()
{
    QFETCH(QString, box);
    QFETCH(int, limit);
    // Thirty characters exceed every limit in the table, so the box's own cap decides what
    // remains, e.g. 4 characters for the height.
    m_driver->type(qPrintable(box), QString(30, '1'));
    QCOMPARE(m_driver->box(qPrintable(box))->text().size(), limit);
}

void TestForm1Commands::heightCheckOnLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("after");
    // The columns are the text typed, whether a warning appears, and the text left after Tab. In
    // these rows only values above 2.5 are refused. A refused value clears the box. A comma is
    // rewritten as a point, so "2,6" is refused as 2.6. Empty, zero, negative and non-numeric text
    // pass unchanged.
    QTest::newRow("2.5 passes") << "2.5" << false << "2.5";
    QTest::newRow("2.51 refused") << "2.51" << true << "";
    QTest::newRow("2,6 refused") << "2,6" << true << "";
    QTest::newRow("1,80 pointed") << "1,80" << false << "1.80";
    QTest::newRow("centimetres refused") << "180" << true << "";
    QTest::newRow("empty passes") << "" << false << "";
    QTest::newRow("zero passes") << "0" << false << "0";
    QTest::newRow("negative passes") << "-1" << false << "-1";
    QTest::newRow("text passes") << "abc" << false << "abc";
}

void TestForm1Commands::heightCheckOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QString, after);

    // The weight is typed with a comma, and the final check expects it as "72.5" whatever the
    // height row does.
    m_driver->type("Text2", "72,5");
    m_driver->type("Text3", typed);
    // Tab out of Text3 triggers the check that runs on leaving the box; any warning is collected.
    const auto messages =
        answeringMessages([this] { QTest::keyClick(m_driver->box("Text3"), Qt::Key_Tab); });

    QCOMPARE(messages.size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(messages[0].title, QString("Inserimento"));
        QCOMPARE(messages[0].text, QString("Il valore inserito nella casella relativa "
                                           "all'altezza non è valido. Ripetere l'inserimento, "
                                           "grazie!"));
        QCOMPARE(messages[0].icon, QMessageBox::Warning);
        // A single button: the warning offers no choice.
        QCOMPARE(messages[0].buttons.size(), 1);
    }
    QCOMPARE(m_driver->box("Text3")->text(), after);
    // A refused height keeps the focus in Text3; an accepted one lets Tab move on to Text2, its
    // next stop in the tab order.
    QCOMPARE(m_driver->focusName(), QString(refused ? "Text3" : "Text2"));
    QCOMPARE(m_driver->box("Text2")->text(), QString("72.5"));
}

void TestForm1Commands::heightCheckRunsWithoutChange()
{
    // The box is left twice with the same text: both times it is checked.
    m_driver->box("Text3")->setText("2.6");
    for (int round = 0; round < 2; ++round) {
        // The text is set again each round because a refused height clears the box.
        m_driver->box("Text3")->setText("2.6");
        m_driver->box("Text3")->setFocus();
        const auto messages =
            answeringMessages([this] { m_driver->box("Text2")->setFocus(Qt::MouseFocusReason); });
        QCOMPARE(messages.size(), 1);
    }
}

void TestForm1Commands::newFormOnDeveloped()
{
    develop();
    // `click()` takes no focus, so the final focus check shows Command5 moves the focus nowhere
    // else.
    m_driver->box("Text2")->setFocus();
    QCOMPARE(answeringMessages([this] { m_driver->button("Command5")->click(); }).size(), 0);

    for (const char *name : {"Text1", "Text2", "Text3", "Text4"})
        QVERIFY2(m_driver->box(name)->text().isEmpty(), name);
    for (const char *name : {"Option1", "Option3", "Option7"})
        QVERIFY2(!m_driver->option(name)->isChecked(), name);
    for (const char *name : {"Frame2", "Frame6", "Frame7", "Label82", "Label37", "Label41"})
        QVERIFY2(!m_driver->shown(name), name);
    for (const char *name : {"Label16", "Label18", "Label20", "Label24", "Label25", "Label27"})
        QVERIFY2(m_driver->caption(name).isEmpty(), name);
    // The captions of the hidden frames stay for the report.
    QCOMPARE(m_driver->caption("Label34"), QString(" 2621.05 Kcal/giorno"));
    // After a new form, Command2 is disabled until the next development.
    QVERIFY(!m_driver->button("Command2")->isEnabled());
    QCOMPARE(m_driver->focusName(), QString("Text2"));
}

void TestForm1Commands::newFormOnBlank()
{
    const QPixmap before = m_form->grab();
    QCOMPARE(answeringMessages([this] { m_driver->button("Command5")->click(); }).size(), 0);
    QVERIFY(!m_driver->button("Command2")->isEnabled());
    // Re-enabling Command2 before the second grab leaves it as the only permitted change. The
    // pictures must then match, so Command5 on a blank form alters nothing else visible.
    m_driver->button("Command2")->setEnabled(true);
    QCOMPARE(m_form->grab().toImage(), before.toImage());
}

void TestForm1Commands::printCommandNeedsDevelopment()
{
    const auto reports = [] {
        int count = 0;
        // Each visible top-level window named Form2 adds one to the count.
        for (QWidget *window : QApplication::topLevelWidgets())
            count += window->objectName() == "Form2" && window->isVisible();
        return count;
    };
    QCOMPARE(answeringMessages([this] { m_driver->press("Command2"); }).size(), 0);
    QCOMPARE(reports(), 0);
    develop();
    m_driver->press("Command2");
    QCOMPARE(reports(), 1);
}

void TestForm1Commands::windowsOpenOnce()
{
    develop();
    // Each command is pressed twice. A window opened a second time would appear twice in the list.
    for (const char *command : {"Command2", "Command3", "Command2", "Command3"})
        m_driver->press(command);
    QStringList names;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            names << window->objectName();
    }
    // The sort is case-sensitive by code point, so "Form1" and "Form2" come before "frmLogin".
    names.sort();
    QCOMPARE(names, QStringList({"Form1", "Form2", "frmLogin"}));
}

void TestForm1Commands::resizingMovesNothing()
{
    const QRect before = m_driver->widget("Frame6")->geometry();
    m_form->resize(900, 700);
    // Flushes posted events such as layout requests, so any layout the resize would trigger has
    // already moved Frame6.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_driver->widget("Frame6")->geometry(), before);
}

void TestForm1Commands::endingCommands_data()
{
    QTest::addColumn<bool>("fromTitleBar");
    // "Chiudi sessione" is Command4's path; the other row closes the main window as the title bar
    // would.
    QTest::newRow("Chiudi sessione") << false;
    QTest::newRow("title bar") << true;
}

void TestForm1Commands::endingCommands()
{
    QFETCH(bool, fromTitleBar);
    develop();
    // Command3 opens another top-level window, so the final loop checks that ending hides more
    // than the main window.
    m_driver->press("Command3");
    // Queued with zero delay, so the ending command runs only once `exec` has started the event
    // loop it must end.
    QTimer::singleShot(0, m_form.get(), [this, fromTitleBar] {
        if (fromTitleBar)
            m_form->close();
        else
            m_driver->button("Command4")->click();
    });
    // If nothing ends the loop within 5 seconds, this exits it with 1, and the comparison fails
    // instead of hanging.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    // The program's event loop ends at the request.
    QCOMPARE(QApplication::exec(), 0);
    // Once the loop has ended with 0, no top-level window may remain visible.
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
}

void TestForm1Commands::missingControlStops_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // One name is absent altogether; Text3 exists in the plan, but as a text box. Both must stop
    // with the same message.
    QTest::newRow("renamed row") << "Label999"
                                 << "the window's plan has no QLabel named \"Label999\"";
    QTest::newRow("other kind") << "Text3"
                                << "the window's plan has no QLabel named \"Text3\"";
}

// In every build, a look-up the plan cannot answer ends the program there and
// then, naming the control; the look-up runs in a copy of this test.
void TestForm1Commands::missingControlStops()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    // Only the child process has this variable set. There it builds a plan holding Text3 as a
    // `TextBox`, asks for a `QLabel`, and must never reach `QFAIL`.
    if (qEnvironmentVariableIsSet("NUTRIVO_LOOK_UP")) {
        const Controls controls = buildControls(m_form.get(), {{"Text3", plan::TextBox}});
        controls.get<QLabel>(qEnvironmentVariable("NUTRIVO_LOOK_UP"));
        QFAIL("the look-up returned");
    }
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NUTRIVO_LOOK_UP", name);
    // Turns off Qt Test's stack dump on a crash, so the child's output stays short.
    environment.insert("QTEST_DISABLE_STACK_DUMP", "1");
    copy.setProcessEnvironment(environment);
    // Merged channels let `readAll` return standard output and error together.
    copy.setProcessChannelMode(QProcess::MergedChannels);
    // The "function:tag" argument makes the child run only this test function with the current
    // data row.
    copy.start(QCoreApplication::applicationFilePath(),
               {QString("missingControlStops:%1").arg(QTest::currentDataTag())});
    // `-1` waits with no time limit.
    QVERIFY(copy.waitForFinished(-1));
    // A lookup that returned normally would end through `QFAIL`; only an abnormal end gives
    // `CrashExit`.
    QCOMPARE(copy.exitStatus(), QProcess::CrashExit);
    const QString said = QString::fromLocal8Bit(copy.readAll());
    // The child's full output is printed if the message is missing.
    QVERIFY2(said.contains(message), qPrintable(said));
}

QTEST_MAIN(TestForm1Commands)
#include "tst_form1_commands.moc"
