/*
 * Names the meals, checks that meal shares add to 100, and totals a plan's rows by meal and by
 * day. It also finds alternatives to a food. alternativesTo scales each other food of the same
 * group to the same kcal and drops those outside a fifth to three of their own portions. It ranks
 * the rest by a distance that adds the gap in portions to the gap in make-up.
 */
#include "meal_plan.h"

#include <algorithm>
#include <cmath>

namespace assessment {

namespace {

constexpr std::array<const char *, mealCount> mealCaptions = {"colazione", "spuntino", "pranzo",
                                                              "merenda", "cena"};

// An alternative must be a sensible quantity of itself: between a fifth and
// three times its own portion.
constexpr double fewestPortions = 0.2;
constexpr double mostPortions = 3;
// Weight of one unit of log-portion gap against one percentage point of make-up.
constexpr double portionWeight = 20;

// The shares of energy from protein, fat and carbohydrate of 100 g.
std::array<double, 3> makeUp(const Food &food)
{
    const Nutrients n = nutrientsOf(food, 100);
    return {energyPercent(n, Nutrient::Protein), energyPercent(n, Nutrient::Fat),
            energyPercent(n, Nutrient::Carbohydrate)};
}

} // namespace

const char *captionOf(Meal meal)
{
    return mealCaptions[static_cast<std::size_t>(meal)];
}

bool sharesTotal100(const MealShares &shares)
{
    double total = 0;
    for (double share : shares)
        total += share;
    // A tolerance, since fractional shares summed in floating point may miss 100 by a rounding
    // error.
    return std::abs(total - 100) < 1e-9;
}

PlanTotals totalsOf(const std::vector<PlanRow> &rows)
{
    PlanTotals totals;
    for (const PlanRow &row : rows) {
        const Nutrients n = row.nutrients();
        totals.meals[static_cast<std::size_t>(row.meal)] += n;
        totals.day += n;
    }
    return totals;
}

std::vector<Alternative> alternativesTo(const Food &food, double grams,
                                        const std::vector<Food> &offered)
{
    const double kcal = food.kcalPer100g() * grams / 100;
    // No energy, no equivalent: zero grams or a food of 0 kcal give no alternatives.
    if (kcal <= 0)
        return {};
    const std::array<double, 3> wanted = makeUp(food);
    struct Candidate
    {
        double distance;
        Alternative alternative;
    };
    std::vector<Candidate> candidates;
    for (const Food &other : offered) {
        if (other.group != food.group || other.name == food.name || other.kcalPer100g() <= 0)
            continue;
        // Same kcal in whole grams: 80 g of a food of 350 kcal per 100 g is 280 kcal, so a food of
        // 360 kcal per 100 g takes round(77.8) = 78 g.
        const double otherGrams = std::round(kcal * 100 / other.kcalPer100g());
        if (otherGrams < fewestPortions * other.portionGrams ||
            otherGrams > mostPortions * other.portionGrams)
            continue;
        const std::array<double, 3> shares = makeUp(other);
        // Percentage points of make-up, and portions: 80 g of pasta is a portion,
        // and so is the rice that takes its place.
        double distance = portionWeight * std::abs(std::log(otherGrams / other.portionGrams) -
                                                   std::log(grams / food.portionGrams));
        for (std::size_t i = 0; i < shares.size(); ++i)
            distance += std::abs(shares[i] - wanted[i]);
        // The alternative points into offered, so offered must outlive the result.
        candidates.push_back({distance, {&other, otherGrams}});
    }
    // Stable, so equal distances keep the order of offered.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate &a, const Candidate &b) { return a.distance < b.distance; });
    std::vector<Alternative> chosen;
    for (std::size_t i = 0; i < candidates.size() && i < alternativesShown; ++i)
        chosen.push_back(candidates[i].alternative);
    return chosen;
}

} // namespace assessment
