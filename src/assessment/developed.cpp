/*
 * Checks a subject's typed data in a fixed order and, at the first check that fails, returns
 * whatever it has reached so far, tagged with the Stop and its message. The circumferences are
 * computed before the numeric check, so they can be shown even when a later check stops. When
 * every check passes, the weight, energy and macronutrient results are filled in.
 */
#include "developed.h"

namespace assessment {
namespace {

// Heights above this are refused only after the circumferences have been set.
constexpr double maximumHeightMetres = 2.3;

const Message incomplete{
    "Attenzione!", "Bisogna inserire tutti i valori richiesti e selezionare tutte le opzioni"};
const Message notNumeric{"Errore", "I valori inseriti nelle caselle di testo non sono validi: "
                                   "Ripetere l'operazione!"};

// "Il valore inserito nella casella relativa all'altezza non è attendibile. ..."
Message implausible(const std::string &box)
{
    return {"Attenzione", "Il valore inserito nella casella relativa " + box +
                              " non è attendibile. Ripetere l'operazione!"};
}

Message implausibleBody(double bodyMassIndex, const Separators &separators)
{
    return {"Attenzione", "I valori inseriti nelle caselle relative al peso e all'altezza non "
                          "sono attendibili: darebbero un indice di massa corporea di " +
                              standardFormat(bodyMassIndex, separators) +
                              ". Ripetere l'operazione!"};
}

// The data is taken by value, so anything already filled in before the stop, such as the
// circumferences, is kept.
DevelopedData stopAt(DevelopedData data, Stop stop, const Message &message)
{
    data.stop = stop;
    data.message = message;
    return data;
}

} // namespace

DevelopedData develop(const SubjectData &input, const Separators &separators)
{
    DevelopedData data;
    // A numeric height and age with a weight that is not a number is incomplete too.
    if (input.weightText.empty() || input.heightText.empty() || input.ageText.empty() ||
        !input.sex || !input.activityLevel || !input.constitution ||
        (isNumeric(input.ageText) && isNumeric(input.heightText) && !isNumeric(input.weightText)))
        return stopAt(data, Stop::Incomplete, incomplete);

    SubjectData subject = input;
    subject.heightText = withDecimalPoint(subject.heightText);
    subject.weightText = withDecimalPoint(subject.weightText);
    const bool heightPositive = isNumeric(input.heightText) && subject.heightMetres() > 0;
    const bool allNumeric =
        isNumeric(input.heightText) && isNumeric(input.weightText) && isNumeric(input.ageText);
    // Negations, so that a value that is not a number fails them too.
    if (allNumeric && !heightPositive)
        return stopAt(data, Stop::HeightNotPositive, implausible("all'altezza"));
    if (allNumeric && !(subject.weightKg() > 0))
        return stopAt(data, Stop::WeightNotPositive, implausible("al peso"));
    if (allNumeric) {
        // For example, 70 kg at 1.75 m gives about 22.9 and passes; 70 kg with a height of 17.5
        // gives about 0.23 and is refused. An index that is not a number fails both comparisons
        // and is refused as well.
        const double index = bodyMassIndex(subject.weightKg(), subject.heightMetres());
        if (!(index >= lowestBodyMassIndex && index <= highestBodyMassIndex))
            return stopAt(data, Stop::BodyImplausible, implausibleBody(index, separators));
    }
    // An age that is not a number is refused right after; till then it is an adult's.
    if (heightPositive)
        data.circumferences = circumferencesAt(
            subject.heightMetres(), isNumeric(input.ageText) ? subject.ageYears() : adultFromAge,
            separators);
    if (!allNumeric)
        return stopAt(data, Stop::NotNumeric, notNumeric);

    // The negated comparison also refuses a height that is not a number.
    if (!(subject.heightMetres() <= maximumHeightMetres))
        return stopAt(data, Stop::HeightTooTall, implausible("all'altezza"));
    if (!(subject.ageYears() >= 0))
        return stopAt(data, Stop::AgeNegative, implausible("all'età"));

    // This point is reached only with all three values numeric, the height between 0 and 2.3 m, a
    // plausible index and a non-negative age.
    data.weight = assessWeight(*subject.sex, subject.ageYears(), subject.heightMetres(),
                               subject.weightKg(), subject.weightText, separators);
    data.energy = assessEnergy(*subject.sex, subject.ageYears(), subject.weightKg(),
                               *subject.activityLevel, separators);
    // The split starts from the requirement as written.
    if (data.energy.dailyEnergyKcal)
        data.split = splitMacronutrients(readNumber(data.energy.dailyEnergyText), separators);
    return data;
}

} // namespace assessment
