/*
 * Shows a subject's kept assessments, held by the KeptRowsModel base, as a six-column table: date,
 * weight, body mass index, class, daily energy and who saved it. Numbers go through standardText
 * for the current locale and align right; text aligns left.
 */
#include "assessment_table_model.h"

#include "assessment/numbers.h"
#include "ui/common/regional.h"

#include <QLocale>

namespace {

// The header texts and the Column enum must stay in the same order, because data picks a field by
// the enum and headerData by position.
const QStringList columns = {"Data", "Peso (Kg)", "IMC", "Classe", "Kcal/giorno", "Salvata da"};
enum Column { Date, Weight, Index, Class, Energy, SavedBy };

template <typename Figure>
QString figure(const Figure &value)
{
    return standardText(value, QLocale());
}

} // namespace

int AssessmentTableModel::columnCount(const QModelIndex &parent) const
{
    // A flat table: only the root has columns.
    return parent.isValid() ? 0 : int(columns.size());
}

QVariant AssessmentTableModel::data(const QModelIndex &index, int role) const
{
    // A stale index past the last row gets no data.
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const KeptAssessment &kept = rows().at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Date:
            return QLocale().toString(kept.takenAt, QLocale::ShortFormat);
        case Weight:
            return figure(kept.weightKg());
        case Index:
            return figure(kept.figures.bodyMassIndex);
        case Class:
            return QString::fromStdString(kept.figures.weightClass);
        case Energy:
            return figure(kept.figures.dailyEnergyKcal);
        // SavedBy falls to the default, so any column past Energy shows who saved the assessment.
        default:
            return kept.savedBy;
        }
    case Qt::TextAlignmentRole: {
        const bool text = column == Date || column == Class || column == SavedBy;
        return int((text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    case Qt::ToolTipRole:
        // A role longer than its column is read whole on pointing at it.
        return column == SavedBy ? QVariant(kept.savedBy) : QVariant();
    default:
        return QVariant();
    }
}

QVariant AssessmentTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columns.size())
        return columns.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
