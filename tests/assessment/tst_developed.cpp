/*
 * Tests develop(), which turns a SubjectData (name, height, weight and age as text, plus optional
 * sex, activity level and constitution) and a locale into a DevelopedData. That result holds a
 * Stop reason, a message, and the texts and numbers for weight, energy, the macronutrient split
 * and circumferences. The cases cover a full adult development, decimal commas, which fault is
 * reported first when several inputs are bad, the wording of the implausible-body message, and
 * children's figures. The last test also passes the result to shownFigures, to check what the
 * archive keeps.
 */
#include "assessment/developed.h"
#include "assessment/shown_figures.h"
#include "locales.h"

#include <QtTest>

using namespace assessment;

// Registers Stop as a metatype, so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(assessment::Stop)

namespace {

// Fixes sex, activity level and constitution to set values, so a case varies only the three text
// inputs.
SubjectData subject(const char *height, const char *weight, const char *age)
{
    return {"Rossi Mario",        height, weight, age, Sex::Maschile, ActivityLevel::Leggera,
            Constitution::Normale};
}

} // namespace

class TestDeveloped : public QObject
{
    Q_OBJECT

private slots:
    void wholeDevelopment();
    void decimalCommasReadAsPoints();
    void stops_data();
    void stops();
    void implausibleBodyNamesBothBoxes();
    void growingSubjects_data();
    void growingSubjects();
};

// Worked BMI: 70 / 1.70² = 70 / 2.89 = 24.22. The BMI and the kcal share use the Italian comma and
// thousands point, while the weight, energy and grams texts keep a decimal point with two
// decimals.
void TestDeveloped::wholeDevelopment()
{
    const SubjectData subject{
        "Rossi Mario",        "1.70", "70", "30", Sex::Maschile, ActivityLevel::Leggera,
        Constitution::Normale};
    const auto data = develop(subject, italian());
    QCOMPARE(data.stop, Stop::Completed);
    QCOMPARE(data.circumferences->hipsText, std::string(" 91 cm"));
    QCOMPARE(data.weight.idealWeightText, std::string(" 65 Kg"));
    QCOMPARE(data.weight.bodyMassIndexText, std::string("24,22"));
    QCOMPARE(data.weight.realWeightText, std::string("70.00 Kg"));
    QCOMPARE(data.energy.dailyEnergyText, std::string(" 2621.05 Kcal/giorno"));
    QCOMPARE(data.split->glucidi.kcalText, std::string("1.703,68"));
    QCOMPARE(data.split->lipidi.gramsText, std::string(" 72.81 g di Lipidi/giorno"));
}

// The English locale still reads "1,75" and "70,5" as numbers. The basal metabolism for this
// 30-year-old woman is 8.7 × 70.5 + 829 = 1442.35 kcal. The weight text keeps "70.5" as given,
// while "70" became "70.00".
void TestDeveloped::decimalCommasReadAsPoints()
{
    const SubjectData subject{
        "", "1,75", "70,5", "30", Sex::Femminile, ActivityLevel::Moderata, Constitution::Magra};
    const auto data = develop(subject, english());
    QCOMPARE(data.circumferences->hipsText, std::string(" 93 cm"));
    QCOMPARE(data.circumferences->waistText, std::string(" 72 cm"));
    QCOMPARE(data.circumferences->thighsText, std::string(" 58 cm"));
    QCOMPARE(data.weight.realWeightText, std::string("70.5 Kg"));
    QCOMPARE(data.energy.basalMetabolismKcal, 8.7 * 70.5 + 829);
}

// clang-format off
void TestDeveloped::stops_data()
{
    // Each case gives the input, the expected Stop and whether circumferences are filled in
    // despite the stop.
    QTest::addColumn<SubjectData>("input");
    QTest::addColumn<Stop>("stop");
    QTest::addColumn<bool>("circumferences");

    QTest::newRow("all given") << subject("1.70", "70", "30") << Stop::Completed << true;
    QTest::newRow("name not needed") << SubjectData{"", "1.70", "70", "30", Sex::Femminile,
                                                    ActivityLevel::Pesante, Constitution::Magra}
                                     << Stop::Completed << true;
    // An empty or unreadable weight gives Incomplete, but an unreadable height or age gives
    // NotNumeric; compare "weight not a number" with "age not a number".
    QTest::newRow("empty weight") << subject("1.70", "", "30") << Stop::Incomplete << false;
    QTest::newRow("empty height") << subject("", "70", "30") << Stop::Incomplete << false;
    QTest::newRow("empty age") << subject("1.70", "70", "") << Stop::Incomplete << false;
    QTest::newRow("weight not a number") << subject("1.70", "abc", "30") << Stop::Incomplete
                                         << false;
    // Circumferences are still filled in when only the age is unreadable, but not when the height
    // is.
    QTest::newRow("age not a number") << subject("1.70", "70", "ab") << Stop::NotNumeric << true;
    // When both the weight and the age are unreadable, NotNumeric wins over the weight's
    // Incomplete.
    QTest::newRow("weight and age not numbers") << subject("1.70", "abc", "ab")
                                                << Stop::NotNumeric << true;
    QTest::newRow("height not a number") << subject("x", "70", "30") << Stop::NotNumeric << false;
    // An unreadable age outranks a height that is not positive: NotNumeric, not HeightNotPositive.
    QTest::newRow("negative height, age not a number") << subject("-1", "70", "ab")
                                                       << Stop::NotNumeric << false;
    // Read as 1.7 by the number-reading rule, yet not a number.
    QTest::newRow("height with a letter") << subject("1.7x", "70", "30") << Stop::NotNumeric
                                          << false;
    QTest::newRow("height with two points") << subject("1.7.", "70", "30") << Stop::NotNumeric
                                            << false;
    // NotNumeric also outranks HeightTooTall, while the circumferences are still filled in.
    QTest::newRow("too tall, age not a number") << subject("2.31", "70", "ab")
                                                << Stop::NotNumeric << true;

    // Clearing any one of the three optional choices gives Incomplete, with no circumferences.
    auto noSex = subject("1.70", "70", "30");
    noSex.sex.reset();
    QTest::newRow("no sex") << noSex << Stop::Incomplete << false;
    auto noLevel = subject("1.70", "70", "30");
    noLevel.activityLevel.reset();
    QTest::newRow("no activity level") << noLevel << Stop::Incomplete << false;
    auto noBuild = subject("1.70", "70", "30");
    noBuild.constitution.reset();
    QTest::newRow("no constitution") << noBuild << Stop::Incomplete << false;

    // 2.3 m is accepted, and 2.31 m gives HeightTooTall, still with circumferences.
    QTest::newRow("height at limit") << subject("2.3", "70", "30") << Stop::Completed << true;
    QTest::newRow("height above") << subject("2.31", "70", "30") << Stop::HeightTooTall << true;
    QTest::newRow("height zero") << subject("0", "70", "30") << Stop::HeightNotPositive << false;
    QTest::newRow("height negative") << subject("-1", "70", "30") << Stop::HeightNotPositive
                                     << false;
    // "0,0" is read with a comma as a decimal mark and is still zero.
    QTest::newRow("height comma zero") << subject("0,0", "70", "30") << Stop::HeightNotPositive
                                       << false;
    QTest::newRow("weight zero") << subject("1.70", "0", "30") << Stop::WeightNotPositive << false;
    QTest::newRow("weight negative") << subject("1.70", "-70", "30") << Stop::WeightNotPositive
                                     << false;
    // An index no body has: a mistyped weight or height, refused before any figure.
    QTest::newRow("2 kg adult") << subject("1.65", "2", "30") << Stop::BodyImplausible << false;
    // BMI 70 / 0.4² = 437.5, far above 200. The case "2 kg adult" gives 2 / 1.65² ≈ 0.73, far
    // below 7.
    QTest::newRow("0.4 m man") << subject("0.4", "70", "30") << Stop::BodyImplausible << false;
    // Both bounds are inclusive: 28 / 2² = 7 completes, while 27.9 / 4 = 6.975 does not.
    QTest::newRow("index 7") << subject("2", "28", "30") << Stop::Completed << true;
    QTest::newRow("index below 7") << subject("2", "27.9", "30") << Stop::BodyImplausible
                                   << false;
    // 50 / 0.5² = 200 completes, while 50.1 / 0.25 = 200.4 does not.
    QTest::newRow("index 200") << subject("0.5", "50", "30") << Stop::Completed << true;
    QTest::newRow("index above 200") << subject("0.5", "50.1", "30") << Stop::BodyImplausible
                                     << false;
    // 400 / 1.65² ≈ 146.9 lies inside the bounds, so even this weight completes.
    QTest::newRow("400 kg man") << subject("1.65", "400", "30") << Stop::Completed << true;
    // 2.4 m is over the height limit, but 1 / 5.76 ≈ 0.17 makes BodyImplausible the stop reported.
    QTest::newRow("too tall and too light") << subject("2.4", "1", "30")
                                            << Stop::BodyImplausible << false;
    // Age 0 completes; a negative age gives AgeNegative, still with circumferences.
    QTest::newRow("age zero") << subject("1.70", "70", "0") << Stop::Completed << true;
    QTest::newRow("age negative") << subject("1.70", "70", "-1") << Stop::AgeNegative << true;
    // With all three bad, the height is reported; with height valid, the weight comes before the
    // age.
    QTest::newRow("height before weight") << subject("0", "0", "-1") << Stop::HeightNotPositive
                                          << false;
    QTest::newRow("weight before age") << subject("1.70", "0", "-1") << Stop::WeightNotPositive
                                       << false;
}
// clang-format on

void TestDeveloped::stops()
{
    QFETCH(SubjectData, input);
    QFETCH(Stop, stop);
    QFETCH(bool, circumferences);
    const DevelopedData data = develop(input, italian());
    QCOMPARE(data.stop, stop);
    QCOMPARE(data.circumferences.has_value(), circumferences);
    // The message is empty exactly when the development completed.
    QCOMPARE(data.message.text.empty(), stop == Stop::Completed);
    if (stop == Stop::NotNumeric)
        QCOMPARE(data.message.text, std::string("I valori inseriti nelle caselle di testo non "
                                                "sono validi: Ripetere l'operazione!"));
    // By these cases, stopsBeforeShowing is true exactly for the stops that leave no
    // circumferences, except NotNumeric.
    QCOMPARE(stopsBeforeShowing(stop), !circumferences && stop != Stop::NotNumeric);
}

// "0,4" gives BMI 437.5, which the message writes with a comma as "437,50" and blames on both the
// weight and the height boxes.
void TestDeveloped::implausibleBodyNamesBothBoxes()
{
    const DevelopedData data = develop(subject("0,4", "70", "30"), italian());
    QCOMPARE(data.message.title, std::string("Attenzione"));
    QCOMPARE(data.message.text,
             std::string("I valori inseriti nelle caselle relative al peso e all'altezza non "
                         "sono attendibili: darebbero un indice di massa corporea di 437,50. "
                         "Ripetere l'operazione!"));
}

// A child's day by LARN 2014's factors, never 0; no energy under 1 year; no
// adult's circumference below 18, the waist's bound from 6.
void TestDeveloped::growingSubjects_data()
{
    QTest::addColumn<SubjectData>("input");
    QTest::addColumn<QString>("energy");
    QTest::addColumn<QString>("hips");
    QTest::addColumn<QString>("waist");
    const auto child = [](const char *height, const char *weight, const char *age, Sex sex,
                          ActivityLevel level) {
        return SubjectData{"", height, weight, age, sex, level, Constitution::Normale};
    };
    // The hips text given to everyone under 18.
    const QString none = "Ideali solo dai 18 anni";
    // From age 6 the waist bound is half the height: 1.25 m gives 62,5 cm. The cases aged 3, 2 and
    // 1 leave the waist empty.
    QTest::newRow("boy 7") << child("1,25", "32", "7", Sex::Maschile, ActivityLevel::Moderata)
                           << " 1944.03 Kcal/giorno" << none
                           << "Vita: meno di 62,5 cm (metà dell'altezza)";
    QTest::newRow("girl 3") << child("0,96", "14", "3", Sex::Femminile, ActivityLevel::Leggera)
                            << " 1099.96 Kcal/giorno" << none << "";
    QTest::newRow("boy 2") << child("0,88", "12,5", "2", Sex::Maschile, ActivityLevel::Pesante)
                           << " 1026.36 Kcal/giorno" << none << "";
    QTest::newRow("girl 9") << child("1,33", "28", "9", Sex::Femminile, ActivityLevel::Pesante)
                            << " 1790.78 Kcal/giorno" << none
                            << "Vita: meno di 66,5 cm (metà dell'altezza)";
    QTest::newRow("girl 1") << child("0,75", "9", "1", Sex::Femminile, ActivityLevel::Moderata)
                            << " 691.18 Kcal/giorno" << none << "";
    // Under 1 year there is no energy figure, so no split either.
    QTest::newRow("infant") << child("0,65", "7", "0", Sex::Maschile, ActivityLevel::Leggera)
                            << "non definito sotto 1 anno" << none << "";
    // At 17 the waist is still half the height, 1.70 / 2 = 85 cm; at 18 the adult figures of 91
    // and 70 cm appear.
    QTest::newRow("17 years") << child("1,70", "60", "17", Sex::Maschile, ActivityLevel::Leggera)
                              << " 2704.96 Kcal/giorno" << none
                              << "Vita: meno di 85 cm (metà dell'altezza)";
    QTest::newRow("18 years") << child("1,70", "60", "18", Sex::Maschile, ActivityLevel::Leggera)
                              << " 2475.35 Kcal/giorno"
                              << " 91 cm"
                              << " 70 cm";
}

// Every child completes. A split is present exactly when an energy figure is, with all three grams
// positive. Ideal circumferences exist only from 18.
void TestDeveloped::growingSubjects()
{
    QFETCH(SubjectData, input);
    QFETCH(QString, energy);
    QFETCH(QString, hips);
    QFETCH(QString, waist);
    const DevelopedData data = develop(input, italian());
    QCOMPARE(data.stop, Stop::Completed);
    QCOMPARE(QString::fromStdString(data.energy.dailyEnergyText), energy);
    QCOMPARE(data.split.has_value(), data.energy.dailyEnergyKcal.has_value());
    if (data.split)
        QVERIFY(data.split->protidi.grams > 0 && data.split->lipidi.grams > 0 &&
                data.split->glucidi.grams > 0);
    QCOMPARE(QString::fromStdString(data.circumferences->hipsText), hips);
    QCOMPARE(QString::fromStdString(data.circumferences->waistText), waist);
    QCOMPARE(data.circumferences->ideal.has_value(), input.ageYears() >= 18);

    // What the archive keeps: nothing for a figure not given, never 0.
    const ShownFigures kept = shownFigures(data);
    // The energy and carbohydrates follow the split; the waist and WHO class follow the adult
    // threshold of 18.
    QCOMPARE(kept.dailyEnergyKcal.has_value(), data.split.has_value());
    QCOMPARE(kept.carbohydratesGrams.has_value(), data.split.has_value());
    QCOMPARE(kept.waistCm.has_value(), input.ageYears() >= 18);
    QCOMPARE(kept.whoClass.empty(), input.ageYears() < 18);
}

// QTEST_APPLESS_MAIN creates no application object; develop needs none.
QTEST_APPLESS_MAIN(TestDeveloped)
#include "tst_developed.moc"
