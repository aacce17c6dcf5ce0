/*
 * Checks the nutrition plan's starting targets and its reference ranges with table-driven Qt
 * tests. Each startingTargets row gives a subject and a fixed energy of 2000 kcal. The test reads
 * back protein per kilogram, protein grams and fat share, then checks that carbohydrate fills the
 * energy that protein and fat leave. Each ranges row gives an age, an activity level and an
 * energy. The test compares the protein, fat, carbohydrate and fibre ranges as one string, and
 * checks the sugars and saturated-fat ceilings on every row.
 */
#include "assessment/plan_targets.h"

#include <QtTest>

using namespace assessment;

// Registering the enums lets addColumn and QFETCH carry them as QVariant test data.
Q_DECLARE_METATYPE(assessment::Sex)
Q_DECLARE_METATYPE(assessment::ActivityLevel)

class TestPlanTargets : public QObject
{
    Q_OBJECT

private slots:
    void startingTargets_data();
    void startingTargets();
    void ranges_data();
    void ranges();
};

namespace {
const Sex boy = Sex::Maschile;
const Sex girl = Sex::Femminile;
} // namespace

// clang-format off
void TestPlanTargets::startingTargets_data()
{
    QTest::addColumn<Sex>("sex");
    QTest::addColumn<double>("age");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("perKg");
    QTest::addColumn<double>("proteinGrams");
    QTest::addColumn<double>("fatPercent");

    // LARN's bands at their edges: a band read a year off gives another intake.
    QTest::newRow("1 year") << boy << 1.0 << 0.76 << 10.0 << 1.00 << 10.0 << 37.5;
    QTest::newRow("3 years") << girl << 3.0 << 0.95 << 14.0 << 1.00 << 14.0 << 37.5;
    QTest::newRow("4 years") << girl << 4.0 << 1.02 << 16.0 << 0.94 << 15.04 << 30.0;
    QTest::newRow("10 years") << boy << 10.0 << 1.40 << 32.0 << 0.99 << 31.68 << 30.0;
    QTest::newRow("boy 11") << boy << 11.0 << 1.45 << 36.0 << 0.97 << 34.92 << 30.0;
    QTest::newRow("girl 11") << girl << 11.0 << 1.45 << 36.0 << 0.95 << 34.2 << 30.0;
    QTest::newRow("boy 17") << boy << 17.0 << 1.76 << 64.0 << 0.93 << 59.52 << 30.0;
    QTest::newRow("girl 17") << girl << 17.0 << 1.64 << 54.0 << 0.90 << 48.6 << 30.0;
    // A heavy teenager's protein stays on the weight: the bound of 25 is an adult's.
    QTest::newRow("girl 16, BMI 30") << girl << 16.0 << 1.60 << 76.8 << 0.90 << 69.12 << 30.0;
    // BMI is 75 / 3.24 ≈ 23.1, under 25, so protein rests on the actual weight: 0.9 × 75 = 67.5 g.
    QTest::newRow("adult, BMI 25 or under") << boy << 30.0 << 1.80 << 75.0 << 0.90 << 67.5 << 30.0;
    // 0.9 g on 68.06 kg, her weight at a BMI of 25.
    QTest::newRow("woman 45, BMI 26.4") << girl << 45.0 << 1.65 << 72.0 << 0.90 << 61.25625 << 30.0;
    QTest::newRow("59 years") << boy << 59.0 << 1.70 << 70.0 << 0.90 << 63.0 << 30.0;
    // Together with the 59-year row this pins the band edge: at 60 the rate goes from 0.9 to 1.1
    // g/kg, so 1.1 × 70 = 77 g.
    QTest::newRow("60 years") << boy << 60.0 << 1.70 << 70.0 << 1.1 << 77.0 << 30.0;
}
// clang-format on

void TestPlanTargets::startingTargets()
{
    QFETCH(Sex, sex);
    QFETCH(double, age);
    QFETCH(double, height);
    QFETCH(double, weight);
    QFETCH(double, perKg);
    QFETCH(double, proteinGrams);
    QFETCH(double, fatPercent);
    const std::optional<PlanTargets> t =
        assessment::startingTargets(sex, age, height, weight, 2000);
    QVERIFY(t);
    QCOMPARE(t->energyKcal, 2000.0);
    QCOMPARE(t->proteinGramsPerKg, perKg);
    // Both sides are scaled by 1000 and rounded, so grams match to three decimals and floating
    // error below that is ignored.
    QCOMPARE(qRound(t->proteinGrams() * 1000), qRound(proteinGrams * 1000));
    QCOMPARE(t->fatPercent, fatPercent);
    // Carbohydrate is the rest: the three shares make the whole energy.
    const double proteinPercent = t->proteinGrams() * 4 * 100 / 2000;
    // Protein's share comes from its grams at 4 kcal/g, for example 67.5 g → 270 kcal → 13.5 % of
    // 2000. The sum is scaled by 1000 before rounding, so it must be 100 within 0.0005.
    QCOMPARE(qRound((proteinPercent + t->fatPercent + t->carbohydratePercent()) * 1000), 100000);
    // The same balance is checked in grams, with 9 kcal/g for fat and 4 for carbohydrate and
    // protein, to the nearest kcal.
    QCOMPARE(qRound(t->fatGrams() * 9 + t->carbohydrateGrams() * 4 + t->proteinGrams() * 4), 2000);
}

void TestPlanTargets::ranges_data()
{
    QTest::addColumn<double>("age");
    QTest::addColumn<ActivityLevel>("level");
    QTest::addColumn<double>("energy");
    QTest::addColumn<QString>("expected"); // protein %, fat %, carbohydrate %, fibre g

    // A toddler gets no protein range ("-:-") and only a fibre floor. The floor grows with energy:
    // 8.4 g at 1000 kcal here and 12.6 g at 1500 kcal in the next row.
    QTest::newRow("toddler") << 2.0 << ActivityLevel::Leggera << 1000.0 << "-:- 35:40 45:60 8.4:-";
    QTest::newRow("child of 4") << 4.0 << ActivityLevel::Moderata << 1500.0
                                << "-:- 20:35 45:60 12.6:-";
    // At 1700 kcal the fibre floor stays at 25 g while the ceiling scales with energy: 28.39 here
    // and 50.1 at 3000 kcal, both about 16.7 g per 1000 kcal.
    QTest::newRow("adult, fibre floor")
        << 40.0 << ActivityLevel::Leggera << 1700.0 << "12:18 20:35 45:60 25:28.39";
    QTest::newRow("adult, high activity")
        << 30.0 << ActivityLevel::Pesante << 3000.0 << "12:18 20:35 45:65 37.8:50.1";
}

void TestPlanTargets::ranges()
{
    QFETCH(double, age);
    QFETCH(ActivityLevel, level);
    QFETCH(double, energy);
    QFETCH(QString, expected);
    const ReferenceRanges r = referenceRanges(age, level, energy);
    auto text = [](const Range &range) {
        auto side = [](const std::optional<double> &v) {
            // Each bound is rounded to two decimals, and an absent bound shows "-".
            // QString::number drops trailing zeros, so 25.00 reads "25".
            return v ? QString::number(std::round(*v * 100) / 100) : QString("-");
        };
        return side(range.low) + ":" + side(range.high);
    };
    QCOMPARE(QStringList({text(r.proteinPercent), text(r.fatPercent), text(r.carbohydratePercent),
                          text(r.fibreGrams)})
                 .join(' '),
             expected);
    QCOMPARE(r.sugarsPercent.high, std::optional<double>(15));
    QCOMPARE(r.saturatedPercent.high, std::optional<double>(10));
    // The ceiling of 10 is inclusive: exactly 10 is within, and 10.01 is above.
    QCOMPARE(standingIn(10, r.saturatedPercent), Standing::Within);
    QCOMPARE(standingIn(10.01, r.saturatedPercent), Standing::Above);
}

QTEST_APPLESS_MAIN(TestPlanTargets)
#include "tst_plan_targets.moc"
