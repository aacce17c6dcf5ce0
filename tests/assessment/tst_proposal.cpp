/*
 * Tests propose, which fills a meal plan from the listed foods, against the rules that
 * checkProposal reports. planFor develops a subject with Italian separators, then sets the plan's
 * targets from startingTargets and builds the reference ranges for the same energy. describe turns
 * the rows and their totals into the message printed when an assertion fails. The tests cover
 * subjects across ages and sizes, one worked subject with fixed numbers, repeat runs giving the
 * same result, and a plan whose breakfast is already filled.
 */
#include "assessment/developed.h"
#include "assessment/proposal.h"
#include "locales.h"

#include <QtTest>
#include <map>
#include <set>

using namespace assessment;

Q_DECLARE_METATYPE(assessment::Sex)
Q_DECLARE_METATYPE(assessment::ActivityLevel)

class TestProposal : public QObject
{
    Q_OBJECT

private slots:
    void meetsItsRules_data();
    void meetsItsRules();
    void theWomanOfTheExample();
    void keepsTheMealsAlreadyMade();
};

namespace {

// Holds the plan and the ranges built for one subject, so propose and checkProposal read the same
// energy and targets.
struct Made
{
    MealPlan plan;
    ReferenceRanges ranges;
};

// Height and weight stay as typed text inside the subject. The age is passed to develop as a
// string and to startingTargets and referenceRanges as a number.
Made planFor(Sex sex, int age, const char *height, const char *weight, ActivityLevel level)
{
    const SubjectData subject{
        "Prova", height, weight, std::to_string(age), sex, level, Constitution::Normale};
    const DevelopedData developed = develop(subject, italian());
    Made made;
    // A missing daily energy becomes 0. startingTargets must still return a value for every row
    // here, because its result is dereferenced directly.
    const double energy = developed.energy.dailyEnergyKcal.value_or(0);
    made.plan.targets =
        *startingTargets(sex, age, subject.heightMetres(), subject.weightKg(), energy);
    made.ranges = referenceRanges(age, level, energy);
    return made;
}

// Builds the failure text: the targets against the day's energy, protein and the fat and
// carbohydrate energy shares, then every row as meal caption, food name and grams.
QString describe(const std::vector<PlanRow> &rows, const PlanTargets &targets)
{
    const PlanTotals totals = totalsOf(rows);
    QString text = QString("target %1 kcal, %2 g protein; made %3 kcal, %4 g protein, fat %5 %, "
                           "carbohydrate %6 %:")
                       .arg(targets.energyKcal)
                       .arg(targets.proteinGrams())
                       .arg(totals.day.of(Nutrient::Energy))
                       .arg(totals.day.of(Nutrient::Protein))
                       .arg(energyPercent(totals.day, Nutrient::Fat))
                       .arg(energyPercent(totals.day, Nutrient::Carbohydrate));
    for (const PlanRow &row : rows)
        text += QString(" [%1 %2 %3 g]")
                    .arg(captionOf(row.meal), QString::fromStdString(row.food.name))
                    .arg(row.grams);
    return text;
}

} // namespace

void TestProposal::meetsItsRules_data()
{
    QTest::addColumn<Sex>("sex");
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<ActivityLevel>("level");

    QTest::newRow("boy of 3") << Sex::Maschile << 3 << "0.96"
                              << "14.5" << ActivityLevel::Moderata;
    QTest::newRow("girl of 7") << Sex::Femminile << 7 << "1.22"
                               << "23" << ActivityLevel::Moderata;
    QTest::newRow("boy of 15") << Sex::Maschile << 15 << "1.72"
                               << "60" << ActivityLevel::Pesante;
    QTest::newRow("girl of 15") << Sex::Femminile << 15 << "1.62"
                                << "52" << ActivityLevel::Leggera;
    QTest::newRow("woman") << Sex::Femminile << 32 << "1.60"
                           << "55" << ActivityLevel::Leggera;
    QTest::newRow("man") << Sex::Maschile << 40 << "1.78"
                         << "78" << ActivityLevel::Moderata;
    QTest::newRow("man of 75") << Sex::Maschile << 75 << "1.70"
                               << "72" << ActivityLevel::Leggera;
    // BMI is 107.2 / 1.75² = 35.0, so the proposal is tested well above 25, where protein rests on
    // a lower weight than the actual one.
    QTest::newRow("BMI 35") << Sex::Maschile << 50 << "1.75"
                            << "107.2" << ActivityLevel::Leggera;
}

void TestProposal::meetsItsRules()
{
    QFETCH(Sex, sex);
    QFETCH(int, age);
    QFETCH(QString, height);
    QFETCH(QString, weight);
    QFETCH(ActivityLevel, level);
    const Made made =
        planFor(sex, age, height.toStdString().c_str(), weight.toStdString().c_str(), level);
    const std::vector<PlanRow> rows = propose(made.plan, made.ranges, listedFoods());
    const ProposalCheck check = checkProposal(rows, made.plan.targets, made.ranges);
    const QString said = describe(rows, made.plan.targets);
    QVERIFY2(check.energyWithinTolerance, qPrintable(said));
    QVERIFY2(check.proteinMet, qPrintable(said));
    QVERIFY2(check.fatWithinRange, qPrintable(said));
    QVERIFY2(check.carbohydrateWithinRange, qPrintable(said));
    // The day must reach at least five fruit and vegetable portions, as counted by checkProposal.
    QVERIFY2(check.fruitAndVegetablePortions >= 5, qPrintable(said));
    // Varied: no food but a condiment in two meals.
    std::map<std::string, std::set<Meal>> mealsOf;
    for (const PlanRow &row : rows) {
        // Grassi foods are left out of the map, so the same fat may repeat across meals. Every
        // other food name collects the set of meals it appears in, and each set must hold exactly
        // one meal.
        if (row.food.group != FoodGroup::Grassi)
            mealsOf[row.food.name].insert(row.meal);
        // Every row must carry a positive amount; a zero-gram row fails even if the totals pass.
        QVERIFY2(row.grams > 0, qPrintable(said));
    }
    for (const auto &[name, inMeals] : mealsOf)
        QVERIFY2(inMeals.size() == 1, qPrintable(QString::fromStdString(name) + ": " + said));
}

void TestProposal::theWomanOfTheExample()
{
    const Made made = planFor(Sex::Femminile, 45, "1.65", "72", ActivityLevel::Moderata);
    // The exact energy that develop gives this subject at moderate activity. Any change along the
    // energy chain shows up here first.
    QCOMPARE(made.plan.targets.energyKcal, 2386.86);
    // Protein rests on the weight at BMI 25: 25 × 1.65² = 68.0625 kg, which ×100 rounds to 6806.
    QCOMPARE(qRound(made.plan.targets.proteinWeightKg * 100), 6806);
    const std::vector<PlanRow> rows = propose(made.plan, made.ranges, listedFoods());
    const PlanTotals totals = totalsOf(rows);
    const QString said = describe(rows, made.plan.targets);
    // Energy may be off by 5 %, about ±119.3 kcal, so the day must land between about 2267.5 and
    // 2506.2 kcal.
    QVERIFY2(std::abs(totals.day.of(Nutrient::Energy) - 2386.86) <= 0.05 * 2386.86,
             qPrintable(said));
    QVERIFY2(totals.day.of(Nutrient::Protein) >= 61.25, qPrintable(said));
    const double fat = energyPercent(totals.day, Nutrient::Fat);
    const double carbohydrate = energyPercent(totals.day, Nutrient::Carbohydrate);
    QVERIFY2(fat >= 20 && fat <= 35, qPrintable(said));
    QVERIFY2(carbohydrate >= 45 && carbohydrate <= 60, qPrintable(said));
    std::set<Meal> withFood;
    for (const PlanRow &row : rows)
        withFood.insert(row.meal);
    // The food must be spread over at least four distinct meals.
    QVERIFY(withFood.size() >= 4);
    // The same subject, the same proposal.
    const std::vector<PlanRow> again = propose(made.plan, made.ranges, listedFoods());
    QCOMPARE(again.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        QVERIFY(again[i].food == rows[i].food && again[i].grams == rows[i].grams);
}

void TestProposal::keepsTheMealsAlreadyMade()
{
    Made made = planFor(Sex::Maschile, 40, "1.78", "78", ActivityLevel::Moderata);
    const Food &croissant = *listedFoodNamed("Croissant");
    // A single prefilled row: 100 g of croissant at breakfast.
    made.plan.rows = {{Meal::Colazione, croissant, 100}};
    // The shares add up to 100 with one of them at 0. The loop below expects Spuntino to stay
    // empty, and breakfast to keep only the croissant at its 100 g.
    made.plan.shares = {20, 0, 45, 5, 30};
    const std::vector<PlanRow> rows = propose(made.plan, made.ranges, listedFoods());
    int atBreakfast = 0;
    for (const PlanRow &row : rows) {
        QVERIFY(row.meal != Meal::Spuntino); // a meal of 0 % stays empty
        if (row.meal == Meal::Colazione) {
            ++atBreakfast;
            QCOMPARE(row.food.name, std::string("Croissant"));
            QCOMPARE(row.grams, 100.0);
        }
    }
    QCOMPARE(atBreakfast, 1);
    // The prefilled row counts toward the totals, and every rule must still hold with it in place.
    QVERIFY2(checkProposal(rows, made.plan.targets, made.ranges).allMet(),
             qPrintable(describe(rows, made.plan.targets)));
}

QTEST_APPLESS_MAIN(TestProposal)
#include "tst_proposal.moc"
