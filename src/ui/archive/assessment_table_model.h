#pragma once

// A subject's kept assessments as the archive window's table shows them,
// newest first: date, weight, index, class, requirement and who saved it.

#include "archive/kept.h"
#include "kept_rows_model.h"

#include <QAbstractTableModel>

class AssessmentTableModel : public KeptRowsModel<KeptAssessment, QAbstractTableModel>
{
    Q_OBJECT

public:
    using KeptRowsModel::KeptRowsModel;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
};
