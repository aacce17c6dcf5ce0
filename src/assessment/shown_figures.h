#pragma once

// A completed development's figures as the window shows them, as numbers that
// do not depend on the user's separators: what an archive keeps, and what a
// development of the same inputs on another day is compared with.

#include "developed.h"

#include <optional>
#include <string>
#include <vector>

namespace assessment {

struct ShownFigures
{
    std::optional<double> idealWeightKg; // none below 2 years
    double bodyMassIndex = 0;            // to cents, as shown
    std::string weightClass;             // "in Normopeso"
    // A growing subject's place on the growth reference, as shown; none for
    // an adult or below 2 years.
    std::optional<double> bmiZ;       // to cents
    std::optional<double> bmiCentile; // to tenths
    std::string whoClass;             // WHO's adult class, "Normopeso"; empty below 18
    double basalMetabolismKcal = 0;
    // None below 1 year (before, none below 10), and neither the requirement
    // nor its split.
    std::optional<double> activityFactor;
    std::optional<double> dailyEnergyKcal;
    std::optional<double> proteinsKcal, proteinsGrams;
    std::optional<double> fatsKcal, fatsGrams;
    std::optional<double> carbohydratesKcal, carbohydratesGrams;
    // An adult's ideal circumferences; none below 18.
    std::optional<double> hipsCm, waistCm, thighsCm;
};

// Only for a development that completed.
ShownFigures shownFigures(const DevelopedData &data);

// A figure that is not the same in two sets: its caption, and both values in
// the user's separators ("" for a figure not given).
struct FigureChange
{
    std::string caption; // "Peso ideale"
    std::string before;
    std::string now;
};

// Figures that read the same to the cent are the same.
std::vector<FigureChange> changedFigures(const ShownFigures &before, const ShownFigures &now,
                                         const Separators &separators);

} // namespace assessment
