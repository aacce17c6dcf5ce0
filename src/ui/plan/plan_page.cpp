/*
 * Builds the page a subject takes home. planPageHtml writes the plan as HTML: the meals in the
 * order of `meals`, each row's grams and food with its alternatives among the offered foods, then
 * the day's totals, the note and a closing line. planPages lays that HTML into one QTextDocument
 * whose page height is the body below the heading, and makes one PageDrawing per document page;
 * each drawing paints the common heading, then shifts the painter so that only its own slice of
 * the document lands in the body. planPrintRequest gives the print title, the message shown when
 * no printer is available, and a text made from the subject's name.
 */
#include "plan_page.h"

#include "plan_texts.h"
#include "ui/report/subject_page.h"

#include <QPainter>
#include <QTextDocument>
#include <memory>

using namespace assessment;

namespace {

// Below the heading, to the paper's foot.
constexpr int bodyTop = 104;
// The height of each page's body slice; planPages uses it both as the document's page height and
// as the step between slices.
const int bodyHeight = subject_page::size.height() - bodyTop;

// Food names and the note go through this before entering the HTML, so a '<' or '&' in them shows
// as text and does not break the markup.
QString escaped(const std::string &text)
{
    return QString::fromStdString(text).toHtmlEscaped();
}

} // namespace

QString planPageHtml(const MealPlan &plan, const std::vector<Food> &offered, const QLocale &locale)
{
    QString html = QStringLiteral("<html><body style=\"font-family:'Liberation Sans';"
                                  " font-size:13px\">");
    // Meals follow the order of `meals`, not the order of plan.rows, and a meal without rows gets
    // no heading because its items stay empty.
    for (Meal meal : meals) {
        QString items;
        for (const PlanRow &row : plan.rows) {
            if (row.meal != meal)
                continue;
            items += QStringLiteral("<li>%1 g di %2")
                         .arg(gramsText(row.grams, locale), escaped(row.food.name));
            // The alternatives are sought among the offered foods at this row's grams; an empty
            // text means there are none, and then no grey line is added.
            const QString others =
                alternativesText(alternativesTo(row.food, row.grams, offered), locale);
            if (!others.isEmpty())
                items += QStringLiteral("<br/><span style=\"color:#555555\">%1</span>")
                             .arg(others.toHtmlEscaped());
            items += QStringLiteral("</li>");
        }
        if (!items.isEmpty())
            html += QStringLiteral("<h3 style=\"color:#000080\">%1</h3><ul>%2</ul>")
                        .arg(mealTitle(meal), items);
    }
    // The totals are worked out again from the rows; only the day's part is printed.
    const Nutrients day = totalsOf(plan.rows).day;
    html +=
        QStringLiteral("<h3 style=\"color:#000080\">La giornata</h3><p>Circa %1 kcal: "
                       "proteine %2 g, grassi %3 g, carboidrati %4 g, fibra %5 g.</p>")
            .arg(amountText(day, Nutrient::Energy, locale),
                 amountText(day, Nutrient::Protein, locale), amountText(day, Nutrient::Fat, locale),
                 amountText(day, Nutrient::Carbohydrate, locale),
                 amountText(day, Nutrient::Fibre, locale));
    // The note is escaped before its newlines become <br/>; in the other order the tags would be
    // escaped too and print as visible text.
    if (!plan.note.empty())
        html += QStringLiteral("<h3 style=\"color:#000080\">Note</h3><p>%1</p>")
                    .arg(escaped(plan.note).replace('\n', QStringLiteral("<br/>")));
    html += QStringLiteral("<p style=\"font-size:10px; color:#555555\">I grammi sono degli "
                           "alimenti crudi e senza scarti. Composizione: USDA SR28; porzioni: "
                           "LARN 2014.</p></body></html>");
    return html;
}

PageDrawings planPages(const PlanSubject &subject, const MealPlan &plan,
                       const std::vector<Food> &offered, const QLocale &locale)
{
    // Shared because every page's drawing captures it by value and runs after this function has
    // returned; all pages draw from the same document.
    auto document = std::make_shared<QTextDocument>();
    document->setDefaultFont(subject_page::font(13));
    document->setHtml(planPageHtml(plan, offered, locale));
    // Setting the page height to the body's height is what makes pageCount split the content into
    // slices that fit below the heading: content one and a half bodies tall gives two pages.
    document->setPageSize(QSizeF(subject_page::size.width(), bodyHeight));
    const QString about = QStringLiteral("Visita del %1: circa %2 kcal al giorno")
                              .arg(locale.toString(subject.visitAt.date(), QLocale::ShortFormat),
                                   locale.toString(plan.targets.energyKcal, 'f', 0));
    // Read once, so every page's heading carries the same date even when the pages are drawn at
    // different times.
    const QDate today = QDate::currentDate();
    PageDrawings pages;
    for (int page = 0; page < document->pageCount(); ++page) {
        pages << PageDrawing{
            subject_page::size, [=](QPainter &painter) {
                subject_page::drawHeading(painter, QStringLiteral("Piano alimentare"), subject.name,
                                          about, locale, today);
                // The heading is drawn before this shift, in page coordinates. For the second page
                // (page 1) the painter moves by bodyTop − bodyHeight, so document y = bodyHeight
                // falls at bodyTop, and the clip rectangle, from bodyHeight to 2·bodyHeight, draws
                // only that slice.
                painter.translate(0, bodyTop - page * bodyHeight);
                document->drawContents(
                    &painter, QRectF(0, page * bodyHeight, subject_page::size.width(), bodyHeight));
            }};
    }
    return pages;
}

PrintRequest planPrintRequest(const PlanSubject &subject)
{
    return {QStringLiteral("Piano alimentare"),
            QStringLiteral("Nessuna stampante disponibile: il piano non è stato stampato."),
            QStringLiteral("piano %1").arg(subject.name)};
}
