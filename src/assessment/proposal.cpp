#include "proposal.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assessment {

namespace {

// What each meal is made of, slot by slot; a slot names the foods it may take,
// and meals that repeat a slot take the next food along, so the day varies.
enum class Slot { Milk, Breakfast, Fruit, Cereal, Protein, Vegetable, Bread, Oil, Yogurt };

struct MealMake
{
    Meal meal;
    std::vector<Slot> slots;
};

const std::vector<MealMake> &mealMakes()
{
    static const std::vector<MealMake> makes = {
        {Meal::Colazione, {Slot::Milk, Slot::Breakfast, Slot::Fruit}},
        {Meal::Spuntino, {Slot::Fruit}},
        {Meal::Pranzo, {Slot::Cereal, Slot::Protein, Slot::Vegetable, Slot::Oil}},
        {Meal::Merenda, {Slot::Yogurt}},
        {Meal::Cena, {Slot::Protein, Slot::Vegetable, Slot::Bread, Slot::Oil, Slot::Fruit}},
    };
    return makes;
}

std::vector<const char *> choicesOf(Slot slot, bool toddler)
{
    switch (slot) {
    case Slot::Milk:
        return {toddler ? "Latte intero" : "Latte parzialmente scremato"};
    case Slot::Breakfast:
        return {"Fette biscottate", "Fiocchi d'avena"};
    case Slot::Fruit:
        return {"Mela", "Arancia", "Pera", "Banana", "Pesca"};
    case Slot::Cereal:
        return {"Pasta di semola", "Riso"};
    case Slot::Protein:
        return {"Lenticchie secche", "Merluzzo", "Petto di pollo", "Uovo"};
    case Slot::Vegetable:
        return {"Zucchine", "Insalata romana", "Carote", "Broccoli"};
    case Slot::Bread:
        return {"Pane"};
    case Slot::Oil:
        return {"Olio extravergine di oliva"};
    case Slot::Yogurt:
        return {"Yogurt bianco intero"};
    }
    return {};
}

bool isFruitOrVegetable(const Food &food)
{
    return food.group == FoodGroup::Frutta || food.group == FoodGroup::Verdura;
}

// Portions move by halves; fruit and vegetables never below a whole portion,
// so that the five a day stand.
constexpr double portionStep = 0.5;
constexpr double mostPortions = 3;

double leastPortions(const Food &food)
{
    return isFruitOrVegetable(food) ? 1 : portionStep;
}

struct Proposed
{
    std::size_t row; // in the rows being made
    double portions;
};

double outside(double value, const Range &range, double margin)
{
    if (range.low && value < *range.low + margin)
        return *range.low + margin - value;
    if (range.high && value > *range.high - margin)
        return value - (*range.high - margin);
    return 0;
}

// How far the rows stand from the targets: the rules first, by far, then each
// meal's share, then portions away from the standard one.
double cost(const std::vector<PlanRow> &rows, const std::vector<Proposed> &proposed,
            const MealPlan &plan, const ReferenceRanges &ranges)
{
    const PlanTotals totals = totalsOf(rows);
    const double energy = totals.day.of(Nutrient::Energy);
    const double target = plan.targets.energyKcal;
    const double rule = 1000;
    double c = 0;
    const double energyOff = std::abs(energy - target) / target;
    c += rule * std::max(0.0, energyOff - proposalEnergyTolerance * 0.6) + 10 * energyOff;
    c += rule * std::max(0.0, plan.targets.proteinGrams() - totals.day.of(Nutrient::Protein)) / 10;
    c += rule * outside(energyPercent(totals.day, Nutrient::Fat), ranges.fatPercent, 1) / 10;
    c += rule *
         outside(energyPercent(totals.day, Nutrient::Carbohydrate), ranges.carbohydratePercent, 1) /
         10;
    // LARN's other ranges, where the day can meet them too.
    c += rule * outside(energyPercent(totals.day, Nutrient::Protein), ranges.proteinPercent, 0.5) /
         100;
    c += rule *
         outside(totals.day.of(Nutrient::Sugars) * 4 * 100 / energy, ranges.sugarsPercent, 1) / 100;
    c +=
        rule *
        outside(totals.day.of(Nutrient::Saturated) * 9 * 100 / energy, ranges.saturatedPercent, 1) /
        100;
    c += rule * outside(totals.day.of(Nutrient::Fibre), ranges.fibreGrams, 0) / 100;
    for (Meal meal : meals) {
        const double wanted = target * plan.shares[static_cast<std::size_t>(meal)] / 100;
        const double made = totals.meals[static_cast<std::size_t>(meal)].of(Nutrient::Energy);
        c += std::abs(made - wanted) / target;
    }
    for (const Proposed &p : proposed)
        c += 0.01 * std::abs(p.portions - 1);
    return c;
}

} // namespace

ProposalCheck checkProposal(const std::vector<PlanRow> &rows, const PlanTargets &targets,
                            const ReferenceRanges &ranges)
{
    const PlanTotals totals = totalsOf(rows);
    const double energy = totals.day.of(Nutrient::Energy);
    ProposalCheck check;
    check.energyWithinTolerance =
        targets.energyKcal > 0 &&
        std::abs(energy - targets.energyKcal) <= proposalEnergyTolerance * targets.energyKcal;
    check.proteinMet = totals.day.of(Nutrient::Protein) >= targets.proteinGrams();
    check.fatWithinRange =
        standingIn(energyPercent(totals.day, Nutrient::Fat), ranges.fatPercent) == Standing::Within;
    check.carbohydrateWithinRange = standingIn(energyPercent(totals.day, Nutrient::Carbohydrate),
                                               ranges.carbohydratePercent) == Standing::Within;
    for (const PlanRow &row : rows)
        if (isFruitOrVegetable(row.food))
            check.fruitAndVegetablePortions += row.grams / row.food.portionGrams;
    return check;
}

std::vector<PlanRow> propose(const MealPlan &plan, const ReferenceRanges &ranges,
                             const std::vector<Food> &offered)
{
    std::vector<PlanRow> rows = plan.rows;
    if (plan.targets.energyKcal <= 0)
        return rows;
    const bool toddler = ranges.fatPercent.low && *ranges.fatPercent.low >= 35;
    auto offeredNamed = [&](const char *name) -> const Food * {
        const auto found = std::find_if(offered.begin(), offered.end(),
                                        [&](const Food &f) { return f.name == name; });
        return found == offered.end() ? nullptr : &*found;
    };
    auto mealMade = [&](Meal meal) {
        return std::any_of(plan.rows.begin(), plan.rows.end(),
                           [&](const PlanRow &r) { return r.meal == meal; });
    };

    std::array<std::size_t, 9> nextChoice{};
    std::vector<Proposed> proposed;
    std::vector<Meal> filled;
    for (const MealMake &make : mealMakes()) {
        if (plan.shares[static_cast<std::size_t>(make.meal)] <= 0 || mealMade(make.meal))
            continue;
        filled.push_back(make.meal);
        for (Slot slot : make.slots) {
            const std::vector<const char *> choices = choicesOf(slot, toddler);
            std::size_t &next = nextChoice[static_cast<std::size_t>(slot)];
            const Food *food = offeredNamed(choices[next % choices.size()]);
            ++next;
            if (!food)
                continue;
            proposed.push_back({rows.size(), 1});
            rows.push_back({make.meal, *food, food->portionGrams});
        }
    }
    if (proposed.empty())
        return rows;

    // Five portions of fruit and vegetables, whatever meals are left out: more
    // fruit where the day has room.
    double fruitAndVegetables = checkProposal(rows, plan.targets, ranges).fruitAndVegetablePortions;
    for (std::size_t i = 0; fruitAndVegetables < proposalFruitAndVegetablePortions; ++i) {
        const std::vector<const char *> fruit = choicesOf(Slot::Fruit, toddler);
        const Food *food =
            offeredNamed(fruit[nextChoice[static_cast<std::size_t>(Slot::Fruit)]++ % fruit.size()]);
        if (!food)
            break;
        proposed.push_back({rows.size(), 1});
        rows.push_back({filled[i % filled.size()], *food, food->portionGrams});
        fruitAndVegetables += 1;
    }

    // Moves of half a portion, the best first, while any lowers the cost.
    double current = cost(rows, proposed, plan, ranges);
    for (;;) {
        double best = current;
        std::size_t bestIndex = proposed.size();
        double bestPortions = 0;
        for (std::size_t i = 0; i < proposed.size(); ++i) {
            Proposed &p = proposed[i];
            PlanRow &row = rows[p.row];
            for (double step : {-portionStep, portionStep}) {
                const double portions = p.portions + step;
                if (portions < leastPortions(row.food) || portions > mostPortions)
                    continue;
                const double was = p.portions;
                p.portions = portions;
                row.grams = portions * row.food.portionGrams;
                const double tried = cost(rows, proposed, plan, ranges);
                p.portions = was;
                row.grams = was * row.food.portionGrams;
                if (tried < best - 1e-12) {
                    best = tried;
                    bestIndex = i;
                    bestPortions = portions;
                }
            }
        }
        if (bestIndex == proposed.size())
            break;
        proposed[bestIndex].portions = bestPortions;
        rows[proposed[bestIndex].row].grams =
            bestPortions * rows[proposed[bestIndex].row].food.portionGrams;
        current = best;
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PlanRow &a, const PlanRow &b) { return a.meal < b.meal; });
    return rows;
}

} // namespace assessment
