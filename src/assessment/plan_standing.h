#pragma once

// Where a plan's day and meals stand against their targets and LARN's ranges.

#include "meal_plan.h"
#include "nutrients.h"
#include "plan_targets.h"

namespace assessment {

// The day's energy counts as met within ±5 % of the target; a meal's within ±10 % of its share.
constexpr double dayEnergyTolerance = 0.05;
constexpr double mealEnergyTolerance = 0.10;

struct DayStandings
{
    Standing energy;         // against the target
    Standing protein;        // grams, against the target: Below, or Within from it up
    Standing proteinPercent; // against LARN's range (adults)
    Standing fat;
    Standing carbohydrate;
    Standing sugars;
    Standing saturated;
    Standing fibre;
};

// Shares of the energy that the day's nutrients make, in %.
double sugarsPercent(const Nutrients &n);
double saturatedPercent(const Nutrients &n);

DayStandings standingsOf(const Nutrients &day, const PlanTargets &targets,
                         const ReferenceRanges &ranges);
// The kcal a meal's share asks for, and where the meal's kcal stand.
double mealTargetKcal(const MealPlan &plan, Meal meal);
Standing mealStanding(double madeKcal, double targetKcal);

} // namespace assessment
