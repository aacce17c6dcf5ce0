/*
 * Gives ideal hip, waist and thigh circumferences from the height, but only for adults. Between
 * waistBoundFromAge and adulthood there is just a waist bound of half the height. circumferencesAt
 * chooses by age and fills the captions the window shows.
 */
#include "circumferences.h"

#include "growth_reference.h"

#include <cmath>

namespace assessment {

IdealCircumferences idealCircumferences(double heightMetres)
{
    IdealCircumferences result;
    // 1.14 * 100 is a hair below 114 in binary; whole centimetres are meant.
    result.heightCm = toSignificant15(heightMetres * 100);
    // For example, 1.75 m gives 175 cm: hips floor(93.5) = 93, waist floor(72.5) = 72, thighs
    // floor(58.33) = 58.
    result.hipsCm = std::floor(result.heightCm / 2 + 6);
    result.waistCm = std::floor(result.heightCm / 2 - 15);
    result.thighsCm = std::floor(result.heightCm / 3);
    result.hipsText = signedNumberText(result.hipsCm) + " cm";
    result.waistText = signedNumberText(result.waistCm) + " cm";
    result.thighsText = signedNumberText(result.thighsCm) + " cm";
    return result;
}

ShownCircumferences circumferencesAt(double heightMetres, double ageYears,
                                     const Separators &separators)
{
    ShownCircumferences shown;
    // ideal is set only on this path; below this age the captions become words and thighsText
    // stays empty.
    if (ageYears >= adultFromAge) {
        shown.ideal = idealCircumferences(heightMetres);
        shown.hipsText = shown.ideal->hipsText;
        shown.waistText = shown.ideal->waistText;
        shown.thighsText = shown.ideal->thighsText;
        return shown;
    }
    // The adult rule would give a child of 1.25 m an adult's waist of 47 cm.
    shown.hipsText = "Ideali solo dai 18 anni";
    if (ageYears >= waistBoundFromAge) {
        // For example, 1.25 m gives a bound of 62.5 cm; below waistBoundFromAge both waistBoundCm
        // and waistText stay empty.
        shown.waistBoundCm = toSignificant15(heightMetres * 100) / 2;
        shown.waistText = "Vita: meno di " + localNumberText(*shown.waistBoundCm, separators) +
                          " cm (metà dell'altezza)";
    }
    return shown;
}

} // namespace assessment
