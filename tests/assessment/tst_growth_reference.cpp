/*
 * Checks weight assessment for children against the WHO growth references, and the fallbacks
 * outside them. placement runs assessWeight on worked subjects and checks the reference, table
 * age, z score, centile, class and class line, and that the ideal weight equals the median weight.
 * classBounds turns each class bound back into a weight through lmsAt and valueAtZ, then tests the
 * bound and a hundredth on either side. tableEnds reads the first and last rows of each table and
 * checks that lmsAt finds nothing one step beyond them. The remaining tests cover adults, infants
 * under 2 and a body of a few grams.
 */
#include "assessment/developed.h"
#include "locales.h"

#include <QtTest>

using namespace assessment;

// Lets these enums travel through addColumn and QFETCH.
Q_DECLARE_METATYPE(assessment::Sex)
Q_DECLARE_METATYPE(assessment::GrowthReference)
Q_DECLARE_METATYPE(assessment::WeightClass)

class TestGrowthReference : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void classBounds_data();
    void classBounds();
    void tableEnds_data();
    void tableEnds();
    void outsideTheReference_data();
    void outsideTheReference();
    void medianWeightOfAFewGrams();
};

namespace {

const Sex boy = Sex::Maschile;
const Sex girl = Sex::Femminile;
// In the rows below, WHO 2006 serves ages 2 to 4 and WHO 2007 serves ages 5 to 17.
const GrowthReference who2006 = GrowthReference::Who2006;
const GrowthReference who2007 = GrowthReference::Who2007;

} // namespace

// clang-format off
void TestGrowthReference::placement_data()
{
    QTest::addColumn<Sex>("sex");
    QTest::addColumn<int>("age");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::addColumn<GrowthReference>("reference");
    // For WHO 2007 this is the month of age, and for WHO 2006 it is the day of age: a boy of 3 is
    // 42 months old and uses table age 1278.
    QTest::addColumn<int>("tableAge");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("centile");
    QTest::addColumn<QString>("weightClass");
    QTest::addColumn<QString>("idealWeight");
    QTest::addColumn<QString>("line");

    // WHO's worked examples; a table read a month or a sex off misses their z.
    QTest::newRow("boy 10") << boy << 10 << 1.40 << 38.0 << who2007 << 126 << 1.22 << 88.9
        << "in Sovrappeso" << " 32.69 Kg" << "OMS 2007: z +1,22, 88,9° centile";
    // In the boy 10 row above, the index is 38 / 1.40² ≈ 19.39. The ideal weight of 32.69 kg is
    // the median index times 1.96 m².
    QTest::newRow("girl 6") << girl << 6 << 1.15 << 20.0 << who2007 << 78 << -0.12 << 45.0
        << "in Normopeso" << " 20.26 Kg" << "OMS 2007: z -0,12, 45,0° centile";
    QTest::newRow("girl 15") << girl << 15 << 1.60 << 50.0 << who2007 << 186 << -0.35 << 36.4
        << "in Normopeso" << "" << "OMS 2007: z -0,35, 36,4° centile";
    QTest::newRow("boy 12") << boy << 12 << 1.50 << 60.0 << who2007 << 150 << 2.46 << 99.3
        << "Obeso" << "" << "OMS 2007: z +2,46, 99,3° centile";
    // Beyond ±3 the centile is clamped to 0 or 100 and printed as "< 0,1°" or "> 99,9°".
    QTest::newRow("girl 8, restricted below -3") << girl << 8 << 1.20 << 16.0 << who2007 << 102
        << -3.85 << 0.0 << "in Sottopeso" << "" << "OMS 2007: z -3,85, < 0,1° centile";
    QTest::newRow("boy 3, 2006 by day") << boy << 3 << 0.98 << 15.0 << who2006 << 1278 << 0.14
        << 55.6 << "in Normopeso" << "" << "OMS 2006: z +0,14, 55,6° centile";
    // A z of +1.80 under WHO 2006 is still Normopeso. It falls in the band between +1 and +2 that
    // classBounds marks as at risk.
    QTest::newRow("girl 4, at risk") << girl << 4 << 1.02 << 19.0 << who2006 << 1644 << 1.80
        << 96.4 << "in Normopeso" << "" << "OMS 2006: z +1,80, 96,4° centile";
    QTest::newRow("boy 16, restricted above 3") << boy << 16 << 1.60 << 110.0 << who2007 << 198
        << 4.19 << 100.0 << "Obeso" << "" << "OMS 2007: z +4,19, > 99,9° centile";
}
// clang-format on

void TestGrowthReference::placement()
{
    QFETCH(Sex, sex);
    QFETCH(int, age);
    QFETCH(double, height);
    QFETCH(double, weight);
    QFETCH(GrowthReference, reference);
    QFETCH(int, tableAge);
    QFETCH(double, z);
    QFETCH(double, centile);
    QFETCH(QString, weightClass);
    QFETCH(QString, idealWeight);
    QFETCH(QString, line);

    const WeightAssessment w = assessWeight(sex, age, height, weight, "", italian());
    QVERIFY(w.growth);
    QCOMPARE(w.growth->reference, reference);
    // The age in months is taken at the middle of the year of age, so 10 years gives 126.
    QCOMPARE(w.growth->ageMonths, age * 12 + 6);
    QCOMPARE(w.growth->tableAge, tableAge);
    // QCOMPARE tests doubles almost exactly, so z and centile must come out as the figures the
    // line prints, such as 1.22 and 88.9.
    QCOMPARE(w.growth->z, z);
    QCOMPARE(w.growth->centile, centile);
    QCOMPARE(QString::fromStdString(w.weightClassText), weightClass);
    QCOMPARE(QString::fromStdString(w.classLineText), line);
    QCOMPARE(*w.idealWeightKg, w.growth->medianWeightKg);
    // Rows that leave idealWeight empty skip only this text check; the number is still compared
    // above.
    if (!idealWeight.isEmpty())
        QCOMPARE(QString::fromStdString(w.idealWeightText), idealWeight);
    // The ideal weight is where the index would be the median, z 0.
    QVERIFY(std::abs(zScore(w.growth->lms, *w.idealWeightKg / (height * height))) < 0.01);
}

void TestGrowthReference::classBounds_data()
{
    QTest::addColumn<Sex>("sex");
    QTest::addColumn<int>("age");
    QTest::addColumn<double>("z");
    QTest::addColumn<QString>("weightClass");
    QTest::addColumn<bool>("atRisk");

    // One class bound, which produces three rows at z − 0.01, z and z + 0.01.
    struct Bound
    {
        double z;
        const char *below, *above; // the class at the bound, and just past it
        bool riskBelow, riskAbove;
    };
    // 2 to 4 years, WHO 2006: risk above +1, overweight above +2, obesity above +3.
    const Bound young[] = {{-2, "in Sottopeso", "in Normopeso", false, false},
                           {1, "in Normopeso", "in Normopeso", false, true},
                           {2, "in Normopeso", "in Sovrappeso", true, false},
                           {3, "in Sovrappeso", "Obeso", false, false}};
    // 5 to 17 years, WHO 2007: overweight above +1, obesity above +2.
    const Bound older[] = {{-2, "in Sottopeso", "in Normopeso", false, false},
                           {1, "in Normopeso", "in Sovrappeso", false, false},
                           {2, "in Sovrappeso", "Obeso", false, false}};
    // Ages 2 and 4 are the ends of the WHO 2006 band, and 5 and 17 are the ends of the 2007 band,
    // for each sex.
    for (const Sex sex : {boy, girl}) {
        for (const int age : {2, 4, 5, 17}) {
            const auto add = [&](const Bound &b) {
                const QString tag =
                    QStringLiteral("%1 %2 years, z %3").arg(captionOf(sex)).arg(age).arg(b.z);
                // Sottopeso is below −2; every other class runs up to its bound.
                const bool lower = b.z < 0;
                QTest::newRow(qPrintable(tag + " - 0.01"))
                    << sex << age << b.z - 0.01 << b.below << b.riskBelow;
                // At the bound itself, z −2 already counts as Normopeso with no risk. At age 2, z
                // +2 is still Normopeso at risk, while 2.01 is Sovrappeso.
                QTest::newRow(qPrintable(tag)) << sex << age << b.z << (lower ? b.above : b.below)
                                               << (lower ? false : b.riskBelow);
                QTest::newRow(qPrintable(tag + " + 0.01"))
                    << sex << age << b.z + 0.01 << b.above << b.riskAbove;
            };
            // Under 5 the 2006 bounds apply, including the risk band that the 2007 bounds lack.
            if (age < 5) {
                for (const Bound &b : young)
                    add(b);
            } else {
                for (const Bound &b : older)
                    add(b);
            }
        }
    }
}

void TestGrowthReference::classBounds()
{
    QFETCH(Sex, sex);
    QFETCH(int, age);
    QFETCH(double, z);
    QFETCH(QString, weightClass);
    QFETCH(bool, atRisk);
    // This is dereferenced unchecked, because every age in the rows has a reference.
    const GrowthReference reference = *growthReferenceFor(age);
    const int months = middleOfYearMonths(age);
    const Lms lms = *lmsAt(reference, sex, tableAgeOf(reference, months));
    // Any height works: the weight is the index times 1.44, so assessWeight recomputes exactly the
    // index that valueAtZ gave for the bound.
    const double height = 1.2;
    const double index = valueAtZ(lms, z);
    const WeightAssessment w =
        assessWeight(sex, age, height, index * height * height, "", english());
    // z comes back equal to the bound, so the class is decided on the boundary itself.
    QCOMPARE(w.growth->z, z);
    QCOMPARE(QString::fromStdString(w.weightClassText), weightClass);
    QCOMPARE(w.growth->atRiskOfOverweight, atRisk);
    // A note goes with the class line exactly when the subject is at risk of overweight.
    QCOMPARE(w.classLineNote.empty(), !atRisk);
}

void TestGrowthReference::tableEnds_data()
{
    QTest::addColumn<GrowthReference>("reference");
    QTest::addColumn<Sex>("sex");
    QTest::addColumn<int>("age");
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("s");
    // Day 731 is the first standing row: the lying row of day 730 has L -0.6473.
    QTest::newRow("2006 boys first") << who2006 << boy << 731 << -0.6187 << 16.0189 << 0.07785;
    QTest::newRow("2006 girls first") << who2006 << girl << 731 << -0.5684 << 15.6881 << 0.08454;
    QTest::newRow("2006 boys last") << who2006 << boy << 1826 << -0.6889 << 15.1917 << 0.08699;
    QTest::newRow("2006 girls last") << who2006 << girl << 1826 << -0.5684 << 15.2747 << 0.09789;
    // WHO 2007 rows run from month 61 to month 228.
    QTest::newRow("2007 boys first") << who2007 << boy << 61 << -0.7387 << 15.2641 << 0.08390;
    QTest::newRow("2007 girls first") << who2007 << girl << 61 << -0.8886 << 15.2441 << 0.09692;
    QTest::newRow("2007 boys last") << who2007 << boy << 228 << -0.8419 << 22.1883 << 0.12948;
    QTest::newRow("2007 girls last") << who2007 << girl << 228 << -0.7496 << 21.4269 << 0.14441;
}

void TestGrowthReference::tableEnds()
{
    QFETCH(GrowthReference, reference);
    QFETCH(Sex, sex);
    QFETCH(int, age);
    QFETCH(double, l);
    QFETCH(double, m);
    QFETCH(double, s);
    const std::optional<Lms> lms = lmsAt(reference, sex, age);
    QVERIFY(lms);
    QCOMPARE(lms->l, l);
    QCOMPARE(lms->m, m);
    QCOMPARE(lms->s, s);
    // First rows are probed one step earlier and last rows one step later, and both must fall
    // outside the table. So day 730 is refused even though a lying row exists for it.
    const bool first = age == 731 || age == 61;
    QVERIFY(!lmsAt(reference, sex, first ? age - 1 : age + 1));
}

void TestGrowthReference::outsideTheReference_data()
{
    QTest::addColumn<Sex>("sex");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("idealWeight");
    QTest::addColumn<QString>("weightClass");
    QTest::addColumn<QString>("line");
    // Adults keep Lorentz and the program's bounds, WHO's class below them.
    QTest::newRow("man 18") << boy << "18"
                            << " 65 Kg"
                            << "in Normopeso"
                            << "OMS: Normopeso";
    QTest::newRow("woman 18") << girl << "18"
                              << " 60 Kg"
                              << "in Normopeso"
                              << "OMS: Normopeso";
    // Under 2 there is no ideal weight and no class, whether the age is written as "1" or ".5".
    QTest::newRow("1 year") << boy << "1"
                            << "non definito"
                            << "in età < 2 anni"
                            << "Sotto i 2 anni nessuna classe";
    QTest::newRow("half a year") << girl << ".5"
                                 << "non definito"
                                 << "in età < 2 anni"
                                 << "Sotto i 2 anni nessuna classe";
}

void TestGrowthReference::outsideTheReference()
{
    QFETCH(Sex, sex);
    QFETCH(QString, age);
    QFETCH(QString, idealWeight);
    QFETCH(QString, weightClass);
    QFETCH(QString, line);
    // The age goes in as text, so ".5" must parse as half a year.
    SubjectData subject{
        "", "1.70", "65", age.toStdString(), sex, ActivityLevel::Leggera, Constitution::Normale};
    // develop must run to Stop::Completed for adults and infants alike.
    const DevelopedData data = develop(subject, italian());
    QCOMPARE(data.stop, Stop::Completed);
    // There is no growth placement at 18 or under 2; only ages 2 to 17 use the WHO tables.
    QVERIFY(!data.weight.growth);
    QCOMPARE(QString::fromStdString(data.weight.idealWeightText), idealWeight);
    QCOMPARE(QString::fromStdString(data.weight.weightClassText), weightClass);
    QCOMPARE(QString::fromStdString(data.weight.classLineText), line);
}

// Found by the fuzz target: 8 mm and 8 g at 7 years has an index in bounds,
// and a median weight that rounds to 0 kg, which is never an ideal weight.
void TestGrowthReference::medianWeightOfAFewGrams()
{
    // The index is 0.008 / 0.008² = 125. The median weight is the median index times 0.000064 m²,
    // about a thousandth of a kilogram for medians like the 15 to 22 seen at the table ends. That
    // rounds to 0.00 at the two decimals the ideal weight shows.
    const WeightAssessment w = assessWeight(girl, 7, 0.008, 0.008, "", italian());
    QVERIFY(w.growth);
    QCOMPARE(w.growth->medianWeightKg, 0.0);
    // A zero median gives no ideal weight, and the text falls back to "non definito".
    QVERIFY(!w.idealWeightKg);
    QCOMPARE(QString::fromStdString(w.idealWeightText), QString("non definito"));
    // The class is still given; only the ideal weight drops out.
    QVERIFY(w.weightClass);
}

// Unlike QTEST_APPLESS_MAIN, this creates a QCoreApplication before the slots run.
QTEST_GUILESS_MAIN(TestGrowthReference)
#include "tst_growth_reference.moc"
