/*
 * Shows a table with one row per meal and a last row for the day: each row's kcal, its kcal target
 * and standing, and its nutrient totals. setPlan keeps only the plan's targets and shares together
 * with the totals already computed, then marks every cell changed; the number of rows never
 * changes. A meal's target comes from mealTargetKcal and the shares, and its standing from
 * mealStanding; the day is judged against a band of dayEnergyTolerance on either side of its
 * target.
 */
#include "plan_totals_model.h"

#include "assessment/plan_standing.h"
#include "plan_texts.h"

#include <QBrush>
#include <QColor>

using namespace assessment;

namespace {

// Nine headers in Column order; the target and standing columns come right after kcal.
const char *const headers[] = {"kcal",       "Obiettivo kcal", "Esito",
                               "Proteine g", "Grassi g",       "Carboidrati g",
                               "Fibra g",    "Zuccheri g",     "Grassi saturi g"};

// Any column not named, KcalColumn included, gives Energy; data handles the target and standing
// columns before it gets here.
Nutrient nutrientOf(int column)
{
    switch (column) {
    case PlanTotalsModel::ProteinColumn:
        return Nutrient::Protein;
    case PlanTotalsModel::FatColumn:
        return Nutrient::Fat;
    case PlanTotalsModel::CarbohydrateColumn:
        return Nutrient::Carbohydrate;
    case PlanTotalsModel::FibreColumn:
        return Nutrient::Fibre;
    case PlanTotalsModel::SugarsColumn:
        return Nutrient::Sugars;
    case PlanTotalsModel::SaturatedColumn:
        return Nutrient::Saturated;
    default:
        return Nutrient::Energy;
    }
}

} // namespace

PlanTotalsModel::PlanTotalsModel(const QLocale &locale, QObject *parent)
    : QAbstractTableModel(parent), m_locale(locale)
{
}

void PlanTotalsModel::setPlan(const MealPlan &plan, const PlanTotals &totals)
{
    m_plan.targets = plan.targets;
    m_plan.shares = plan.shares;
    m_totals = totals;
    // The rows are fixed, so marking all cells changed is enough and no reset is needed.
    emit dataChanged(index(0, 0), index(dayRow, ColumnCount - 1));
}

const Nutrients &PlanTotalsModel::totalOf(int row) const
{
    // Rows below dayRow index the meals in the order of `meals`.
    return row == dayRow ? m_totals.day : m_totals.meals[std::size_t(row)];
}

double PlanTotalsModel::targetOf(int row) const
{
    return row == dayRow ? m_plan.targets.energyKcal
                         : mealTargetKcal(m_plan, meals[std::size_t(row)]);
}

Standing PlanTotalsModel::standingOf(int row) const
{
    const double kcal = totalOf(row).of(Nutrient::Energy);
    // The day counts as within from target × (1 − dayEnergyTolerance) to target × (1 +
    // dayEnergyTolerance); each meal follows mealStanding instead.
    if (row == dayRow)
        return standingIn(kcal, {targetOf(row) * (1 - dayEnergyTolerance),
                                 targetOf(row) * (1 + dayEnergyTolerance)});
    return mealStanding(kcal, targetOf(row));
}

int PlanTotalsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : dayRow + 1;
}

int PlanTotalsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PlanTotalsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    // A meal with no kcal target and no kcal, for example a 0 % share and no foods, has nothing to
    // judge: its standing shows a dash with no colour. The day row is never treated this way.
    const bool emptyMeal =
        row != dayRow && targetOf(row) <= 0 && totalOf(row).of(Nutrient::Energy) <= 0;
    // Alignment is answered for every column before the role filter below: the standing's words
    // sit left, the numbers right.
    if (role == Qt::TextAlignmentRole)
        return int((column == StandingColumn ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    // Only the standing column is coloured, in the same colour that standingColour gives its
    // words.
    if (role == Qt::ForegroundRole && column == StandingColumn && !emptyMeal)
        return QBrush(QColor(standingColour(standingOf(row))));
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (column) {
    case TargetColumn:
        return m_locale.toString(targetOf(row), 'f', 0);
    case StandingColumn:
        if (emptyMeal)
            return QStringLiteral("—");
        return energyStandingWords(standingOf(row));
    default:
        return amountText(totalOf(row), nutrientOf(column), m_locale);
    }
}

QVariant PlanTotalsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(headers[section]);
    // The vertical headers name each meal and call the last row "Giornata".
    if (orientation == Qt::Vertical && section >= 0 && section <= dayRow)
        return section == dayRow ? QStringLiteral("Giornata")
                                 : mealTitle(meals[std::size_t(section)]);
    // Sections outside the table give no header.
    return {};
}
