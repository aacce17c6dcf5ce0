/*
 * Turns the plan's figures and standings into the texts that the tables, the targets panel and the
 * printed page show, with every number formatted through the locale it is given.
 */
#include "plan_texts.h"

using namespace assessment;

namespace {
const char *const notGivenText = "n.d.";
} // namespace

QString mealTitle(Meal meal)
{
    // Only the first character is raised; the rest stays as captionOf gives it.
    QString caption = QString::fromUtf8(captionOf(meal));
    caption[0] = caption[0].toUpper();
    return caption;
}

QString gramsText(double grams, const QLocale &locale)
{
    return locale.toString(grams, 'f', 0);
}

QString oneDecimal(double value, const QLocale &locale)
{
    return locale.toString(value, 'f', 1);
}

QString amountText(const Nutrients &n, Nutrient nutrient, const QLocale &locale)
{
    const double value = n.of(nutrient);
    // Energy and sodium are shown whole and every other nutrient to one decimal.
    const bool wholeKcal = nutrient == Nutrient::Energy || nutrient == Nutrient::Sodium;
    const QString number = wholeKcal ? locale.toString(value, 'f', 0) : oneDecimal(value, locale);
    // Missing values count as 0, so a non-zero incomplete total can only be smaller than the true
    // one, which the "≥ " says.
    if (n.complete(nutrient))
        return number;
    // A single food without the value, or a total that counts one as 0.
    return value == 0 ? QString::fromLatin1(notGivenText) : QStringLiteral("≥ ") + number;
}

QString rangeText(const Range &range, const QLocale &locale, const QString &unit)
{
    // Four significant digits with no trailing zeros, so in an Italian locale 20 prints "20" and
    // 0.83 prints "0,83".
    auto number = [&](double v) { return locale.toString(v, 'g', 4); };
    // Both bounds give a dash between them, only the high one "meno del", only the low one
    // "almeno"; a range with neither gives an empty string.
    if (range.low && range.high)
        return QStringLiteral("%1–%2 %3").arg(number(*range.low), number(*range.high), unit);
    if (range.high)
        return QStringLiteral("meno del %1 %2").arg(number(*range.high), unit);
    if (range.low)
        return QStringLiteral("almeno %1 %2").arg(number(*range.low), unit);
    return QString();
}

QString standingWords(Standing standing)
{
    switch (standing) {
    case Standing::Below:
        return QStringLiteral("sotto");
    case Standing::Above:
        return QStringLiteral("sopra");
    case Standing::Within:
        // Within leaves the switch for the common return below, which is also reached by any value
        // the cases do not name.
        break;
    }
    return QStringLiteral("entro");
}

QString energyStandingWords(Standing standing)
{
    switch (standing) {
    case Standing::Below:
        return QStringLiteral("scarso");
    case Standing::Above:
        return QStringLiteral("in eccesso");
    case Standing::Within:
        break;
    }
    return QStringLiteral("in linea");
}

// One colour for Within, and one shared by Below and Above.
QString standingColour(Standing standing)
{
    return standing == Standing::Within ? QStringLiteral("#006400") : QStringLiteral("#c00000");
}

QString alternativesText(const std::vector<Alternative> &alternatives, const QLocale &locale)
{
    QStringList parts;
    // An empty vector gives an empty string, which planPageHtml takes as no alternatives.
    for (const Alternative &a : alternatives)
        parts << QStringLiteral("oppure %1 g di %2")
                     .arg(gramsText(a.grams, locale), QString::fromStdString(a.food->name));
    return parts.join(QStringLiteral(", "));
}
