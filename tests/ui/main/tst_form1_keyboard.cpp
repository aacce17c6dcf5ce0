// The main window from the keyboard alone, and what a screen reader hears.

#include "message_catcher.h"
#include "ui/form1_driver.h"

#include <QAccessible>
#include <QtTest>

// Qt Test cases for the main window used from the keyboard alone, and for the names a screen
// reader reports. They reuse Form1Fixture as the command tests do. `press` and `type` send keys to
// whichever widget has focus, so each step depends on where the previous key left the focus. The
// accessible names come from `QAccessible::queryAccessibleInterface`.
class TestForm1Keyboard : public QObject, private Form1Fixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void developFromKeyboard();
    void enterPressesTheFocusedButton();
    void inputNames();
    void resultsSpokenWithValues();

private:
    // Keys go to the current focus widget rather than to a named control, as a user at the
    // keyboard would send them.
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    void type(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }
};

void TestForm1Keyboard::initTestCase()
{
    registerFontSubstitutes();
}

void TestForm1Keyboard::init()
{
    QVERIFY(openForm());
}

void TestForm1Keyboard::cleanup()
{
    closeForm();
}

void TestForm1Keyboard::developFromKeyboard()
{
    QCOMPARE(m_driver->focusName(), QString("Text1"));
    type("Verdi Luca");
    press(Qt::Key_Tab);
    // Space checks the focused option, here Option1.
    press(Qt::Key_Space); // Maschile
    press(Qt::Key_Tab);
    type("1.70");
    press(Qt::Key_Tab);
    type("70");
    press(Qt::Key_Tab);
    type("30");
    press(Qt::Key_Tab);
    // Right moves within the group from its first option; Space then checks Option4.
    press(Qt::Key_Right); // Moderata
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    press(Qt::Key_Right);
    press(Qt::Key_Space); // Normale
    press(Qt::Key_Tab);
    // After the constitution group, Tab reaches Command1, matching the order in the tab-order
    // test.
    QCOMPARE(m_driver->focusName(), QString("Command1"));
    QCOMPARE(answeringMessages([this] { press(Qt::Key_Space); }).size(), 0);

    QVERIFY(m_driver->option("Option1")->isChecked());
    QVERIFY(m_driver->option("Option4")->isChecked());
    QVERIFY(m_driver->option("Option7")->isChecked());
    QCOMPARE(m_driver->caption("Label27"), QString("1,78"));
    // The same figures with Option3 give " 2621.05 Kcal/giorno"; Option4 here gives 3009.98.
    QCOMPARE(m_driver->caption("Label34"), QString(" 3009.98 Kcal/giorno"));
}

// Enter presses the button that has the focus, as Space does; in a box it
// presses nothing, for no button is the window's default.
void TestForm1Keyboard::enterPressesTheFocusedButton()
{
    m_driver->enter("1.70", "70", "30", {"Option1", "Option4", "Option7"});
    m_driver->box("Text4")->setFocus();
    // Return in Text4 develops nothing, so Frame2 stays hidden.
    QCOMPARE(answeringMessages([this] { press(Qt::Key_Return); }).size(), 0);
    QVERIFY(!m_driver->shown("Frame2"));

    m_driver->button("Command1")->setFocus();
    QCOMPARE(answeringMessages([this] { press(Qt::Key_Return); }).size(), 0);
    QCOMPARE(m_driver->caption("Label34"), QString(" 3009.98 Kcal/giorno"));

    m_driver->button("Command5")->setFocus();
    // Keypad Enter on Command5 starts a new form: the results hide again and the height box is
    // emptied.
    press(Qt::Key_Enter); // the keypad's
    QVERIFY(!m_driver->shown("Frame2"));
    QVERIFY(m_driver->box("Text3")->text().isEmpty());
}

// Every input a screen reader reaches has a name of its own; an option and a
// button are named by their captions.
void TestForm1Keyboard::inputNames()
{
    QStringList names;
    for (const char *control : {"Text1", "Text3", "Text2", "Text4", "Frame5", "Frame3", "Frame4",
                                "Option2", "Command1"}) {
        QAccessibleInterface *spoken =
            QAccessible::queryAccessibleInterface(m_driver->widget(control));
        QVERIFY(spoken);
        const QString name = spoken->text(QAccessible::Name);
        // Each name must hold more than spaces and must differ from every name collected before
        // it.
        QVERIFY2(!name.trimmed().isEmpty() && !names.contains(name), control);
        names << name;
    }
    // Index 7 is Option2 and index 8 is Command1, in the order of the list above.
    QCOMPARE(names.at(7), QString("Femminile"));
    QCOMPARE(names.at(8), QString("SVILUPPA ..."));
}

void TestForm1Keyboard::resultsSpokenWithValues()
{
    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    // The messages are not checked here; only the spoken results matter.
    answeringMessages([this] { m_driver->press("Command1"); });
    const auto spoken = [this](const char *label) {
        return QAccessible::queryAccessibleInterface(m_driver->label(label))
            ->text(QAccessible::Name);
    };
    // A result's spoken name joins its label text and its value with a comma.
    QCOMPARE(spoken("Label34"), QString("Fabbisogno energetico giornaliero, 2621.05 Kcal/giorno"));
    QCOMPARE(spoken("Label20"), QString("Il soggetto è, in Normopeso"));
    QCOMPARE(spoken("Label72"), QString("Glucidi, grammi, 425.92 g di Glucidi/giorno"));
    QCOMPARE(spoken("Label77"), QString("Fianchi ideali, 91 cm"));

    m_driver->press("Command5");
    // After a new form the value is gone, and only the label text is spoken, with no trailing
    // comma.
    QCOMPARE(spoken("Label16"), QString("Peso teorico"));
}

QTEST_MAIN(TestForm1Keyboard)
#include "tst_form1_keyboard.moc"
