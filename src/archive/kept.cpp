#include "kept.h"

#include "version.h"

KeptAssessment keptFrom(const assessment::SubjectData &subject,
                        const assessment::DevelopedData &data, const QDateTime &takenAt)
{
    KeptAssessment kept;
    kept.takenAt = takenAt;
    kept.heightText = QString::fromStdString(subject.heightText);
    kept.weightText = QString::fromStdString(subject.weightText);
    kept.ageText = QString::fromStdString(subject.ageText);
    kept.sex = subject.sex.value_or(assessment::Sex::Maschile);
    kept.activity = subject.activityLevel.value_or(assessment::ActivityLevel::Leggera);
    kept.build = subject.constitution.value_or(assessment::Constitution::Normale);
    kept.figures = assessment::shownFigures(data);
    kept.programVersion = QStringLiteral(NUTRIVO_VERSION);
    return kept;
}

assessment::SubjectData subjectDataOf(const QString &name, const KeptAssessment &kept)
{
    return {name.toStdString(),
            kept.heightText.toStdString(),
            kept.weightText.toStdString(),
            kept.ageText.toStdString(),
            kept.sex,
            kept.activity,
            kept.build};
}

void completeKeptFigures(KeptAssessment &kept)
{
    using namespace assessment;
    ShownFigures &figures = kept.figures;
    const double age = kept.ageYears();
    const bool growing = age < adultFromAge;
    // What an older version kept: an adult without WHO's class; a growing
    // subject with an adult's circumferences, without a place on the growth
    // reference, without LARN's factor from 1 year, or with a requirement of 0
    // below 1 year.
    const bool keptBefore = growing ? figures.hipsCm ||
                                          (age >= growthReferenceFromAge && !figures.bmiZ) ||
                                          (age >= factorFromAge && !figures.activityFactor) ||
                                          (age < factorFromAge && figures.dailyEnergyKcal)
                                    : figures.whoClass.empty();
    if (!keptBefore)
        return;
    if (!growing) {
        // On the index as kept; no body weighs 0 or less; the rest as kept.
        figures.whoClass = whoAdultClassText(whoAdultClassOf(figures.bodyMassIndex));
        if (figures.idealWeightKg && !(*figures.idealWeightKg > 0))
            figures.idealWeightKg.reset();
        return;
    }
    // The same reading of the inputs as a development's; separators play no part.
    const DevelopedData data = develop(subjectDataOf(QString(), kept), Separators());
    // Values this version refuses keep what was kept.
    if (data.stop != Stop::Completed)
        return;
    const ShownFigures today = shownFigures(data);
    // Everything of a growing subject's that an older version could have
    // kept wrong; the rest is the same today.
    figures.idealWeightKg = today.idealWeightKg;
    figures.weightClass = today.weightClass;
    figures.bmiZ = today.bmiZ;
    figures.bmiCentile = today.bmiCentile;
    figures.activityFactor = today.activityFactor;
    figures.dailyEnergyKcal = today.dailyEnergyKcal;
    figures.proteinsKcal = today.proteinsKcal;
    figures.proteinsGrams = today.proteinsGrams;
    figures.fatsKcal = today.fatsKcal;
    figures.fatsGrams = today.fatsGrams;
    figures.carbohydratesKcal = today.carbohydratesKcal;
    figures.carbohydratesGrams = today.carbohydratesGrams;
    figures.hipsCm = today.hipsCm;
    figures.waistCm = today.waistCm;
    figures.thighsCm = today.thighsCm;
}

namespace {

double typedNumber(const QString &text)
{
    return assessment::readNumber(assessment::withDecimalPoint(text.toStdString()));
}

} // namespace

double KeptAssessment::heightMetres() const
{
    return typedNumber(heightText);
}

double KeptAssessment::weightKg() const
{
    return typedNumber(weightText);
}

double KeptAssessment::ageYears() const
{
    return typedNumber(ageText);
}

bool sameName(const QString &a, const QString &b)
{
    return a.simplified().compare(b.simplified(), Qt::CaseInsensitive) == 0;
}
