#include "assessment/meal_plan.h"

#include <QtTest>

using namespace assessment;

class TestMealPlan : public QObject
{
    Q_OBJECT

private slots:
    void totalsWorkedByHand();
    void valuesNotGivenMakeATotalPartial();
    void alternatives();
};

namespace {
const Food &food(const char *name)
{
    const Food *found = listedFoodNamed(name);
    Q_ASSERT(found);
    return *found;
}
} // namespace

// Worked by hand from SR28's figures per 100 g:
// pasta 80 g: 296.8 kcal, 10.432 g protein, 1.208 fat, 59.736 carbohydrate, 2.56 fibre;
// oil 10 g: 88.4 kcal, 10 g fat, 1.3808 saturated;
// apple 150 g: 78 kcal, 0.39 protein, 0.255 fat, 20.715 carbohydrate, 3.6 fibre, 15.585 sugars.
void TestMealPlan::totalsWorkedByHand()
{
    const std::vector<PlanRow> rows = {
        {Meal::Pranzo, food("Pasta di semola"), 80},
        {Meal::Pranzo, food("Olio extravergine di oliva"), 10},
        {Meal::Merenda, food("Mela"), 150},
    };
    const PlanTotals totals = totalsOf(rows);
    const Nutrients &lunch = totals.meals[static_cast<std::size_t>(Meal::Pranzo)];
    QCOMPARE(lunch.of(Nutrient::Energy), 385.2);
    QCOMPARE(lunch.of(Nutrient::Fat), 11.208);
    QCOMPARE(lunch.of(Nutrient::Saturated), 0.2216 + 1.3808);
    QCOMPARE(totals.meals[static_cast<std::size_t>(Meal::Merenda)].of(Nutrient::Sugars), 15.585);
    QCOMPARE(totals.meals[static_cast<std::size_t>(Meal::Cena)].of(Nutrient::Energy), 0.0);
    QCOMPARE(totals.day.of(Nutrient::Energy), 463.2);
    QCOMPARE(totals.day.of(Nutrient::Protein), 10.822);
    QCOMPARE(totals.day.of(Nutrient::Carbohydrate), 80.451);
    QCOMPARE(totals.day.of(Nutrient::Fibre), 6.16);
    QCOMPARE(qRound(energyPercent(totals.day, Nutrient::Fat) * 100),
             qRound(11.463 * 9 * 10000 / 463.2));
}

void TestMealPlan::valuesNotGivenMakeATotalPartial()
{
    // USDA gives no sugars for sheep's milk: counted as none, and said so.
    const std::vector<PlanRow> rows = {{Meal::Colazione, food("Latte di pecora"), 125},
                                       {Meal::Colazione, food("Mela"), 150}};
    const PlanTotals totals = totalsOf(rows);
    QVERIFY(!totals.day.complete(Nutrient::Sugars));
    QCOMPARE(totals.day.of(Nutrient::Sugars), 15.585);
    QVERIFY(totals.day.complete(Nutrient::Energy));
    QVERIFY(!totals.meals[static_cast<std::size_t>(Meal::Colazione)].complete(Nutrient::Sugars));
    QVERIFY(totals.meals[static_cast<std::size_t>(Meal::Cena)].complete(Nutrient::Sugars));
}

void TestMealPlan::alternatives()
{
    // 80 g of pasta, 296.8 kcal: semolina at 360 kcal is 82 g, couscous at 376 is 79 g.
    const std::vector<Alternative> forPasta =
        alternativesTo(food("Pasta di semola"), 80, listedFoods());
    QCOMPARE(forPasta.size(), alternativesShown);
    QCOMPARE(forPasta[0].food->name, std::string("Semola"));
    QCOMPARE(forPasta[0].grams, 82.0);
    QCOMPARE(forPasta[1].food->name, std::string("Couscous"));
    QCOMPARE(forPasta[1].grams, 79.0);
    for (const char *name : {"Petto di pollo", "Mela", "Olio extravergine di oliva", "Pane"}) {
        const Food &original = food(name);
        const double kcal = original.kcalPer100g() * original.portionGrams / 100;
        for (const Alternative &a :
             alternativesTo(original, original.portionGrams, listedFoods())) {
            QCOMPARE(a.food->group, original.group);
            QVERIFY(a.food->name != original.name);
            // The same energy, to the half gram the grams are rounded to.
            QVERIFY2(std::abs(a.grams * a.food->kcalPer100g() / 100 - kcal) <=
                         a.food->kcalPer100g() / 200,
                     a.food->name.c_str());
        }
    }
    QVERIFY(alternativesTo(food("Pane"), 0, listedFoods()).empty());
}

QTEST_APPLESS_MAIN(TestMealPlan)
#include "tst_meal_plan.moc"
