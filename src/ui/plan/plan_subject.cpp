/*
 * Builds a PlanSubject by running the development on the subject's data, and returns nothing
 * unless the development completes with a daily energy figure and the subject has both a sex and
 * an activity level.
 */
#include "plan_subject.h"

#include "assessment/developed.h"

std::optional<PlanSubject> planSubjectOf(const assessment::SubjectData &subject,
                                         const QDateTime &visitAt)
{
    // The figures do not depend on the separators: the boxes hold points by now.
    const assessment::DevelopedData developed = assessment::develop(subject, {});
    if (developed.stop != assessment::Stop::Completed || !developed.energy.dailyEnergyKcal ||
        !subject.sex || !subject.activityLevel)
        return std::nullopt;
    PlanSubject s;
    s.name = QString::fromStdString(subject.name);
    s.sex = *subject.sex;
    s.ageYears = subject.ageYears();
    s.heightMetres = subject.heightMetres();
    s.weightKg = subject.weightKg();
    s.level = *subject.activityLevel;
    // The plan's requirement is the development's daily energy, read only after the check above
    // has made sure it exists.
    s.energyKcal = *developed.energy.dailyEnergyKcal;
    s.visitAt = visitAt;
    return s;
}
