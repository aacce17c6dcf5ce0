/*
 * Classifies a subject's weight: an adult by the index against fixed bounds for each sex and by
 * WHO's bands, a growing subject by placement on the growth reference. assessWeight computes the
 * index, then branches on age. The adult branch uses Lorentz's ideal weight, weightClassOf and
 * whoAdultClassOf; the other takes the ideal weight and class from placeOnGrowthReference and
 * builds its line with growthLineText. The text helpers turn these into the strings the window and
 * the working show, in the user's separators.
 */
#include "weight.h"

#include <cmath>
#include <iterator>

namespace assessment {
namespace {

constexpr ClassBounds maleBounds{20, 25, 30};
constexpr ClassBounds femaleBounds{19, 24, 30};

// "45,0": one decimal, the user's separator.
std::string oneDecimal(double value, const Separators &separators)
{
    // Rounds the magnitude to tenths first, so the sign is dropped when the value rounds to zero:
    // -0.04 gives 0,0, 45.04 gives 45,0 and 99.96 gives 100,0.
    const long tenths = std::lround(std::abs(value) * 10);
    return std::string(value < 0 && tenths ? "-" : "") + std::to_string(tenths / 10) +
           separators.decimal + std::to_string(tenths % 10);
}

} // namespace

// Past the table's own precision a centile would read as 0 or 100.
std::string centileText(double centile, const Separators &separators)
{
    // The limits sit where oneDecimal would round to 100,0 or 0,0: 99.96 reads "> 99,9° centile"
    // and 0.04 reads "< 0,1° centile".
    if (centile >= 99.95)
        return "> " + oneDecimal(99.9, separators) + "° centile";
    if (centile < 0.05)
        return "< " + oneDecimal(0.1, separators) + "° centile";
    return oneDecimal(centile, separators) + "° centile";
}

const char *const noClassBelowTwoText = "in età < 2 anni";

ClassBounds classBoundsOf(Sex sex)
{
    return sex == Sex::Maschile ? maleBounds : femaleBounds;
}

std::optional<ClassBounds> classBoundsAt(Sex sex, double ageYears)
{
    // An adult's bounds do not depend on age. Otherwise they are the indices at the consensus z
    // limits on the LMS curve for the age; no reference, or no LMS row, gives none.
    if (ageYears >= adultFromAge)
        return classBoundsOf(sex);
    const std::optional<GrowthReference> reference = growthReferenceFor(ageYears);
    if (!reference)
        return std::nullopt;
    const int months = middleOfYearMonths(ageYears);
    const std::optional<Lms> lms = lmsAt(*reference, sex, tableAgeOf(*reference, months));
    if (!lms)
        return std::nullopt;
    const GrowthBounds bounds = growthBoundsOf(*reference);
    return ClassBounds{valueAtZ(*lms, bounds.sottopesoBelow), valueAtZ(*lms, bounds.normopesoUpTo),
                       valueAtZ(*lms, bounds.sovrappesoUpTo)};
}

// Lorentz, with the divisor 4 for males and 2 for females: a male of 180 cm gives 80 − 30 ÷ 4 =
// 72.5 kg, and a female of 165 cm gives 65 − 15 ÷ 2 = 57.5 kg.
double idealWeightKg(Sex sex, double heightMetres)
{
    const double heightCm = heightMetres * 100;
    const double divisor = sex == Sex::Maschile ? 4 : 2;
    return (heightCm - 100) - (heightCm - 150) / divisor;
}

double bodyMassIndex(double weightKg, double heightMetres)
{
    return weightKg / (heightMetres * heightMetres);
}

WeightClass weightClassOf(Sex sex, double bodyMassIndex)
{
    // Each test is strict, so an index equal to a bound goes to the class above: a male at 25 is
    // Sovrappeso, and so is a female at 24.
    const ClassBounds bounds = classBoundsOf(sex);
    if (bodyMassIndex < bounds.normopeso)
        return WeightClass::Sottopeso;
    if (bodyMassIndex < bounds.sovrappeso)
        return WeightClass::Normopeso;
    if (bodyMassIndex < bounds.obeso)
        return WeightClass::Sovrappeso;
    return WeightClass::Obeso;
}

std::string weightClassText(WeightClass weightClass)
{
    switch (weightClass) {
    case WeightClass::Sottopeso:
        return "in Sottopeso";
    case WeightClass::Normopeso:
        return "in Normopeso";
    case WeightClass::Sovrappeso:
        return "in Sovrappeso";
    case WeightClass::Obeso:
        return "Obeso";
    }
    return {};
}

std::string realWeightText(std::string_view weightText)
{
    std::string text(weightText);
    bool hasDecimalMark = false;
    // Accepts a decimal mark of either kind: "72" has none and gets ".00 Kg", while "72,5" keeps
    // its digits as typed and gets " Kg".
    for (const char c : weightText) {
        if (c == '.' || c == ',') {
            text += " Kg";
            hasDecimalMark = true;
        }
    }
    if (!hasDecimalMark)
        text += ".00 Kg";
    return text;
}

namespace {

struct WhoAdultBand
{
    double from;
    const char *text;
};

// WHO, Obesity: preventing and managing the global epidemic (2000), table 2.1.
const WhoAdultBand whoAdultBands[] = {
    {0, "Sottopeso grave"},      {16, "Sottopeso moderato"},       {17, "Sottopeso lieve"},
    {18.5, "Normopeso"},         {25, "Sovrappeso (pre-obesità)"}, {30, "Obesità di I grado"},
    {35, "Obesità di II grado"}, {40, "Obesità di III grado"},
};

// Indexes the band table by the enumerator's value, so the table must list the bands in the
// enumeration's order.
const WhoAdultBand &bandOf(WhoAdultClass whoClass)
{
    return whoAdultBands[static_cast<int>(whoClass)];
}

} // namespace

WhoAdultClass whoAdultClassOf(double bodyMassIndex)
{
    const double shown = roundedToCents(bodyMassIndex);
    int band = 0;
    // Starts from band 0 and keeps the last band whose start the rounded index reaches; since the
    // starts rise, that is the highest such band. 18.5 gives Normal and 17.3 gives MildThinness.
    for (int i = 1; i < int(std::size(whoAdultBands)); ++i) {
        if (shown >= whoAdultBands[i].from)
            band = i;
    }
    return static_cast<WhoAdultClass>(band);
}

std::string whoAdultClassText(WhoAdultClass whoClass)
{
    return bandOf(whoClass).text;
}

double whoAdultClassFrom(WhoAdultClass whoClass)
{
    return bandOf(whoClass).from;
}

WeightAssessment assessWeight(Sex sex, double heightMetres, double weightKg,
                              std::string_view weightText, const Separators &separators)
{
    // Passing adultFromAge as the age forces the adult branch.
    return assessWeight(sex, adultFromAge, heightMetres, weightKg, weightText, separators);
}

WeightAssessment assessWeight(Sex sex, double ageYears, double heightMetres, double weightKg,
                              std::string_view weightText, const Separators &separators)
{
    WeightAssessment result;
    result.bodyMassIndex = bodyMassIndex(weightKg, heightMetres);
    result.bodyMassIndexText = standardFormat(result.bodyMassIndex, separators);
    result.realWeightText = realWeightText(weightText);
    if (ageYears >= adultFromAge) {
        // No body weighs 0 or less.
        if (const double ideal = idealWeightKg(sex, heightMetres); ideal > 0)
            result.idealWeightKg = ideal;
        result.weightClass = weightClassOf(sex, result.bodyMassIndex);
        result.whoClass = whoAdultClassOf(result.bodyMassIndex);
        result.whoClassText = whoAdultClassText(*result.whoClass);
        result.classLineText = "OMS: " + result.whoClassText;
    } else {
        // A failed placement leaves the ideal weight and the class empty; the texts filled after
        // both branches show these as "non definito" and noClassBelowTwoText.
        result.growth = placeOnGrowthReference(sex, ageYears, heightMetres, result.bodyMassIndex);
        if (result.growth) {
            // A few grams round to 0 kg, which no body weighs.
            if (result.growth->medianWeightKg > 0)
                result.idealWeightKg = result.growth->medianWeightKg;
            result.weightClass = result.growth->weightClass;
        }
        result.classLineText = growthLineText(ageYears, result.growth, separators);
        if (result.growth && result.growth->atRiskOfOverweight)
            result.classLineNote = "a rischio di sovrappeso";
        // Set after the risk note, so an implausible z replaces it.
        if (result.growth && std::abs(result.growth->z) > plausibleZ)
            result.classLineNote = "un indice così lontano dalla curva è raro: verificare peso "
                                   "e altezza";
    }
    result.idealWeightText =
        result.idealWeightKg ? signedNumberText(*result.idealWeightKg) + " Kg" : "non definito";
    result.weightClassText =
        result.weightClass ? weightClassText(*result.weightClass) : noClassBelowTwoText;
    return result;
}

const char *growthReferenceName(GrowthReference reference)
{
    return reference == GrowthReference::Who2006 ? "OMS 2006" : "OMS 2007";
}

std::string zScoreText(double z, const Separators &separators)
{
    const std::string text = standardFormat(z, separators);
    // The plus sign is decided on the value to cents, so a z that shows as 0,00 gets none.
    return roundedToCents(z) > 0 ? "+" + text : text;
}

std::string growthLineText(double ageYears, const std::optional<GrowthPlacement> &growth,
                           const Separators &separators)
{
    if (growth) {
        const std::string reference = std::string(growthReferenceName(growth->reference)) + ": z " +
                                      zScoreText(growth->z, separators);
        // Such an index is more likely a wrong measure than a body.
        if (std::abs(growth->z) > plausibleZ)
            return reference + " (da verificare)";
        return reference + ", " + centileText(growth->centile, separators);
    }
    // Without a placement, only a subject below the reference's starting age gets a reason; for
    // any other the line is empty.
    return ageYears < growthReferenceFromAge ? "Sotto i 2 anni nessuna classe" : "";
}

} // namespace assessment
