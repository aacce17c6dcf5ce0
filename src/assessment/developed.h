#pragma once

// One development of a subject's data, as the window shows it: where the
// checks stop it, with the message to show, and every result it reaches.

#include "circumferences.h"
#include "energy.h"
#include "macronutrients.h"
#include "numbers.h"
#include "subject.h"
#include "weight.h"

#include <optional>
#include <string>

namespace assessment {

// Where a development stops, in the order it reaches the checks.
enum class Stop {
    Incomplete,        // before anything is shown: the form goes blank
    HeightNotPositive, // before anything is shown: the refused box is emptied
    WeightNotPositive,
    BodyImplausible, // before anything is shown: the boxes stay, to be mended
    NotNumeric,      // after the circumferences: the form goes blank
    HeightTooTall,   // after the result frames open: the refused box is emptied
    AgeNegative,
    Completed, // no stop: every result is shown
};

// Whether a stop comes before anything of the development is shown.
inline bool stopsBeforeShowing(Stop stop)
{
    return stop < Stop::NotNumeric;
}

// The body mass indices a body can have: beyond them a weight or a height is
// mistyped (the lowest recorded is about 7, the highest about 190).
constexpr double lowestBodyMassIndex = 7;
constexpr double highestBodyMassIndex = 200;

struct Message
{
    std::string title;
    std::string text;
};

struct DevelopedData
{
    Stop stop = Stop::Completed;
    Message message; // shown where the development stops; empty when it completes
    // Shown as soon as the height reads as a number above 0.
    std::optional<ShownCircumferences> circumferences;
    // Filled only when the development completes.
    WeightAssessment weight;
    EnergyAssessment energy;
    std::optional<MacronutrientSplit> split; // none without a requirement
};

// Decimal commas of the height and weight are read as points.
DevelopedData develop(const SubjectData &subject, const Separators &separators);

} // namespace assessment
