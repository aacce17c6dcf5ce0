/*
 * Holds the plan's rows, grouped by meal, as a Qt table. setRows stable-sorts a whole list by
 * meal, addRow inserts a row after the last one of its meal, removeRowAt erases one, and setData
 * changes only a row's grams. Each of them emits planChanged after the model's own change signals,
 * so listeners read rows() already updated. The nutrient columns are not stored: they are computed
 * from the row's nutrients every time a cell is asked for.
 */
#include "plan_table_model.h"

#include "plan_texts.h"

#include <algorithm>

using namespace assessment;

namespace {

// One header per Column value, in the enum's order; the eight entries must stay in step with
// ColumnCount.
const char *const headers[] = {"Pasto",    "Alimento",      "g",      "kcal", "Proteine g",
                               "Grassi g", "Carboidrati g", "Fibra g"};

// Only the nutrient columns reach this, through data's default case; any column not named,
// FibreColumn included, gives Fibre.
constexpr Nutrient nutrientOf(int column)
{
    switch (column) {
    case PlanTableModel::KcalColumn:
        return Nutrient::Energy;
    case PlanTableModel::ProteinColumn:
        return Nutrient::Protein;
    case PlanTableModel::FatColumn:
        return Nutrient::Fat;
    case PlanTableModel::CarbohydrateColumn:
        return Nutrient::Carbohydrate;
    default:
        return Nutrient::Fibre;
    }
}

// Most a row may weigh: more than any meal takes of one food.
constexpr double mostGrams = 5000;

} // namespace

PlanTableModel::PlanTableModel(const QLocale &locale, QObject *parent)
    : QAbstractTableModel(parent), m_locale(locale)
{
}

void PlanTableModel::setRows(std::vector<PlanRow> rows)
{
    // Stable, so foods keep their given order within a meal while the meals are grouped.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PlanRow &a, const PlanRow &b) { return a.meal < b.meal; });
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    emit planChanged();
}

int PlanTableModel::addRow(const PlanRow &row)
{
    // Finds the first row of a later meal; inserting there puts the new row after its meal's last.
    // With meals A, A, B and a new A row, `after` points at index 2, so the row goes in at 2 and B
    // moves to 3.
    const auto after = std::find_if(m_rows.begin(), m_rows.end(),
                                    [&](const PlanRow &kept) { return kept.meal > row.meal; });
    const int at = int(after - m_rows.begin());
    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(after, row);
    endInsertRows();
    emit planChanged();
    return at;
}

void PlanTableModel::removeRowAt(int row)
{
    // An index out of range, such as −1 when nothing is selected, does nothing and emits nothing.
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    emit planChanged();
}

int PlanTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PlanTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PlanTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PlanRow &row = m_rows[std::size_t(index.row())];
    const int column = index.column();
    // The editor gets the stored double, not the rounded text, so editing starts from the exact
    // grams.
    if (role == Qt::EditRole && column == GramsColumn)
        return row.grams;
    // Grams and every nutrient column are right-aligned.
    if (role == Qt::TextAlignmentRole && column >= GramsColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (column) {
    case MealColumn:
        return mealTitle(row.meal);
    case FoodColumn:
        return QString::fromStdString(row.food.name);
    case GramsColumn:
        return gramsText(row.grams, m_locale);
    default: {
        const Nutrients n = row.nutrients();
        const Nutrient nutrient = nutrientOf(column);
        return amountText(n, nutrient, m_locale);
    }
    }
}

QVariant PlanTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < ColumnCount)
        return QString::fromUtf8(headers[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags PlanTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == GramsColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool PlanTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || index.column() != GramsColumn || index.row() >= rowCount())
        return false;
    bool read = false;
    // A string is parsed again with the model's locale even when the plain conversion succeeded,
    // so typed text is read in the user's format, where "1.250" is a group separator and a
    // thousand grams.
    double grams = value.toDouble(&read);
    if (!read || value.userType() == QMetaType::QString)
        grams = m_locale.toDouble(value.toString().trimmed(), &read);
    // The negated test also turns away NaN; zero, negative grams and anything above mostGrams
    // leave the row as it was and return false.
    if (!read || !(grams > 0) || grams > mostGrams)
        return false;
    m_rows[std::size_t(index.row())].grams = grams;
    // Grams through fibre change together, because the nutrients follow the grams; meal and food
    // stay the same.
    emit dataChanged(this->index(index.row(), GramsColumn), this->index(index.row(), FibreColumn));
    emit planChanged();
    return true;
}
