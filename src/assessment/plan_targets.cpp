/*
 * Works out where a plan's targets start and what ranges they are read against. startingTargets
 * takes protein per kg from the age band and counts it on a weight that, for adults, is capped at
 * a BMI of 25. It sets fat at a fixed share by age, and carbohydrate is what protein and fat
 * leave. referenceRanges gives the bounds standingIn reads values against, and the fibre bounds
 * scale with the day's energy.
 */
#include "plan_targets.h"

#include <algorithm>

namespace assessment {

namespace {

// LARN 2014's protein PRI, g per kg a day, by the age a band starts at.
struct ProteinBand
{
    double fromAge;
    double boys;
    double girls;
};
// Bands ascending by starting age: the last band the age reaches wins.
constexpr ProteinBand proteinBands[] = {
    {1, 1.00, 1.00},  {4, 0.94, 0.94},  {7, 0.99, 0.99}, {11, 0.97, 0.95},
    {15, 0.93, 0.90}, {18, 0.90, 0.90}, {60, 1.1, 1.1},
};

// Fat from 1 to 3 years: LARN's 35-40 %; from 4 years 20-35 %.
constexpr double toddlerToAge = 4;
constexpr double toddlerFatPercent = 37.5;
constexpr double fatPercentFrom4 = 30;

// Fibre: adults 12.6-16.7 g per 1,000 kcal and at least 25 g; children at least 8.4 g per 1,000.
constexpr double adultFibreLowPer1000 = 12.6;
constexpr double adultFibreHighPer1000 = 16.7;
constexpr double adultFibreFloor = 25;
constexpr double childFibreLowPer1000 = 8.4;

} // namespace

Standing standingIn(double value, const Range &range)
{
    if (range.low && value < *range.low)
        return Standing::Below;
    if (range.high && value > *range.high)
        return Standing::Above;
    return Standing::Within;
}

std::optional<double> proteinReferenceIntake(double ageYears, Sex sex)
{
    std::optional<double> intake;
    for (const ProteinBand &band : proteinBands)
        if (ageYears >= band.fromAge)
            intake = sex == Sex::Maschile ? band.boys : band.girls;
    return intake;
}

double proteinReferenceWeightKg(double ageYears, double heightMetres, double weightKg)
{
    if (ageYears < adultAgeYears)
        return weightKg;
    // At 1.70 m and 90 kg, 25 × 1.70² = 72.25 kg is used.
    return std::min(weightKg, referenceBodyMassIndex * heightMetres * heightMetres);
}

ReferenceRanges referenceRanges(double ageYears, ActivityLevel level, double energyKcal)
{
    ReferenceRanges r;
    const bool adult = ageYears >= adultAgeYears;
    // A child's protein percent stays unbounded on both sides, so it always stands Within.
    if (adult)
        r.proteinPercent = {12, 18};
    r.fatPercent = ageYears < toddlerToAge ? Range{35, 40} : Range{20, 35};
    r.carbohydratePercent = {45, level == ActivityLevel::Pesante ? 65 : 60};
    r.sugarsPercent = {std::nullopt, 15};
    r.saturatedPercent = {std::nullopt, 10};
    const double thousands = energyKcal / 1000;
    // At 2000 kcal an adult's fibre is 25.2 to 33.4 g; at 1500 kcal the floor lifts the low bound
    // to 25 g and the high is 25.05 g.
    if (adult)
        r.fibreGrams = {std::max(adultFibreFloor, adultFibreLowPer1000 * thousands),
                        std::max(adultFibreFloor, adultFibreHighPer1000 * thousands)};
    else
        r.fibreGrams = {childFibreLowPer1000 * thousands, std::nullopt};
    return r;
}

double PlanTargets::carbohydratePercent() const
{
    if (energyKcal <= 0)
        return 0;
    // 65 g of protein on 2000 kcal is 13 %; with fat at 30 %, carbohydrate is 57 %, and it is held
    // at 0 at least.
    const double proteinPercent = proteinGrams() * 4 * 100 / energyKcal;
    return std::max(0.0, 100 - proteinPercent - fatPercent);
}

std::optional<PlanTargets> startingTargets(Sex sex, double ageYears, double heightMetres,
                                           double weightKg, double energyKcal)
{
    const std::optional<double> intake = proteinReferenceIntake(ageYears, sex);
    if (!intake)
        return std::nullopt;
    PlanTargets t;
    t.energyKcal = energyKcal;
    t.proteinGramsPerKg = *intake;
    t.proteinWeightKg = proteinReferenceWeightKg(ageYears, heightMetres, weightKg);
    t.fatPercent = ageYears < toddlerToAge ? toddlerFatPercent : fatPercentFrom4;
    return t;
}

} // namespace assessment
