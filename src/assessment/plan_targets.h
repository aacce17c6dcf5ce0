#pragma once

// A day's targets for a plan, from LARN 2014 (SINU, IV revision): where they
// start for a subject, and the reference ranges each is read against.

#include "subject.h"

#include <optional>

namespace assessment {

// An interval; a side without a bound is nullopt.
struct Range
{
    std::optional<double> low;
    std::optional<double> high;
};

enum class Standing { Below, Within, Above };
Standing standingIn(double value, const Range &range);

// Protein's population reference intake, g per kg a day; none below 1 year.
std::optional<double> proteinReferenceIntake(double ageYears, Sex sex);

// The weight protein is counted on: an adult's above a BMI of 25 is the weight at 25.
constexpr double adultAgeYears = 18;
constexpr double referenceBodyMassIndex = 25;
double proteinReferenceWeightKg(double ageYears, double heightMetres, double weightKg);

// LARN's ranges, in % of the energy but for fibre (g a day).
struct ReferenceRanges
{
    Range proteinPercent; // adults only; children's protein is read in g per kg
    Range fatPercent;
    Range carbohydratePercent;
    Range sugarsPercent;
    Range saturatedPercent;
    Range fibreGrams;
};

ReferenceRanges referenceRanges(double ageYears, ActivityLevel level, double energyKcal);

struct PlanTargets
{
    double energyKcal = 0;
    double proteinGramsPerKg = 0;
    double proteinWeightKg = 0; // the weight the grams per kg are counted on
    double fatPercent = 30;

    double proteinGrams() const { return proteinGramsPerKg * proteinWeightKg; }
    double fatGrams() const { return energyKcal * fatPercent / 100 / 9; }
    // The rest of the energy, after protein and fat.
    double carbohydratePercent() const;
    double carbohydrateGrams() const { return energyKcal * carbohydratePercent() / 100 / 4; }
};

// Where a plan starts for a subject whose requirement is known; none below 1 year.
std::optional<PlanTargets> startingTargets(Sex sex, double ageYears, double heightMetres,
                                           double weightKg, double energyKcal);

} // namespace assessment
