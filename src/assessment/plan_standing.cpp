/*
 * Reads a day's totals and a meal's kcal against their targets and LARN's ranges, each through
 * standingIn. Energy is read against a band around its target. Protein in grams has only a floor,
 * and the other nutrients use the ranges passed in.
 */
#include "plan_standing.h"

namespace assessment {

namespace {

Range around(double target, double tolerance)
{
    // A target of 2000 kcal with 0.05 gives 1900 to 2100.
    return {target * (1 - tolerance), target * (1 + tolerance)};
}

double percentOfEnergy(const Nutrients &n, Nutrient nutrient, double kcalPerGram)
{
    const double kcal = n.of(Nutrient::Energy);
    // The caller gives the kcal per gram, since sugars count as carbohydrate at 4 and saturated
    // fat as fat at 9.
    return kcal > 0 ? n.of(nutrient) * kcalPerGram * 100 / kcal : 0;
}

} // namespace

double sugarsPercent(const Nutrients &n)
{
    return percentOfEnergy(n, Nutrient::Sugars, 4);
}

double saturatedPercent(const Nutrients &n)
{
    return percentOfEnergy(n, Nutrient::Saturated, 9);
}

DayStandings standingsOf(const Nutrients &day, const PlanTargets &targets,
                         const ReferenceRanges &ranges)
{
    DayStandings s;
    s.energy = standingIn(day.of(Nutrient::Energy), around(targets.energyKcal, dayEnergyTolerance));
    s.protein = standingIn(day.of(Nutrient::Protein), {targets.proteinGrams(), std::nullopt});
    s.proteinPercent = standingIn(energyPercent(day, Nutrient::Protein), ranges.proteinPercent);
    s.fat = standingIn(energyPercent(day, Nutrient::Fat), ranges.fatPercent);
    s.carbohydrate =
        standingIn(energyPercent(day, Nutrient::Carbohydrate), ranges.carbohydratePercent);
    s.sugars = standingIn(sugarsPercent(day), ranges.sugarsPercent);
    s.saturated = standingIn(saturatedPercent(day), ranges.saturatedPercent);
    s.fibre = standingIn(day.of(Nutrient::Fibre), ranges.fibreGrams);
    return s;
}

double mealTargetKcal(const MealPlan &plan, Meal meal)
{
    // A day of 2000 kcal with pranzo at 40 % asks 800 kcal of it.
    return plan.targets.energyKcal * plan.shares[static_cast<std::size_t>(meal)] / 100;
}

Standing mealStanding(double madeKcal, double targetKcal)
{
    return standingIn(madeKcal, around(targetKcal, mealEnergyTolerance));
}

} // namespace assessment
