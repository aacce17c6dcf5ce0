#pragma once

// The page a subject takes home: who, the visit's date, each meal's foods in
// grams with their alternatives, the day's totals and the dietitian's note,
// in plain Italian; one A4 page, or two for a long plan.

#include "assessment/meal_plan.h"
#include "plan_subject.h"
#include "ui/report/print_choices.h"

#include <QLocale>
#include <QString>

// The page's body, as HTML.
QString planPageHtml(const assessment::MealPlan &plan, const std::vector<assessment::Food> &offered,
                     const QLocale &locale);
PageDrawings planPages(const PlanSubject &subject, const assessment::MealPlan &plan,
                       const std::vector<assessment::Food> &offered, const QLocale &locale);
PrintRequest planPrintRequest(const PlanSubject &subject);
