#pragma once

// The plan's targets and the day's split into meals: energy, protein in g
// per kg, fat in %, carbohydrate the rest, each beside LARN's range, and
// the five meals' shares, which must make 100 %.

#include "assessment/meal_plan.h"
#include "plan_subject.h"

#include <QGroupBox>
#include <QLocale>
#include <array>

class QDoubleSpinBox;
class QLabel;
class QSpinBox;

class PlanTargetsPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit PlanTargetsPanel(const QLocale &locale, QWidget *parent = nullptr);

    void setPlan(const PlanSubject &subject, const assessment::PlanTargets &targets,
                 const assessment::MealShares &shares);
    assessment::PlanTargets targets() const;
    assessment::MealShares shares() const;
    assessment::ReferenceRanges ranges() const;

signals:
    void changed();

private:
    void showFigures();

    QLocale m_locale;
    PlanSubject m_subject;
    double m_proteinWeightKg = 0;
    QDoubleSpinBox *m_energy;
    QDoubleSpinBox *m_protein;
    QDoubleSpinBox *m_fat;
    QLabel *m_energyNote;
    QLabel *m_proteinNote;
    QLabel *m_fatNote;
    QLabel *m_carbohydrateNote;
    std::array<QSpinBox *, assessment::mealCount> m_shares;
    QLabel *m_sharesTotal;
};
