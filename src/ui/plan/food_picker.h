#pragma once

// Finding a food and putting it in a meal: part of its name typed (case and
// accents ignored), or a group chosen; Enter, a double click or "Aggiungi"
// puts the food chosen in the meal chosen, at its standard portion.

#include "assessment/foods.h"
#include "assessment/meal_plan.h"

#include <QGroupBox>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class FoodPicker : public QGroupBox
{
    Q_OBJECT

public:
    explicit FoodPicker(QWidget *parent = nullptr);

    // The foods offered: the program's list, and the practice's own.
    void setFoods(std::vector<assessment::Food> foods);
    const std::vector<assessment::Food> &foods() const;
    void setMeal(assessment::Meal meal);

signals:
    void foodChosen(const assessment::Food &food, assessment::Meal meal);
    // A practice's food made or changed in its window, to be kept; one to remove.
    void practiceFoodEdited(const assessment::Food &food);
    void practiceFoodRemoved(const assessment::Food &food);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search();
    void chooseCurrent();
    const assessment::Food *current() const;
    void editFood(const assessment::Food &food);

    std::unique_ptr<assessment::FoodFinder> m_finder;
    QLineEdit *m_search;
    QComboBox *m_group;
    QListWidget *m_found;
    QComboBox *m_meal;
    QPushButton *m_add;
    QPushButton *m_new;
    QPushButton *m_change;
    QPushButton *m_remove;
};
