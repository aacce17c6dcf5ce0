#pragma once

// The kept subjects as the archive window lists them: each with the date of
// the last visit, namesakes told apart by their visits and code.

#include "archive/kept.h"
#include "kept_rows_model.h"

#include <QAbstractListModel>
#include <QHash>

class SubjectListModel : public KeptRowsModel<KeptSubject, QAbstractListModel>
{
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole };

    using KeptRowsModel::KeptRowsModel;
    void setSubjects(const QList<KeptSubject> &subjects);
    // The subject with that id, if listed.
    const KeptSubject *subject(qint64 id) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QHash<QString, int> m_bearers; // how many subjects bear each name
};
