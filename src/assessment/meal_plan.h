#pragma once

// A day's plan: the meals, the foods in each with their grams, their totals
// and the alternatives a subject may take instead of a food.

#include "foods.h"
#include "nutrients.h"
#include "plan_targets.h"

#include <array>
#include <string>
#include <vector>

namespace assessment {

enum class Meal { Colazione, Spuntino, Pranzo, Merenda, Cena };
constexpr std::size_t mealCount = 5;
constexpr std::array<Meal, mealCount> meals = {Meal::Colazione, Meal::Spuntino, Meal::Pranzo,
                                               Meal::Merenda, Meal::Cena};

// "colazione", "spuntino"...
const char *captionOf(Meal meal);

// Each meal's share of the day's energy, in %: Italian practice's usual day.
using MealShares = std::array<double, mealCount>;
constexpr MealShares usualMealShares = {20, 5, 40, 5, 30};
bool sharesTotal100(const MealShares &shares);

struct PlanRow
{
    Meal meal = Meal::Colazione;
    Food food; // as it was when put in the plan
    double grams = 0;

    Nutrients nutrients() const { return nutrientsOf(food, grams); }
};

struct MealPlan
{
    PlanTargets targets;
    MealShares shares = usualMealShares;
    std::vector<PlanRow> rows; // meal by meal, in the order the dietitian put them
    std::string note;
};

struct PlanTotals
{
    std::array<Nutrients, mealCount> meals;
    Nutrients day;
};

PlanTotals totalsOf(const std::vector<PlanRow> &rows);

// Up to three foods of the same group that give the same energy, nearest in
// their make-up of protein, fat and carbohydrate; grams to the whole gram.
struct Alternative
{
    const Food *food;
    double grams;
};
constexpr std::size_t alternativesShown = 3;
std::vector<Alternative> alternativesTo(const Food &food, double grams,
                                        const std::vector<Food> &offered);

} // namespace assessment
