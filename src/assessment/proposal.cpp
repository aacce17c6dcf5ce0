/*
 * Fills a plan's empty meals with standard portions of common foods, then tunes their grams by a
 * greedy search. mealMakes gives each meal's slots and choicesOf the foods a slot may take;
 * propose looks each one up in offered by exact name. It adds fruit until the day has its fruit
 * and vegetable portions, then keeps applying the half-portion move that lowers cost the most, and
 * finally sorts the rows by meal. cost weighs LARN's rules far above each meal's share and the
 * pull toward standard portions. checkProposal reports which rules the rows meet, from the same
 * standings the plan shows.
 */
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
    // Meals are filled in this order, so with all five meals empty the fruit goes Mela to
    // colazione, Arancia to spuntino and Pera to cena.
    static const std::vector<MealMake> makes = {
        {Meal::Colazione, {Slot::Milk, Slot::Breakfast, Slot::Fruit}},
        {Meal::Spuntino, {Slot::Fruit}},
        {Meal::Pranzo, {Slot::Cereal, Slot::Protein, Slot::Vegetable, Slot::Oil}},
        {Meal::Merenda, {Slot::Yogurt}},
        {Meal::Cena, {Slot::Protein, Slot::Vegetable, Slot::Bread, Slot::Oil, Slot::Fruit}},
    };
    return makes;
}

// These names must equal the names of foods in offered; a name that matches none is skipped by
// propose.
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

// A fruit or vegetable may not go under one portion, anything else not under half a portion.
double leastPortions(const Food &food)
{
    return isFruitOrVegetable(food) ? 1 : portionStep;
}

struct Proposed
{
    // An index, not a pointer, since rows grows by push_back and a reallocation would leave
    // pointers dangling.
    std::size_t row; // in the rows being made
    double portions;
};

// margin pulls each bound inward: a range of 20 to 35 with margin 1 counts 35.5 as 1.5 outside and
// 34 as 0.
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
    // Weight of a broken rule, so the rules dominate the meal-share and portion terms below.
    const double rule = 1000;
    double c = 0;
    // target is above 0, since propose returns before any cost otherwise. With a target of 2000
    // and 2100 made, energyOff is 0.05; the rule starts at 0.03, so the term is 1000 × 0.02 + 10 ×
    // 0.05 = 20.5.
    const double energyOff = std::abs(energy - target) / target;
    c += rule * std::max(0.0, energyOff - dayEnergyTolerance * 0.6) + 10 * energyOff;
    // Protein counts only a shortfall: 5 g under the target costs 500.
    c += rule * std::max(0.0, plan.targets.proteinGrams() - totals.day.of(Nutrient::Protein)) / 10;
    c += rule * outside(energyPercent(totals.day, Nutrient::Fat), ranges.fatPercent, 1) / 10;
    c += rule *
         outside(energyPercent(totals.day, Nutrient::Carbohydrate), ranges.carbohydratePercent, 1) /
         10;
    // LARN's other ranges, where the day can meet them too.
    c += rule * outside(energyPercent(totals.day, Nutrient::Protein), ranges.proteinPercent, 0.5) /
         100;
    c += rule * outside(sugarsPercent(totals.day), ranges.sugarsPercent, 1) / 100;
    c += rule * outside(saturatedPercent(totals.day), ranges.saturatedPercent, 1) / 100;
    c += rule * outside(totals.day.of(Nutrient::Fibre), ranges.fibreGrams, 0) / 100;
    for (Meal meal : meals) {
        const double wanted = target * plan.shares[static_cast<std::size_t>(meal)] / 100;
        const double made = totals.meals[static_cast<std::size_t>(meal)].of(Nutrient::Energy);
        // A meal 100 kcal off its share of a 2000 kcal day costs 5 × 0.05 = 0.25.
        c += 5 * std::abs(made - wanted) / target;
    }
    for (const Proposed &p : proposed)
        c += 0.01 * std::abs(p.portions - 1);
    return c;
}

} // namespace

ProposalCheck checkProposal(const std::vector<PlanRow> &rows, const PlanTargets &targets,
                            const ReferenceRanges &ranges)
{
    const DayStandings standings = standingsOf(totalsOf(rows).day, targets, ranges);
    ProposalCheck check;
    check.energyWithinTolerance = targets.energyKcal > 0 && standings.energy == Standing::Within;
    check.proteinMet = standings.protein == Standing::Within;
    check.fatWithinRange = standings.fat == Standing::Within;
    check.carbohydrateWithinRange = standings.carbohydrate == Standing::Within;
    for (const PlanRow &row : rows)
        if (isFruitOrVegetable(row.food))
            check.fruitAndVegetablePortions += row.grams / row.food.portionGrams;
    return check;
}

std::vector<PlanRow> propose(const MealPlan &plan, const ReferenceRanges &ranges,
                             const std::vector<Food> &offered)
{
    // Meals that already have rows keep them untouched; only empty meals are filled.
    std::vector<PlanRow> rows = plan.rows;
    if (plan.targets.energyKcal <= 0)
        return rows;
    // referenceRanges sets a fat low of 35 only below 4 years, so this tells a toddler from the
    // ranges alone.
    const bool toddler = ranges.fatPercent.low && *ranges.fatPercent.low >= 35;
    auto offeredNamed = [&](const char *name) -> const Food * {
        const auto found = std::find_if(offered.begin(), offered.end(),
                                        [&](const Food &f) { return f.name == name; });
        return found == offered.end() ? nullptr : &*found;
    };
    // Checks plan.rows, not rows, so the foods added here don't mark a meal as made.
    auto mealMade = [&](Meal meal) {
        return std::any_of(plan.rows.begin(), plan.rows.end(),
                           [&](const PlanRow &r) { return r.meal == meal; });
    };

    // One counter for each Slot, so a slot repeated across meals walks through its list.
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
            // Wraps around the list, and advances even when the food is missing from offered.
            const Food *food = offeredNamed(choices[next % choices.size()]);
            ++next;
            if (!food)
                continue;
            proposed.push_back({rows.size(), 1});
            rows.push_back({make.meal, *food, food->portionGrams});
        }
    }
    // Past this point proposed is not empty, so filled is not empty either, which the modulo in
    // the fruit loop needs.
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
        // Extra fruit goes round the filled meals in turn: with pranzo and cena filled, the first
        // extra fruit goes to pranzo and the next to cena.
        rows.push_back({filled[i % filled.size()], *food, food->portionGrams});
        fruitAndVegetables += 1;
    }

    // Moves of half a portion, one row or two at once (energy taken from one
    // meal to another), the best first, while any lowers the cost.
    auto setPortions = [&](std::size_t i, double portions) {
        proposed[i].portions = portions;
        // Whole grams, as a scale weighs them.
        rows[proposed[i].row].grams =
            std::round(portions * rows[proposed[i].row].food.portionGrams);
    };
    auto allowed = [&](std::size_t i, double portions) {
        return portions >= leastPortions(rows[proposed[i].row].food) && portions <= mostPortions;
    };
    const std::size_t none = proposed.size();
    double current = cost(rows, proposed, plan, ranges);
    for (;;) {
        double best = current;
        std::size_t bestFirst = none, bestSecond = none;
        double firstStep = 0, secondStep = 0;
        auto consider = [&](std::size_t first, double step, std::size_t second) {
            const double tried = cost(rows, proposed, plan, ranges);
            // Only a strict fall counts, so among moves of equal cost the first one tried is kept.
            if (tried < best - 1e-12) {
                best = tried;
                bestFirst = first;
                bestSecond = second;
                firstStep = step;
                secondStep = -step;
            }
        };
        // Each move is tried on rows and undone before the next one, so rows change only when the
        // best move is applied below.
        for (std::size_t i = 0; i < proposed.size(); ++i) {
            for (double step : {-portionStep, portionStep}) {
                const double was = proposed[i].portions;
                if (!allowed(i, was + step))
                    continue;
                setPortions(i, was + step);
                consider(i, step, none);
                for (std::size_t k = 0; k < proposed.size(); ++k) {
                    const double otherWas = proposed[k].portions;
                    // The second row moves opposite to the first, shifting energy between them,
                    // and is skipped if that would take it out of its bounds.
                    if (k == i || !allowed(k, otherWas - step))
                        continue;
                    setPortions(k, otherWas - step);
                    consider(i, step, k);
                    setPortions(k, otherWas);
                }
                setPortions(i, was);
            }
        }
        // Ends when no move lowers the cost; the cost falls with every applied move and portions
        // take finitely many half-step values, so the loop ends.
        if (bestFirst == none)
            break;
        setPortions(bestFirst, proposed[bestFirst].portions + firstStep);
        if (bestSecond != none)
            setPortions(bestSecond, proposed[bestSecond].portions + secondStep);
        current = best;
    }
    // Stable, so within a meal the rows keep the order they were put in, with extra fruit after
    // the slot foods.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PlanRow &a, const PlanRow &b) { return a.meal < b.meal; });
    return rows;
}

} // namespace assessment
