/*
 * Builds the three working steps that explain a plan's starting targets: protein, fat with
 * carbohydrate, and the rules of Proponi. Every number shown is computed from startingTargets, so
 * the steps show the same values the plan starts with. The proposal step is fixed text, and the
 * source strings name where the figures come from.
 */
#include "plan_working.h"

#include "plan_targets.h"

namespace assessment {

// Citations shown to the user beneath a step; this one serves both target steps.
const char *const larn2014Intakes =
    "LARN, IV revisione, SINU 2014: assunzione raccomandata di proteine per età e sesso (PRI, g "
    "per kg di peso al giorno); intervalli di riferimento di lipidi, carboidrati, zuccheri, grassi "
    "saturi e fibra; porzioni standard degli alimenti.";
const char *const usdaSr28 =
    "U.S. Department of Agriculture, Agricultural Research Service, USDA National Nutrient "
    "Database for Standard Reference, Release 28 (2016): composizione per 100 g degli alimenti; "
    "i nomi italiani, i gruppi e le porzioni sono del programma.";

std::vector<WorkingStep> planWorking(Sex sex, double ageYears, double heightMetres, double weightKg,
                                     double energyKcal, const Separators &separators)
{
    // Below 1 year there are no targets, and so no steps.
    const auto targets = startingTargets(sex, ageYears, heightMetres, weightKg, energyKcal);
    if (!targets)
        return {};
    const auto number = [&](double value) { return localNumberText(value, separators); };
    const auto cents = [&](double value) { return number(roundedToCents(value)); };
    // True only when the BMI cap lowered the weight, which proteinReferenceWeightKg does only for
    // adults above a BMI of 25.
    const bool weightAt25 = targets->proteinWeightKg < weightKg;
    std::string weight = number(weightKg) + " kg";
    if (weightAt25)
        weight = cents(targets->proteinWeightKg) + " kg (25 × " + number(heightMetres) + "²)";
    WorkingStep protein{
        "Piano alimentare: proteine",
        cents(targets->proteinGrams()) + " g al giorno",
        "assunzione raccomandata LARN per l'età e il sesso × peso; per l'adulto con un indice di "
        "massa corporea sopra 25, il peso a un indice di 25",
        number(targets->proteinGramsPerKg) + " g/kg × " + weight + " = " +
            cents(targets->proteinGrams()) + " g",
        larn2014Intakes,
        {}};
    // The note is added only with the cap, to say why the real weight is not used.
    if (weightAt25)
        protein.notes.push_back("Sul peso reale le proteine crescerebbero con il grasso corporeo, "
                                "che non ne richiede.");
    WorkingStep fat{"Piano alimentare: grassi e carboidrati",
                    "grassi " + number(targets->fatPercent) + "%, carboidrati " +
                        cents(targets->carbohydratePercent()) + "%",
                    ageYears < 4 ? "grassi al centro dell'intervallo LARN da 1 a 3 anni (35-40%); "
                                   "carboidrati il resto dell'energia"
                                 : "grassi al 30% dell'energia, dentro l'intervallo LARN (20-35%); "
                                   "carboidrati il resto dell'energia",
                    "100 − " + cents(targets->proteinGrams() * 400 / energyKcal) +
                        " (proteine) − " + number(targets->fatPercent) +
                        " (grassi) = " + cents(targets->carbohydratePercent()) + "%",
                    larn2014Intakes,
                    {"I carboidrati vanno dal 45 al 60% dell'energia (65% con un'attività fisica "
                     "pesante); zuccheri sotto il 15%, grassi saturi sotto il 10%."}};
    // Describes in words the rules propose and its cost apply, such as the ±5 % band and the fruit
    // and vegetable portions; a change to those rules needs this text changed too.
    WorkingStep proposal{
        "Piano alimentare: Proponi",
        "i pasti vuoti riempiti",
        "porzioni standard di alimenti comuni, poi mosse di mezza porzione finché la giornata "
        "rispetta le sue regole",
        "energia entro il ±5% dell'obiettivo; proteine almeno l'obiettivo; grassi e carboidrati "
        "negli intervalli LARN; almeno 5 porzioni di frutta e verdura; alimenti diversi da un "
        "pasto all'altro",
        "Regola del programma; composizione: USDA SR28; porzioni: LARN 2014.",
        {"Gli stessi obiettivi danno sempre la stessa proposta; il dietista la modifica a piacere.",
         "La composizione degli alimenti è quella statunitense di USDA: per gli alimenti di base è "
         "vicina a quella delle tabelle italiane."}};
    return {protein, fat, proposal};
}

} // namespace assessment
