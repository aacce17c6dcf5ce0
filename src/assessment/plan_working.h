#pragma once

// How the diet plan's targets start for a subject, and the rules "Proponi"
// follows: steps of the working, with their sources.

#include "numbers.h"
#include "subject.h"
#include "working.h"

#include <vector>

namespace assessment {

extern const char *const larn2014Intakes;
extern const char *const usdaSr28;

// None below 1 year, where there is no requirement to make meals of.
std::vector<WorkingStep> planWorking(Sex sex, double ageYears, double heightMetres, double weightKg,
                                     double energyKcal, const Separators &separators);

} // namespace assessment
