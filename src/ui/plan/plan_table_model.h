#pragma once

// The plan's rows as tblPiano shows them, one a food, meal by meal: meal,
// food, grams (edited in place), kcal, protein, fat, carbohydrate, fibre.

#include "assessment/meal_plan.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <vector>

class PlanTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        MealColumn,
        FoodColumn,
        GramsColumn,
        KcalColumn,
        ProteinColumn,
        FatColumn,
        CarbohydrateColumn,
        FibreColumn,
        ColumnCount
    };

    explicit PlanTableModel(const QLocale &locale, QObject *parent = nullptr);

    const std::vector<assessment::PlanRow> &rows() const { return m_rows; }
    void setRows(std::vector<assessment::PlanRow> rows);
    // After the last food of its meal; the row it takes.
    int addRow(const assessment::PlanRow &row);
    void removeRowAt(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // Any change of the rows: a food added, removed, or its grams.
    void planChanged();

private:
    QLocale m_locale;
    std::vector<assessment::PlanRow> m_rows;
};
