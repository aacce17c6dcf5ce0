#pragma once

// "Piano alimentare": the day's requirement made into meals and foods, for
// the development on screen or a kept visit; its totals against the targets
// and LARN's ranges, "Proponi", alternatives, and the page for the subject.

#include "assessment/meal_plan.h"
#include "plan_subject.h"

#include <QLocale>
#include <QWidget>
#include <functional>
#include <optional>

class FoodPicker;
class PlanTableModel;
class PlanTargetsPanel;
class PlanTotalsModel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class frmPiano : public QWidget
{
    Q_OBJECT

public:
    explicit frmPiano(QWidget *parent = nullptr);

    // A new plan for the subject, its targets from LARN; or the plan kept.
    void openPlan(const PlanSubject &subject,
                  const std::optional<assessment::MealPlan> &kept = std::nullopt);
    const std::optional<PlanSubject> &subject() const { return m_subject; }
    assessment::MealPlan plan() const;
    // The foods offered: the program's list and the practice's own.
    void setFoods(std::vector<assessment::Food> foods);
    // The plan now stands in the archive with the visit assessmentId.
    void keptWith(qint64 assessmentId);

signals:
    // "Salva nell'archivio": the plan on screen, with its visit.
    void keepWanted(const PlanSubject &subject, const assessment::MealPlan &plan);
    // A practice's food to keep (new or changed), or to remove.
    void practiceFoodEdited(const assessment::Food &food);
    void practiceFoodRemoved(const assessment::Food &food);
    // A kept visit's page is printed or saved only once the archive has logged
    // it: print, once it is.
    void printWanted(const PlanSubject &subject, const std::function<void()> &print);

private:
    void addFood(const assessment::Food &food, assessment::Meal meal);
    void removeCurrentRow();
    void propose();
    void showTotals();
    void showAlternatives();
    void print();
    void savePdf();

    QLocale m_locale;
    std::optional<PlanSubject> m_subject;
    PlanTargetsPanel *m_targets;
    FoodPicker *m_picker;
    PlanTableModel *m_rows;
    PlanTotalsModel *m_totals;
    QTableView *m_table;
    QTableView *m_totalsTable;
    QLabel *m_heading;
    QLabel *m_dayStanding;
    QLabel *m_alternatives;
    QPlainTextEdit *m_note;
    QPushButton *m_propose;
    QPushButton *m_print;
    QPushButton *m_pdf;
    QPushButton *m_keep;
    QLabel *m_keptNote;
};
