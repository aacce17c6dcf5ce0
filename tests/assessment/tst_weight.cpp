/*
 * Tests assessWeight's text output and realWeightText's echo of a typed weight. assessment runs
 * each row under both Italian and English separators. It checks the ideal weight, the BMI in both
 * number formats and the program's weight class. whoAdultClass passes an age of 30 and checks the
 * WHO class line beside the program's class. Many rows sit exactly on a band bound to pin which
 * side of it is inclusive.
 */
#include "assessment/weight.h"
#include "locales.h"

#include <QtTest>

using namespace assessment;

// Registers Sex so it can travel as a test-data column.
Q_DECLARE_METATYPE(assessment::Sex)

class TestWeight : public QObject
{
    Q_OBJECT

private slots:
    void assessment_data();
    void assessment();
    void whoAdultClass_data();
    void whoAdultClass();
    void realWeightText_data();
    void realWeightText();
};

// clang-format off
void TestWeight::assessment_data()
{
    QTest::addColumn<Sex>("sex");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("idealWeight");
    QTest::addColumn<QString>("indexItalian");
    QTest::addColumn<QString>("indexEnglish");
    QTest::addColumn<QString>("weightClass");

    const Sex m = Sex::Maschile;
    const Sex f = Sex::Femminile;
    // The ideal weights fit height in cm − 100 − (cm − 150)/4 for men, and /2 for women. At 1.70 m
    // a man gets 70 − 5 = 65. The text keeps a leading space and no padding, as in " 68.75 Kg".
    QTest::newRow("man 1.70 65") << m << 1.70 << 65.0 << " 65 Kg" << "22,49" << "22.49"
                                 << "in Normopeso";
    QTest::newRow("man 1.75") << m << 1.75 << 70.0 << " 68.75 Kg" << "22,86" << "22.86"
                              << "in Normopeso";
    QTest::newRow("man 1.80 80") << m << 1.80 << 80.0 << " 72.5 Kg" << "24,69" << "24.69"
                                 << "in Normopeso";
    QTest::newRow("woman 1.80 80") << f << 1.80 << 80.0 << " 65 Kg" << "24,69" << "24.69"
                                   << "in Sovrappeso";
    QTest::newRow("woman 1.60") << f << 1.60 << 50.0 << " 55 Kg" << "19,53" << "19.53"
                                << "in Normopeso";
    QTest::newRow("woman 1.55") << f << 1.55 << 50.0 << " 52.5 Kg" << "20,81" << "20.81"
                                << "in Normopeso";
    QTest::newRow("man 1.40") << m << 1.40 << 40.0 << " 42.5 Kg" << "20,41" << "20.41"
                              << "in Normopeso";
    QTest::newRow("woman 1.40") << f << 1.40 << 40.0 << " 45 Kg" << "20,41" << "20.41"
                                << "in Normopeso";
    // Lorentz's formula falls to 0 and below: no body weighs that.
    QTest::newRow("very small height") << m << 0.5 << 10.0 << "non definito" << "40,00" << "40.00"
                                       << "Obeso";
    // At 84 cm the formula gives −16 + 16.5 = 0.5 kg, a positive result, so it is shown.
    QTest::newRow("man ideal just above 0") << m << 0.84 << 12.0 << " 0.5 Kg" << "17,01" << "17.01"
                                            << "in Sottopeso";
    // At 50 cm the woman's formula gives −50 + 50 = exactly 0, and zero is treated as undefined
    // too.
    QTest::newRow("woman ideal exactly 0") << f << 0.5 << 10.0 << "non definito" << "40,00"
                                           << "40.00" << "Obeso";
    // An index of 19.5 is underweight for a man but normal for a woman (next row), so the men's
    // normal band starts higher.
    QTest::newRow("man 19.5") << m << 2.0 << 78.0 << " 87.5 Kg" << "19,50" << "19.50"
                              << "in Sottopeso";
    QTest::newRow("woman 19.5") << f << 2.0 << 78.0 << " 75 Kg" << "19,50" << "19.50"
                                << "in Normopeso";
    // On each bound the index belongs to the upper band: for men 20 is normal, 25 overweight and
    // 30 obese; for women 19 is normal and 24 overweight.
    QTest::newRow("man bound 20") << m << 1.50 << 45.0 << " 50 Kg" << "20,00" << "20.00"
                                  << "in Normopeso";
    QTest::newRow("man bound 25") << m << 2.00 << 100.0 << " 87.5 Kg" << "25,00" << "25.00"
                                  << "in Sovrappeso";
    QTest::newRow("man bound 30") << m << 2.00 << 120.0 << " 87.5 Kg" << "30,00" << "30.00"
                                  << "Obeso";
    QTest::newRow("woman bound 19") << f << 2.00 << 76.0 << " 75 Kg" << "19,00" << "19.00"
                                    << "in Normopeso";
    QTest::newRow("woman bound 24") << f << 2.00 << 96.0 << " 75 Kg" << "24,00" << "24.00"
                                    << "in Sovrappeso";
    // 99999 / 0.2² = 2,499,975. Italian groups thousands with "." and uses a decimal comma;
    // English does the reverse.
    QTest::newRow("obese thousands") << m << 0.2 << 99999.0 << "non definito" << "2.499.975,00"
                                     << "2,499,975.00" << "Obeso";
}
// clang-format on

void TestWeight::assessment()
{
    QFETCH(Sex, sex);
    QFETCH(double, height);
    QFETCH(double, weight);
    QFETCH(QString, idealWeight);
    QFETCH(QString, indexItalian);
    QFETCH(QString, indexEnglish);
    QFETCH(QString, weightClass);

    const auto it = assessWeight(sex, height, weight, "", italian());
    const auto en = assessWeight(sex, height, weight, "", english());
    QCOMPARE(QString::fromStdString(it.idealWeightText), idealWeight);
    QCOMPARE(QString::fromStdString(it.bodyMassIndexText), indexItalian);
    QCOMPARE(QString::fromStdString(en.bodyMassIndexText), indexEnglish);
    QCOMPARE(QString::fromStdString(it.weightClassText), weightClass);
    // The ideal-weight text is the same in both locales, always with a decimal point, unlike the
    // BMI text.
    QCOMPARE(en.idealWeightText, it.idealWeightText);
}

// clang-format off
void TestWeight::whoAdultClass_data()
{
    QTest::addColumn<Sex>("sex");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("programClass");
    QTest::addColumn<QString>("line");

    const Sex m = Sex::Maschile;
    const Sex f = Sex::Femminile;
    // Where the program's bounds and WHO's disagree.
    QTest::newRow("woman 24,22") << f << 1.70 << 70.0 << "in Sovrappeso" << "OMS: Normopeso";
    // 63 / 1.80² = 19.44: below the program's 20 for men but above WHO's 18.5.
    QTest::newRow("man 19,44") << m << 1.80 << 63.0 << "in Sottopeso" << "OMS: Normopeso";
    // Each of WHO's bounds, on the index as shown, at 1 m: the weight is the index.
    const QList<std::pair<double, const char *>> bounds = {
        {15.99, "Sottopeso grave"},    {16, "Sottopeso moderato"},
        {16.99, "Sottopeso moderato"}, {17, "Sottopeso lieve"},
        {18.49, "Sottopeso lieve"},    {18.5, "Normopeso"},
        {24.99, "Normopeso"},                     {24.996, "Sovrappeso (pre-obesità)"},
        {25, "Sovrappeso (pre-obesità)"},         {29.99, "Sovrappeso (pre-obesità)"},
        {30, "Obesità di I grado"},               {34.99, "Obesità di I grado"},
        {35, "Obesità di II grado"},              {39.99, "Obesità di II grado"},
        {40, "Obesità di III grado"},
    };
    for (const auto &[index, whoClass] : bounds) {
        const QString line = QString("OMS: ") + whoClass;
        // %g gives tags such as "24.996". The empty program class makes the test skip the
        // program-class check for these rows.
        QTest::addRow("%g", index) << m << 1.0 << index << QString() << line;
    }
    // 117 / 1.65² = 42.97. This row and the 400 kg one show that nothing lies above class III.
    QTest::newRow("man 42,97") << m << 1.65 << 117.0 << "Obeso" << "OMS: Obesità di III grado";
    QTest::newRow("man 400 kg") << m << 1.65 << 400.0 << "Obeso" << "OMS: Obesità di III grado";
}
// clang-format on

void TestWeight::whoAdultClass()
{
    QFETCH(Sex, sex);
    QFETCH(double, height);
    QFETCH(double, weight);
    QFETCH(QString, programClass);
    QFETCH(QString, line);
    // The overload with an age (30 here) also fills the WHO fields.
    const WeightAssessment it = assessWeight(sex, 30, height, weight, "", italian());
    if (!programClass.isEmpty())
        QCOMPARE(QString::fromStdString(it.weightClassText), programClass);
    QCOMPARE(QString::fromStdString(it.classLineText), line);
    // The class line is exactly the "OMS: " prefix followed by the WHO class text.
    QCOMPARE("OMS: " + it.whoClassText, it.classLineText);
}

// clang-format off
void TestWeight::realWeightText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // A whole number is padded to two decimals. A decimal weight is kept as typed, comma included,
    // and is not padded.
    QTest::newRow("whole") << "72" << "72.00 Kg";
    QTest::newRow("point") << "72.5" << "72.5 Kg";
    QTest::newRow("comma kept") << "72,5" << "72,5 Kg";
    QTest::newRow("digits not padded") << "65.25" << "65.25 Kg";
}
// clang-format on

void TestWeight::realWeightText()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(assessment::realWeightText(typed.toStdString())), expected);
}

QTEST_APPLESS_MAIN(TestWeight)
#include "tst_weight.moc"
