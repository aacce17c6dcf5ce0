#pragma once

// Whom a plan is for: the development's inputs as numbers, and its requirement.

#include "assessment/subject.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct PlanSubject
{
    QString name;
    assessment::Sex sex = assessment::Sex::Femminile;
    double ageYears = 0;
    double heightMetres = 0;
    double weightKg = 0;
    assessment::ActivityLevel level = assessment::ActivityLevel::Leggera;
    double energyKcal = 0; // the development's requirement
    QDateTime visitAt;
    qint64 assessmentId = 0; // the visit in the archive; 0 before it is kept
};

// From a completed development's inputs; none where it reaches no requirement
// (an infant) or stops.
std::optional<PlanSubject> planSubjectOf(const assessment::SubjectData &subject,
                                         const QDateTime &visitAt);
