// The develop flow of the main window, driven through its controls.

#include "message_catcher.h"
#include "ui/form1_driver.h"

#include <QtTest>

// Form1Fixture supplies openForm, closeForm and m_driver. init opens a fresh form for each
// function and data row and cleanup closes it, so nothing developed carries over unless a test
// develops first.
class TestForm1Develop : public QObject, private Form1Fixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fullDevelopment_data();
    void fullDevelopment();
    void developmentTime_data();
    void developmentTime();
    void incompleteInputs_data();
    void incompleteInputs();
    void valuesNotNumeric();
    void implausibleValues_data();
    void implausibleValues();
    void decimalCommasBecomePoints();
    void commaHeightReadAsDecimal();
    void bodyNoOneHasRefused();
    void growingSubjectsDay_data();
    void growingSubjectsDay();
    void weightClassAtBoundIsWritten();
    void growingSubjectOnTheReference_data();
    void growingSubjectOnTheReference();

private:
    QList<ShownMessage> develop();
};

void TestForm1Develop::initTestCase()
{
    registerFontSubstitutes();
}

void TestForm1Develop::init()
{
    QVERIFY(openForm());
}

void TestForm1Develop::cleanup()
{
    closeForm();
}

QList<ShownMessage> TestForm1Develop::develop()
{
    // Presses Command1 and returns the message boxes shown meanwhile; callers read an empty list
    // as a development that went through.
    return answeringMessages([this] { m_driver->press("Command1"); });
}

void TestForm1Develop::fullDevelopment_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("subject");  // height, weight, age of a man, "Leggera"
    QTest::addColumn<QStringList>("captions"); // label=caption

    // The man the first rows check: BMI 70 / 1.70² = 70 / 2.89 = 24.22, and a day of 1691 × 1.55 =
    // 2621.05 Kcal.
    const QStringList man{"1.70", "70", "30"};
    // These captions read the same in both locales. Each entry is split at its first '=' into a
    // label name and the expected text, and the text keeps its leading space.
    const QStringList common{
        "Label16= 65 Kg",
        "Label20=in Normopeso",
        "Label24=70.00 Kg",
        "Label25= 65 Kg",
        "Label31= 1691 Kcal/giorno",
        "Label34= 2621.05 Kcal/giorno",
        "Label49= 65.53 g di Protidi/giorno",
        "Label64= 72.81 g di Lipidi/giorno",
        "Label72= 425.92 g di Glucidi/giorno",
        "Label77= 91 cm",
        "Label79= 70 cm",
        "Label81= 56 cm",
    };
    // Italian figures use a decimal comma and a point for thousands. 262,11 is 10% of 2621,05,
    // from 262.105 rounded up; 655,26 is 25% and 1.703,68 is 65%. Divided by 4, 9 and 4 these give
    // the 65.53, 72.81 and 425.92 g in the common list.
    QTest::newRow("italian") << italianLocale() << man
                             << common + QStringList{"Label18=24,22",   "Label27=1,55",
                                                     "Label43=2621,05", "Label58=2621,05",
                                                     "Label66=2621,05", "Label45=262,11",
                                                     "Label47=262,11",  "Label60=655,26",
                                                     "Label62=655,26",  "Label68=1.703,68",
                                                     "Label70=1.703,68"};
    // English swaps the two separators and checks fewer labels: Label58, Label62 and Label66 are
    // left out.
    QTest::newRow("english") << englishLocale() << man
                             << common + QStringList{"Label18=24.22",    "Label27=1.55",
                                                     "Label43=2621.05",  "Label45=262.11",
                                                     "Label47=262.11",   "Label60=655.26",
                                                     "Label68=1,703.68", "Label70=1,703.68"};
    // Figures that need their rounding steps: just below a half, three decimals.
    QTest::newRow("man 30 71 kg") << italianLocale() << QStringList{"1.70", "71", "30"}
                                  << QStringList{"Label49= 65.98 g di Protidi/giorno"};
    // A 0.50 m, 5 kg subject of 10 and a man of 20 check the day figure on subjects far from the
    // first row.
    QTest::newRow("man 10 5 kg") << italianLocale() << QStringList{"0.50", "5", "10"}
                                 << QStringList{"Label34= 1218.53 Kcal/giorno"};
    QTest::newRow("man 20 71 kg") << italianLocale() << QStringList{"1.70", "71", "20"}
                                  << QStringList{"Label34= 2736.22 Kcal/giorno"};
}

void TestForm1Develop::fullDevelopment()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, subject);
    QFETCH(QStringList, captions);
    // The default locale is set before the inputs are entered, and the row's captions are expected
    // in its format.
    QLocale::setDefault(locale);

    m_driver->enter(subject[0], subject[1], subject[2], {"Option1", "Option3", "Option7"});
    // No message box at all means the inputs passed every check.
    QCOMPARE(develop().size(), 0);

    for (const QString &entry : captions) {
        const QString name = entry.section('=', 0, 0);
        QCOMPARE(m_driver->caption(qPrintable(name)), entry.section('=', 1));
    }
    for (const char *name : {"Frame2", "Frame6", "Frame7", "Label82", "Label37", "Label41"})
        QVERIFY2(m_driver->shown(name), name);
    QVERIFY(m_driver->button("Command2")->isEnabled());
    // The name box holds Rossi Mario after a development, though only height, weight and age were
    // passed to enter here.
    QCOMPARE(m_driver->box("Text1")->text(), QString("Rossi Mario"));
}

void TestForm1Develop::developmentTime_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("italian") << italianLocale();
    QTest::newRow("english") << englishLocale();
}

void TestForm1Develop::developmentTime()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    // Date and time are read on both sides of the development, so a day or minute that turns over
    // while it runs still matches one of them.
    const QDateTime before = QDateTime::currentDateTime();
    develop();
    const QDateTime after = QDateTime::currentDateTime();

    const QString date = m_driver->caption("Label51");
    QVERIFY2(date == locale.toString(before.date(), QLocale::ShortFormat) ||
                 date == locale.toString(after.date(), QLocale::ShortFormat),
             qPrintable(date));
    // Hours and minutes in the user's format, never a cut text.
    const QString time = m_driver->caption("Label53");
    // A trailing colon would mean the text was cut after the hours; the parse in the row's locale
    // then proves that a whole short time is shown.
    QVERIFY2(!time.endsWith(':'), qPrintable(time));
    const QTime shown = locale.toTime(time, QLocale::ShortFormat);
    QVERIFY2(shown.isValid(), qPrintable(time));
    QVERIFY(shown.minute() == before.time().minute() || shown.minute() == after.time().minute());
    // The whole time is on screen, inside its frame.
    QLabel *label = m_driver->label("Label53");
    // The label must be at least as wide as its size hint and must end inside its parent's
    // contents rect, so no digit is clipped.
    QVERIFY(label->width() >= label->sizeHint().width());
    QVERIFY(label->geometry().right() <= label->parentWidget()->contentsRect().right());
}

void TestForm1Develop::incompleteInputs_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QStringList>("options");
    // The rows use Option2 as the sex choice, Option4 as the activity and Option8 as the
    // constitution; each of the last three rows leaves one of them out.
    const QStringList all{"Option2", "Option4", "Option8"};
    QTest::newRow("no weight") << "1.70"
                               << ""
                               << "30" << all;
    QTest::newRow("no height") << ""
                               << "70"
                               << "30" << all;
    QTest::newRow("no age") << "1.70"
                            << "70"
                            << "" << all;
    // A weight that is not a number gets the same missing-values warning as an empty box, unlike
    // the non-numeric age in valuesNotNumeric, which gets the Errore box.
    QTest::newRow("weight not a number") << "1.70"
                                         << "abc"
                                         << "30" << all;
    QTest::newRow("no sex") << "1.70"
                            << "70"
                            << "30" << QStringList{"Option4", "Option8"};
    QTest::newRow("no activity") << "1.70"
                                 << "70"
                                 << "30" << QStringList{"Option2", "Option8"};
    QTest::newRow("no constitution") << "1.70"
                                     << "70"
                                     << "30" << QStringList{"Option2", "Option4"};
}

void TestForm1Develop::incompleteInputs()
{
    QFETCH(QString, height);
    QFETCH(QString, weight);
    QFETCH(QString, age);
    QFETCH(QStringList, options);

    // enter gets no options here, and the row's options are chosen one at a time, so the group a
    // row leaves out stays unchecked.
    m_driver->enter(height, weight, age, {});
    for (const QString &name : options)
        m_driver->choose({qPrintable(name)});
    const auto messages = develop();

    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QString("Attenzione!"));
    QCOMPARE(messages[0].text,
             QString("Bisogna inserire tutti i valori richiesti e selezionare tutte le opzioni"));
    QCOMPARE(messages[0].icon, QMessageBox::Warning);
    QCOMPARE(messages[0].buttons.size(), 1);

    // After the warning the whole form is reset: all four boxes are emptied, all eight options
    // cleared, the result frames hidden, printing disabled and focus put back on Text1.
    for (const char *name : {"Text1", "Text2", "Text3", "Text4"})
        QVERIFY2(m_driver->box(name)->text().isEmpty(), name);
    for (const char *name :
         {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6", "Option7", "Option8"})
        QVERIFY2(!m_driver->option(name)->isChecked(), name);
    for (const char *name : {"Frame2", "Frame6", "Frame7", "Label82", "Label37"})
        QVERIFY2(!m_driver->shown(name), name);
    QVERIFY(!m_driver->button("Command2")->isEnabled());
    QCOMPARE(m_driver->focusName(), QString("Text1"));
}

void TestForm1Develop::valuesNotNumeric()
{
    m_driver->enter("1.70", "70", "ab", {"Option1", "Option3", "Option7"});
    const auto messages = develop();

    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QString("Errore"));
    QCOMPARE(messages[0].text, QString("I valori inseriti nelle caselle di testo non sono validi: "
                                       "Ripetere l'operazione!"));
    QCOMPARE(messages[0].icon, QMessageBox::Warning);
    // The circumferences were written before the check, then hidden by the reset.
    QCOMPARE(m_driver->caption("Label77"), QString(" 91 cm"));
    QVERIFY(!m_driver->shown("Frame7"));
    QVERIFY(m_driver->box("Text3")->text().isEmpty());
    QVERIFY(!m_driver->option("Option1")->isChecked());
    QVERIFY(!m_driver->button("Command2")->isEnabled());
    // Unlike the missing-values case, focus is on Command1 here, not Text1.
    QCOMPARE(m_driver->focusName(), QString("Command1"));
}

void TestForm1Develop::implausibleValues_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("emptiedBox");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("framesOpen"); // a height of 0 or less is refused before anything

    // The rows trace the bounds: 2.31 m is refused while 2.3 m passes, so 2.3 m is still accepted,
    // and 0 or -1 m is refused as well.
    const QString height = "Il valore inserito nella casella relativa all'altezza non è "
                           "attendibile. Ripetere l'operazione!";
    QTest::newRow("height above 2.3") << "2.31"
                                      << "70"
                                      << "30"
                                      << "Text3" << height << true;
    QTest::newRow("height zero") << "0"
                                 << "70"
                                 << "30"
                                 << "Text3" << height << false;
    QTest::newRow("height negative") << "-1"
                                     << "70"
                                     << "30"
                                     << "Text3" << height << false;
    // Weight and age differ at zero: a weight of 0 is refused before the frames open, while an age
    // of 0 passes and only -1 is refused, after the frames are open.
    QTest::newRow("weight zero") << "1.70"
                                 << "0"
                                 << "30"
                                 << "Text2"
                                 << "Il valore inserito nella casella relativa al peso non è "
                                    "attendibile. Ripetere l'operazione!"
                                 << false;
    QTest::newRow("age negative") << "1.70"
                                  << "70"
                                  << "-1"
                                  << "Text4"
                                  << "Il valore inserito nella casella relativa all'età non è "
                                     "attendibile. Ripetere l'operazione!"
                                  << true;
    // An empty box name marks a row that must develop without any message.
    QTest::newRow("height at 2.3 passes") << "2.3"
                                          << "70"
                                          << "30"
                                          << ""
                                          << "" << true;
    QTest::newRow("age zero passes") << "1.70"
                                     << "70"
                                     << "0"
                                     << ""
                                     << "" << true;
}

void TestForm1Develop::implausibleValues()
{
    QFETCH(QString, height);
    QFETCH(QString, weight);
    QFETCH(QString, age);
    QFETCH(QString, emptiedBox);
    QFETCH(QString, text);
    QFETCH(bool, framesOpen);

    m_driver->enter(height, weight, age, {"Option1", "Option3", "Option7"});
    const auto messages = develop();

    if (emptiedBox.isEmpty()) {
        QCOMPARE(messages.size(), 0);
        // A caption ending in Kcal/giorno shows that the development ran to the end.
        QVERIFY(m_driver->caption("Label31").endsWith(" Kcal/giorno"));
        return;
    }
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QString("Attenzione"));
    QCOMPARE(messages[0].text, text);
    QCOMPARE(messages[0].icon, QMessageBox::Warning);

    const QByteArray emptied = emptiedBox.toLatin1();
    // The refused box is emptied and takes focus, while the other three boxes keep their text.
    QVERIFY(m_driver->box(emptied)->text().isEmpty());
    QCOMPARE(m_driver->focusName(), emptiedBox);
    for (const char *name : {"Text1", "Text2", "Text3", "Text4"}) {
        if (emptied != name)
            QVERIFY2(!m_driver->box(name)->text().isEmpty(), name);
    }
    // What ran before the check stays: the result frames and the print command.
    for (const char *frame : {"Frame2", "Frame6", "Frame7"})
        QCOMPARE(m_driver->shown(frame), framesOpen);
    // Label16 is empty in every refused row, whether the frames opened or not.
    QCOMPARE(m_driver->caption("Label16"), QString());
    // With the frames never opened, Label79 still reads its own name, so no circumference was
    // written.
    if (framesOpen)
        QVERIFY(m_driver->button("Command2")->isEnabled());
    else
        QCOMPARE(m_driver->caption("Label79"), QString("Label79"));
}

void TestForm1Develop::decimalCommasBecomePoints()
{
    // Commas in the height and weight boxes are rewritten with points, and the weight caption
    // shows 72.5 Kg with no leading space, unlike the ideal weight.
    m_driver->enter("1,80", "72,5", "30", {"Option2", "Option4", "Option6"});
    develop();
    QCOMPARE(m_driver->box("Text2")->text(), QString("72.5"));
    QCOMPARE(m_driver->box("Text3")->text(), QString("1.80"));
    QCOMPARE(m_driver->caption("Label24"), QString("72.5 Kg"));
    QCOMPARE(m_driver->caption("Label16"), QString(" 65 Kg"));
    QCOMPARE(m_driver->caption("Label31"), QString(" 1459.75 Kcal/giorno"));
}

void TestForm1Develop::commaHeightReadAsDecimal()
{
    // Written straight into the box, so the check on leaving it has not run.
    m_driver->enter("1.00", "70", "30", {"Option1", "Option3", "Option7"});
    m_driver->box("Text3")->setText("1,75");
    answeringMessages([this] { m_driver->button("Command1")->click(); });
    // 1.75 m gives 93, 72 and 58 cm, each two more than the 91, 70 and 56 cm that fullDevelopment
    // expects for 1.70 m, so the comma was read as a decimal point.
    QCOMPARE(m_driver->caption("Label77"), QString(" 93 cm"));
    QCOMPARE(m_driver->caption("Label79"), QString(" 72 cm"));
    QCOMPARE(m_driver->caption("Label81"), QString(" 58 cm"));
}

// An index no body has: nothing developed or shown, both boxes kept to mend.
void TestForm1Develop::bodyNoOneHasRefused()
{
    m_driver->enter("1.65", "72", "45", {"Option1", "Option3", "Option7"});
    // A first development succeeds, so there is a result that the refusal must then drop.
    develop();
    // With 2 kg and 1.65 m the index is 2 / 2.7225 ≈ 0.73, which the warning shows as 0,73.
    m_driver->type("Text2", "2");
    const auto messages = develop();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QString("Attenzione"));
    QCOMPARE(messages[0].text,
             QString("I valori inseriti nelle caselle relative al peso e all'altezza non sono "
                     "attendibili: darebbero un indice di massa corporea di 0,73. Ripetere "
                     "l'operazione!"));
    QCOMPARE(messages[0].icon, QMessageBox::Warning);
    QCOMPARE(m_driver->box("Text2")->text(), QString("2"));
    QCOMPARE(m_driver->box("Text3")->text(), QString("1.65"));
    QCOMPARE(m_driver->focusName(), QString("Text2"));
    // The earlier development is gone from what may be kept or printed.
    QVERIFY(!m_driver->button("cmdSalva")->isEnabled());
    // Pressing Command2 after the refusal raises exactly one message box.
    QCOMPARE(answeringMessages([this] { m_driver->press("Command2"); }).size(), 1);
}

// A growing child's day by LARN's factors, an infant's none, and no adult's
// circumference before 18; after an adult, nothing of the adult's stays.
void TestForm1Develop::growingSubjectsDay_data()
{
    QTest::addColumn<QStringList>("subject");  // height, weight, age, sex, level
    QTest::addColumn<QStringList>("captions"); // label=caption
    QTest::addColumn<QStringList>("printed");  // the report's label=caption
    // For the boy of 7, 194,40 is 10% of 1944.03 Kcal and 48.6 g is a quarter of that, and the
    // waist limit of 62,5 cm is half of his 1,25 m.
    QTest::newRow("boy of 7") << QStringList{"1,25", "32", "7", "Option1", "Option4"}
                              << QStringList{"Label27=1,58",
                                             "Label34= 1944.03 Kcal/giorno",
                                             "Label45=194,40",
                                             "Label49= 48.6 g di Protidi/giorno",
                                             "Label77=Ideali solo dai 18 anni",
                                             "Label79=Vita: meno di 62,5 cm (metà dell'altezza)",
                                             "Label81="}
                              << QStringList{"Label34= 1944.03 Kcal/giorno", "Label41=194,40 Kcal",
                                             "Label43= 48.6 g", "Label32=Ideali solo dai 18 anni",
                                             "Label30=Vita: meno di 62,5 cm (metà dell'altezza)"};
    // The infant is aged 0, so the factor, the day and its split are blank or replaced by words.
    QTest::newRow("infant") << QStringList{"0,65", "7", "0", "Option2", "Option3"}
                            << QStringList{"Label27=",
                                           "Label34=non definito sotto 1 anno",
                                           "Label43=",
                                           "Label45=",
                                           "Label49=nessuno sotto 1 anno",
                                           "Label72=nessuno sotto 1 anno",
                                           "Label77=Ideali solo dai 18 anni",
                                           "Label79="}
                            << QStringList{"Label34=non definito sotto 1 anno",
                                           "Label41=nessuno sotto 1 anno",
                                           "Label43=",
                                           "Label47=nessuno sotto 1 anno",
                                           "Label48=",
                                           "Label30="};
}

void TestForm1Develop::growingSubjectsDay()
{
    QFETCH(QStringList, subject);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, printed);
    QLocale::setDefault(italianLocale());
    // The adult development first fills every caption, which the child rows must then overwrite or
    // blank.
    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    develop();
    m_driver->enter(subject[0], subject[1], subject[2],
                    {qPrintable(subject[3]), qPrintable(subject[4]), "Option7"});
    QCOMPARE(develop().size(), 0);
    for (const QString &entry : captions) {
        const QByteArray name = entry.section('=', 0, 0).toLatin1();
        QCOMPARE(name + '=' + m_driver->caption(name), entry);
        const QLabel *label = m_driver->label(name);
        // Unwrapped captions must fit their label's width; wrapped Label79 is checked below by its
        // height instead.
        if (!label->wordWrap())
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     name.constData());
    }
    // The words take the rows of the figures, whose captions give way.
    for (const char *caption : {"Label76", "Label78", "Label80"})
        QVERIFY2(!m_driver->shown(caption), caption);
    const QLabel *waist = m_driver->label("Label79");
    // The waist caption wraps, so the height of its wrapped text must fit the label.
    QVERIFY(waist->fontMetrics()
                .boundingRect(waist->rect(), Qt::TextWordWrap, waist->text())
                .height() <= waist->height());

    QWidget *report = m_driver->openReport();
    QVERIFY(report);
    // Words in place of figures, whole on the page.
    for (const QString &entry : printed) {
        const QString name = entry.section('=', 0, 0);
        const QLabel *label = report->findChild<QLabel *>(name);
        // QTRY_COMPARE retries until the report's label matches or the timeout ends.
        QTRY_COMPARE(name + '=' + label->text(), entry);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(name));
    }
    // The report hides Label31 for these children.
    QVERIFY(!report->findChild<QLabel *>("Label31")->isVisible());
    report->close();

    // An adult again: the figures back in their places.
    m_driver->enter("1.70", "70", "30", {"Option1", "Option3", "Option7"});
    develop();
    QVERIFY(m_driver->shown("Label78"));
    QCOMPARE(m_driver->caption("Label79"), QString(" 70 cm"));
    // Label79 must also move back into line with Label77 once the child layout is gone.
    QCOMPARE(m_driver->label("Label79")->x(), m_driver->label("Label77")->x());
}

void TestForm1Develop::weightClassAtBoundIsWritten()
{
    m_driver->enter("1.50", "45", "30", {"Option1", "Option3", "Option7"});
    develop();
    QCOMPARE(m_driver->caption("Label20"), QString("in Normopeso"));
    // 45 / 1.50² = 45 / 2.25, exactly 20,00, and the class caption is still written at that value.
    QCOMPARE(m_driver->caption("Label18"), QString("20,00"));
}

void TestForm1Develop::growingSubjectOnTheReference_data()
{
    QTest::addColumn<QStringList>("subject"); // height, weight, age, sex option
    QTest::addColumn<QString>("idealWeight");
    QTest::addColumn<QString>("weightClass");
    QTest::addColumn<QString>("line");    // empty: the row of stars
    QTest::addColumn<QString>("printed"); // the report's line
    QTest::newRow("girl of 4, at risk")
        << QStringList{"1.02", "19", "4", "Option2"} << " 15.87 Kg"
        << "in Normopeso"
        << "OMS 2006: z +1,80, 96,4° centile"
        << "OMS 2006: z +1,80, 96,4° centile, a rischio di sovrappeso";
    QTest::newRow("boy of 10") << QStringList{"1.40", "38", "10", "Option1"} << " 32.69 Kg"
                               << "in Sovrappeso"
                               << "OMS 2007: z +1,22, 88,9° centile"
                               << "OMS 2007: z +1,22, 88,9° centile";
    QTest::newRow("girl of 17") << QStringList{"1.60", "50", "17", "Option2"} << " 54.17 Kg"
                                << "in Normopeso"
                                << "OMS 2007: z -0,58, 28,1° centile"
                                << "OMS 2007: z -0,58, 28,1° centile";
    // The longest lines the row must hold whole.
    QTest::newRow("boy of 16, far above")
        << QStringList{"1.60", "110", "16", "Option1"} << " 53.32 Kg"
        << "Obeso"
        << "OMS 2007: z +4,19, > 99,9° centile"
        << "OMS 2007: z +4,19, > 99,9° centile";
    QTest::newRow("girl of 8, far below")
        << QStringList{"1.20", "16", "8", "Option2"} << " 22.86 Kg"
        << "in Sottopeso"
        << "OMS 2007: z -3,85, < 0,1° centile"
        << "OMS 2007: z -3,85, < 0,1° centile";
    // Beyond WHO's bound of plausibility the class stays, and the line asks to check.
    QTest::newRow("boy of 10, implausible")
        << QStringList{"1.40", "80", "10", "Option1"} << " 32.69 Kg"
        << "Obeso"
        << "OMS 2007: z +5,69 (da verificare)"
        << "OMS 2007: z +5,69 (da verificare), un indice così lontano dalla curva è raro: "
           "verificare peso e altezza";
    // A child under 2 gets no ideal weight and no class, only words on screen and on the report.
    QTest::newRow("infant") << QStringList{"0.75", "9", "1", "Option1"} << "non definito"
                            << "in età < 2 anni"
                            << "Sotto i 2 anni nessuna classe"
                            << "Sotto i 2 anni nessuna classe";
    // From 18 WHO's class stands below the program's.
    QTest::newRow("man of 18") << QStringList{"1.70", "70", "18", "Option1"} << " 65 Kg"
                               << "in Normopeso"
                               << "OMS: Normopeso"
                               << "OMS: Normopeso";
    // The woman has the man's index, 70 / 2.89 = 24.22, yet the program's class is Sovrappeso
    // while WHO's is Normopeso.
    QTest::newRow("woman, two classes") << QStringList{"1.70", "70", "40", "Option2"} << " 60 Kg"
                                        << "in Sovrappeso"
                                        << "OMS: Normopeso"
                                        << "OMS: Normopeso";
    // 117 / 1.65² = 117 / 2.7225 ≈ 42.98 for the third grade; the next row has 53 / 1.80² = 53 /
    // 3.24 ≈ 16.36 for moderate thinness.
    QTest::newRow("man, third grade") << QStringList{"1.65", "117", "40", "Option1"} << " 61.25 Kg"
                                      << "Obeso"
                                      << "OMS: Obesità di III grado"
                                      << "OMS: Obesità di III grado";
    QTest::newRow("woman, moderate thinness")
        << QStringList{"1.80", "53", "40", "Option2"} << " 65 Kg"
        << "in Sottopeso"
        << "OMS: Sottopeso moderato"
        << "OMS: Sottopeso moderato";
}

void TestForm1Develop::growingSubjectOnTheReference()
{
    QFETCH(QStringList, subject);
    QFETCH(QString, idealWeight);
    QFETCH(QString, weightClass);
    QFETCH(QString, line);
    QFETCH(QString, printed);
    QLocale::setDefault(italianLocale());
    // An earlier subject's line never stays behind.
    m_driver->enter("1.40", "38", "10", {"Option1", "Option3", "Option7"});
    develop();
    m_driver->enter(subject[0], subject[1], subject[2],
                    {qPrintable(subject[3]), "Option3", "Option7"});
    QCOMPARE(develop().size(), 0);
    // The ideal weight appears twice, in Label16 and Label25, and must read the same in both.
    QCOMPARE(m_driver->caption("Label16"), idealWeight);
    QCOMPARE(m_driver->caption("Label25"), idealWeight);
    QCOMPARE(m_driver->caption("Label20"), weightClass);
    QCOMPARE(m_driver->caption("Label83"), line);
    // Label83 shows only when there is a line, and Label21 only when there is none.
    QCOMPARE(m_driver->shown("Label83"), !line.isEmpty());
    QCOMPARE(m_driver->shown("Label21"), line.isEmpty());
    const QLabel *lineLabel = m_driver->label("Label83");
    // The line must fit its label in one row, including the longest lines in the data.
    QVERIFY(lineLabel->fontMetrics().horizontalAdvance(line) <= lineLabel->width());

    QWidget *report = m_driver->openReport();
    QVERIFY(report);
    // The report's class label is waited for first; the printed line, which may add words the
    // screen line leaves out, is then compared once.
    QTRY_COMPARE(report->findChild<QLabel *>("Label27")->text(), weightClass);
    QCOMPARE(report->findChild<QLabel *>("Label55")->text(), printed);
    report->close();

    // After Command5 the line is hidden and Label21 shows again.
    m_driver->press("Command5");
    QVERIFY(!m_driver->shown("Label83"));
    QVERIFY(m_driver->shown("Label21"));
}

QTEST_MAIN(TestForm1Develop)
#include "tst_form1.moc"
