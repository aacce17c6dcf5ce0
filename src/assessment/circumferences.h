#pragma once

// Ideal hip, waist and thigh circumferences from the height alone: an adult's
// rule. A growing subject has none; from 6 years the waist's bound instead.

#include "numbers.h"

#include <optional>
#include <string>

namespace assessment {

struct IdealCircumferences
{
    double heightCm = 0;
    double hipsCm = 0;
    double waistCm = 0;
    double thighsCm = 0;
    std::string hipsText;   // " 91 cm"
    std::string waistText;  // " 70 cm"
    std::string thighsText; // " 56 cm"
};

IdealCircumferences idealCircumferences(double heightMetres);

// A waist-to-height ratio below 0.5 (Ashwell and Gibson; NICE 2022), from
// this age on.
constexpr double waistBoundFromAge = 6;

// What stands where the window shows the circumferences.
struct ShownCircumferences
{
    std::optional<IdealCircumferences> ideal; // from 18 years
    std::optional<double> waistBoundCm;       // 6 to 17 years: half the height
    // The figures' captions; words for a growing subject: a row in words
    // spans its row, an empty one shows nothing.
    std::string hipsText;   // " 91 cm", "Ideali solo dai 18 anni"
    std::string waistText;  // " 70 cm", "Vita: meno di 62,5 cm (metà dell'altezza)"
    std::string thighsText; // " 56 cm", ""
};

ShownCircumferences circumferencesAt(double heightMetres, double ageYears,
                                     const Separators &separators);

} // namespace assessment
