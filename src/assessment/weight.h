#pragma once

// Ideal weight, body mass index and weight class: an adult's by the program's
// bounds, a growing subject's by the growth reference.

#include "growth_reference.h"
#include "numbers.h"
#include "subject.h"

#include <optional>
#include <string>
#include <string_view>

namespace assessment {

// An adult's index where each class above Sottopeso begins; a bound belongs to
// the class above it.
struct ClassBounds
{
    double normopeso;
    double sovrappeso;
    double obeso;
};

ClassBounds classBoundsOf(Sex sex);
// The same for a sex and age: an adult's as above, a growing subject's the
// index on the consensus curves at the age; none below 2 years.
std::optional<ClassBounds> classBoundsAt(Sex sex, double ageYears);

// Lorentz's, which falls to 0 and below under 84 cm (men) or 67 cm (women).
double idealWeightKg(Sex sex, double heightMetres);
double bodyMassIndex(double weightKg, double heightMetres);
WeightClass weightClassOf(Sex sex, double bodyMassIndex);
std::string weightClassText(WeightClass weightClass);

// WHO's adult classes of the index, the same for both sexes.
enum class WhoAdultClass {
    SevereThinness,
    ModerateThinness,
    MildThinness,
    Normal,
    PreObese,
    ObeseI,
    ObeseII,
    ObeseIII,
};

// On the index to cents, as it is shown: 24,99 is Normopeso, 25,00 Sovrappeso.
WhoAdultClass whoAdultClassOf(double bodyMassIndex);
// "Sottopeso grave", "Normopeso", "Obesità di III grado".
std::string whoAdultClassText(WhoAdultClass whoClass);
// Where each class begins, in the enumeration's order; the first is 0.
double whoAdultClassFrom(WhoAdultClass whoClass);

// Beyond this z WHO holds a child's index biologically implausible.
constexpr double plausibleZ = 5;

// The typed weight with its unit: "72.00 Kg" for 72, "72.5 Kg" for 72.5.
std::string realWeightText(std::string_view weightText);

// Label20's text below 2 years, where no class is given.
extern const char *const noClassBelowTwoText;

struct WeightAssessment
{
    std::optional<double> idealWeightKg; // none below 2 years, nor 0 or less
    double bodyMassIndex = 0;
    std::optional<WeightClass> weightClass; // none below 2 years
    std::optional<GrowthPlacement> growth;  // from 2 to 17 years
    std::optional<WhoAdultClass> whoClass;  // from 18 years
    std::string idealWeightText;            // " 65 Kg", "non definito"
    std::string bodyMassIndexText;          // "22,49"
    std::string weightClassText;            // "in Normopeso"
    std::string realWeightText;             // "65.00 Kg"
    std::string whoClassText;               // "Normopeso"; empty below 18
    // The line below the class: "OMS: Normopeso" for an adult, "OMS 2007: z
    // +1,22, 88,9° centile" for a growing subject; its note, which the window
    // cannot fit, such as "a rischio di sovrappeso", or empty.
    std::string classLineText;
    std::string classLineNote;
};

// As for an adult.
WeightAssessment assessWeight(Sex sex, double heightMetres, double weightKg,
                              std::string_view weightText, const Separators &separators);
// By the age: a growing subject on the growth reference, an adult as above.
WeightAssessment assessWeight(Sex sex, double ageYears, double heightMetres, double weightKg,
                              std::string_view weightText, const Separators &separators);

// "OMS 2007", "OMS 2006".
const char *growthReferenceName(GrowthReference reference);
// "+1,22", "−0,12" as the window shows a z-score.
std::string zScoreText(double z, const Separators &separators);
// "45,0° centile", "> 99,9° centile".
std::string centileText(double centile, const Separators &separators);
// The line below a growing subject's class: the reference, z and centile, or
// why there is none.
std::string growthLineText(double ageYears, const std::optional<GrowthPlacement> &growth,
                           const Separators &separators);

} // namespace assessment
