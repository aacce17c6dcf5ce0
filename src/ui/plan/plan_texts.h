#pragma once

// The plan's figures and judgements as the user reads them: numbers in the
// user's format, a standing in words, the alternatives to a food.

#include "assessment/meal_plan.h"
#include "assessment/plan_targets.h"

#include <QLocale>
#include <QString>

// "Colazione", "Spuntino"...
QString mealTitle(assessment::Meal meal);
// "80 g"'s number, "1.250": whole grams.
QString gramsText(double grams, const QLocale &locale);
// A nutrient's amount: kcal whole, grams to one decimal; "n.d." where a food
// gave no value, and a total that lacks one said as partial ("≥ 12,5").
QString amountText(const assessment::Nutrients &n, assessment::Nutrient nutrient,
                   const QLocale &locale);
// "12,5": one decimal.
QString oneDecimal(double value, const QLocale &locale);
// "20–35 %", "meno del 15 %", "almeno 25 g".
QString rangeText(const assessment::Range &range, const QLocale &locale, const QString &unit);
// "sotto", "entro", "sopra" an interval: the words that say what colour says.
QString standingWords(assessment::Standing standing);
// A meal's or the day's kcal against what it should bring: "in linea",
// "scarso", "in eccesso".
QString energyStandingWords(assessment::Standing standing);
// "oppure 82 g di Semola, oppure 79 g di Couscous"; empty without alternatives.
QString alternativesText(const std::vector<assessment::Alternative> &alternatives,
                         const QLocale &locale);
// The colour a standing is shown in, beside its words.
QString standingColour(assessment::Standing standing);
