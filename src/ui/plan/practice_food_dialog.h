#pragma once

// "Nuovo alimento": a food of the practice's own, as from its label: name,
// group, portion and composition per 100 g; a figure the label does not give
// is left empty. Checked before it is accepted, so that the archive keeps no
// food that no label could print.

#include "assessment/foods.h"

#include <QDialog>
#include <QLocale>
#include <array>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

class PracticeFoodDialog : public QDialog
{
    Q_OBJECT

public:
    // A new food, or food to be changed (its practiceId kept).
    PracticeFoodDialog(const assessment::Food &food, QWidget *parent = nullptr);

    assessment::Food food() const;
    // Why the food as typed cannot be kept; empty when it can.
    QString refusal() const;

    void accept() override;

private:
    QLocale m_locale;
    assessment::Food m_food;
    QLineEdit *m_name;
    QComboBox *m_group;
    QDoubleSpinBox *m_portion;
    std::array<QLineEdit *, assessment::nutrientCount> m_figures;
    QLabel *m_refusal;
};
