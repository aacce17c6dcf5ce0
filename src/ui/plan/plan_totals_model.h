#pragma once

// The plan's totals as tblTotali shows them: each meal and the day, its kcal
// against its share or the target (in words and colour), then its nutrients.

#include "assessment/meal_plan.h"

#include <QAbstractTableModel>
#include <QLocale>

class PlanTotalsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        KcalColumn,
        TargetColumn,
        StandingColumn,
        ProteinColumn,
        FatColumn,
        CarbohydrateColumn,
        FibreColumn,
        SugarsColumn,
        SaturatedColumn,
        ColumnCount
    };
    static constexpr int dayRow = int(assessment::mealCount);

    explicit PlanTotalsModel(const QLocale &locale, QObject *parent = nullptr);

    void setPlan(const assessment::MealPlan &plan, const assessment::PlanTotals &totals);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const assessment::Nutrients &totalOf(int row) const;
    double targetOf(int row) const;
    assessment::Standing standingOf(int row) const;

    QLocale m_locale;
    assessment::MealPlan m_plan;
    assessment::PlanTotals m_totals;
};
