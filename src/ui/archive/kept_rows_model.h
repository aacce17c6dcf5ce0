#pragma once

// A model of kept rows changed in place by their ids: a row that stays
// keeps its place, so that the views' selection and scroll stay with it.

#include <QAbstractItemModel>
#include <QList>
#include <QSet>
#include <algorithm>

template <typename Row, typename Model>
class KeptRowsModel : public Model
{
public:
    using Model::Model;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    const QList<Row> &rows() const { return m_rows; }

    // The rows become fresh, in fresh's order: those gone removed, new ones
    // inserted where fresh has them, the rest changed where they stand.
    void setRows(const QList<Row> &fresh)
    {
        QSet<qint64> freshIds;
        for (const Row &row : fresh)
            freshIds.insert(row.id);
        QList<qint64> staying;
        for (const Row &row : fresh) {
            if (std::any_of(m_rows.cbegin(), m_rows.cend(),
                            [&row](const Row &kept) { return kept.id == row.id; }))
                staying << row.id;
        }
        QList<qint64> stayingBefore;
        for (const Row &row : std::as_const(m_rows)) {
            if (freshIds.contains(row.id))
                stayingBefore << row.id;
        }
        // Rows that changed places are read anew.
        if (staying != stayingBefore) {
            this->beginResetModel();
            m_rows = fresh;
            this->endResetModel();
            return;
        }
        for (int at = int(m_rows.size()) - 1; at >= 0; --at) {
            if (!freshIds.contains(m_rows.at(at).id)) {
                this->beginRemoveRows(QModelIndex(), at, at);
                m_rows.removeAt(at);
                this->endRemoveRows();
            }
        }
        for (int at = 0; at < fresh.size(); ++at) {
            if (at < m_rows.size() && m_rows.at(at).id == fresh.at(at).id)
                continue;
            this->beginInsertRows(QModelIndex(), at, at);
            m_rows.insert(at, fresh.at(at));
            this->endInsertRows();
        }
        m_rows = fresh;
        const int columns = static_cast<const QAbstractItemModel *>(this)->columnCount();
        if (!m_rows.isEmpty())
            emit this->dataChanged(this->index(0, 0),
                                   this->index(int(m_rows.size()) - 1, columns - 1));
    }

private:
    QList<Row> m_rows;
};
