/*
 * Turns a completed development into the plain numbers the window shows, and compares two such
 * sets by the text the user would read. shownFigures copies figures from the weight, energy, split
 * and circumference parts of the developed data. It rounds the body mass index and the split's
 * kcal to cents, so an archived set matches what was on screen; figures the development lacks stay
 * empty. changedFigures walks a fixed table of captions and text functions, formats each figure of
 * both sets with the same separators, and keeps only those whose texts differ.
 */
#include "shown_figures.h"

namespace assessment {

ShownFigures shownFigures(const DevelopedData &data)
{
    ShownFigures figures;
    figures.idealWeightKg = data.weight.idealWeightKg;
    figures.bodyMassIndex = roundedToCents(data.weight.bodyMassIndex);
    figures.weightClass = data.weight.weightClassText;
    // Without a growth placement the z and centile stay empty.
    if (data.weight.growth) {
        figures.bmiZ = data.weight.growth->z;
        figures.bmiCentile = data.weight.growth->centile;
    }
    figures.whoClass = data.weight.whoClassText;
    figures.basalMetabolismKcal = data.energy.basalMetabolismKcal;
    figures.activityFactor = data.energy.activityFactor;
    figures.dailyEnergyKcal = data.energy.dailyEnergyKcal;
    // Without a split all six macronutrient figures stay empty, and each reads as "" when
    // compared.
    if (const auto &split = data.split) {
        figures.proteinsKcal = roundedToCents(split->protidi.kcal);
        figures.proteinsGrams = split->protidi.grams;
        figures.fatsKcal = roundedToCents(split->lipidi.kcal);
        figures.fatsGrams = split->lipidi.grams;
        figures.carbohydratesKcal = roundedToCents(split->glucidi.kcal);
        figures.carbohydratesGrams = split->glucidi.grams;
    }
    // Both the circumferences and their ideal part must exist; otherwise hips, waist and thighs
    // stay empty.
    if (data.circumferences && data.circumferences->ideal) {
        const IdealCircumferences &ideal = *data.circumferences->ideal;
        figures.hipsCm = ideal.hipsCm;
        figures.waistCm = ideal.waistCm;
        figures.thighsCm = ideal.thighsCm;
    }
    return figures;
}

namespace {

using FigureText = std::string (*)(const ShownFigures &, const Separators &);

// A figure as the user reads it, to the cent: two figures are the same when
// they read the same.
template <double ShownFigures::*figure>
std::string numberText(const ShownFigures &figures, const Separators &separators)
{
    // Rounding before formatting makes 22.494 and 22.4949 read alike, so they never count as a
    // change.
    return localNumberText(roundedToCents(figures.*figure), separators);
}

template <std::string ShownFigures::*figure>
std::string plainText(const ShownFigures &figures, const Separators &)
{
    // Text figures are compared as they stand, with no rounding and no separators.
    return figures.*figure;
}

// Empty without a value.
template <std::optional<double> ShownFigures::*figure>
std::string optionalText(const ShownFigures &figures, const Separators &separators)
{
    const auto &value = figures.*figure;
    return value ? localNumberText(roundedToCents(*value), separators) : std::string();
}

// In the order the window shows them.
const std::pair<const char *, FigureText> figureTexts[] = {
    {"Fianchi ideali", optionalText<&ShownFigures::hipsCm>},
    {"Vita ideale", optionalText<&ShownFigures::waistCm>},
    {"Cosce ideali", optionalText<&ShownFigures::thighsCm>},
    {"Peso ideale", optionalText<&ShownFigures::idealWeightKg>},
    {"Indice di massa corporea", numberText<&ShownFigures::bodyMassIndex>},
    {"Classe di peso", plainText<&ShownFigures::weightClass>},
    {"Classe OMS", plainText<&ShownFigures::whoClass>},
    {"Punteggio z IMC", optionalText<&ShownFigures::bmiZ>},
    {"Centile IMC", optionalText<&ShownFigures::bmiCentile>},
    {"Metabolismo basale", numberText<&ShownFigures::basalMetabolismKcal>},
    {"Livello di attività fisica", optionalText<&ShownFigures::activityFactor>},
    {"Fabbisogno energetico giornaliero", optionalText<&ShownFigures::dailyEnergyKcal>},
    {"Protidi (Kcal)", optionalText<&ShownFigures::proteinsKcal>},
    {"Protidi (g/giorno)", optionalText<&ShownFigures::proteinsGrams>},
    {"Lipidi (Kcal)", optionalText<&ShownFigures::fatsKcal>},
    {"Lipidi (g/giorno)", optionalText<&ShownFigures::fatsGrams>},
    {"Glucidi (Kcal)", optionalText<&ShownFigures::carbohydratesKcal>},
    {"Glucidi (g/giorno)", optionalText<&ShownFigures::carbohydratesGrams>},
};

} // namespace

std::vector<FigureChange> changedFigures(const ShownFigures &before, const ShownFigures &now,
                                         const Separators &separators)
{
    std::vector<FigureChange> changes;
    // Each figure of both sets is formatted with the same separators, so a difference is one of
    // value and never of separator. The changes come back in the table's order.
    for (const auto &[caption, text] : figureTexts) {
        std::string then = text(before, separators), today = text(now, separators);
        if (then != today)
            changes.push_back({caption, std::move(then), std::move(today)});
    }
    return changes;
}

} // namespace assessment
