/*
 * A top-level window for building one subject's meal plan: targets panel, food picker, editable
 * plan table, totals, alternatives for the current row, a note, and buttons to propose, print,
 * save as PDF and keep. openPlan stores the subject and loads either a kept plan or starting
 * targets; until it runs, the keep, print and PDF actions do nothing. The plan is not held as one
 * value: plan() rebuilds it each time from the targets panel, the table model and the note. Target
 * or row changes rerun showTotals, which recomputes the day's totals and where they stand against
 * the reference ranges.
 */
#include "frmpiano.h"

#include "assessment/plan_standing.h"
#include "assessment/proposal.h"
#include "food_picker.h"
#include "plan_page.h"
#include "plan_table_model.h"
#include "plan_targets_panel.h"
#include "plan_texts.h"
#include "plan_totals_model.h"
#include "ui/common/messages.h"
#include "ui/common/window_look.h"
#include "ui/report/print_choices.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <numeric>

using namespace assessment;

namespace {

QString sexWord(Sex sex)
{
    // Any value other than Sex::Maschile is worded as female.
    return sex == Sex::Maschile ? QStringLiteral("maschio") : QStringLiteral("femmina");
}

// One line of the day against LARN: the figure, then where it stands, in words and colour.
QString dayLine(const QString &what, const QString &figure, Standing standing,
                const QString &reference)
{
    // All five values are given in one arg() call, which substitutes in a single pass, so text
    // inserted for one placeholder is not scanned again.
    return QStringLiteral("<li>%1: %2, <span style=\"color:%3\">%4 %5</span></li>")
        .arg(what, figure, standingColour(standing), standingWords(standing), reference);
}

} // namespace

frmPiano::frmPiano(QWidget *parent) : QWidget(parent, Qt::Window)
{
    dressWindow(this, "frmPiano", "Piano alimentare", "nutrivo");
    m_targets = new PlanTargetsPanel(m_locale, this);
    m_picker = new FoodPicker(this);
    m_rows = new PlanTableModel(m_locale, this);
    m_totals = new PlanTotalsModel(m_locale, this);

    m_heading = new QLabel(this);
    m_heading->setObjectName("lblSoggetto");
    m_table = new QTableView(this);
    m_table->setObjectName("tblPiano");
    m_table->setAccessibleName(QStringLiteral("Piano alimentare"));
    m_table->setModel(m_rows);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start editing a cell directly, for example to overwrite the grams.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The food column takes the spare width, and the other columns fit their content.
    m_table->horizontalHeader()->setSectionResizeMode(PlanTableModel::FoodColumn,
                                                      QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    // Rows are the font height plus 6 pixels, the same padding used for the totals table below.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_alternatives = new QLabel(this);
    m_alternatives->setObjectName("lblAlternative");
    m_alternatives->setWordWrap(true);
    m_totalsTable = new QTableView(this);
    m_totalsTable->setObjectName("tblTotali");
    m_totalsTable->setAccessibleName(QStringLiteral("Totali"));
    m_totalsTable->setModel(m_totals);
    m_totalsTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_totalsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_totalsTable->verticalHeader()->setDefaultSectionSize(m_totalsTable->fontMetrics().height() +
                                                           6);
    // The fixed height fits the header, rows 0 through dayRow at the row height set just above,
    // and 4 more pixels, so every totals row shows without scrolling. For example, with dayRow at
    // 2 and a 14-pixel font, that is three rows of 20 pixels plus the header plus 4.
    m_totalsTable->setFixedHeight(
        m_totalsTable->horizontalHeader()->sizeHint().height() +
        (PlanTotalsModel::dayRow + 1) * (m_totalsTable->fontMetrics().height() + 6) + 4);
    m_dayStanding = new QLabel(this);
    m_dayStanding->setObjectName("lblEsito");
    m_dayStanding->setTextFormat(Qt::RichText);
    m_dayStanding->setWordWrap(true);
    m_note = new QPlainTextEdit(this);
    m_note->setObjectName("txtNota");
    m_note->setAccessibleName(QStringLiteral("Nota per il soggetto"));
    m_note->setTabChangesFocus(true);
    m_note->setPlaceholderText(QStringLiteral("Una nota per il soggetto, stampata sulla pagina"));
    m_propose = new QPushButton(QStringLiteral("Proponi"), this);
    m_propose->setObjectName("cmdProponi");
    m_print = new QPushButton(QStringLiteral("Stampa"), this);
    m_print->setObjectName("cmdStampa");
    m_pdf = new QPushButton(QStringLiteral("Salva come PDF..."), this);
    m_pdf->setObjectName("cmdPdf");
    m_keep = new QPushButton(QStringLiteral("Salva nell'archivio"), this);
    m_keep->setObjectName("cmdSalvaPiano");
    m_keptNote = new QLabel(this);
    m_keptNote->setObjectName("lblSalvato");
    auto *close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName("cmdChiudi");

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_heading, 0, 0, 1, 2);
    grid->addWidget(m_targets, 1, 0);
    grid->addWidget(m_picker, 2, 0);
    grid->addWidget(m_table, 1, 1);
    // Below the plan, as tall as the search beside them: the plan takes the rest.
    auto *figures = new QVBoxLayout;
    figures->addWidget(m_alternatives);
    figures->addWidget(m_totalsTable);
    figures->addWidget(m_dayStanding);
    figures->addStretch();
    grid->addLayout(figures, 2, 1);
    auto *noteLabel = new QLabel(QStringLiteral("N&ota:"), this);
    noteLabel->setBuddy(m_note);
    grid->addWidget(noteLabel, 5, 0);
    grid->addWidget(m_note, 5, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_propose);
    buttons->addWidget(m_keptNote, 1);
    for (QPushButton *button : {m_keep, m_print, m_pdf, close})
        buttons->addWidget(button);
    grid->addLayout(buttons, 6, 0, 1, 2);
    // Column 1 and row 1 take the extra space, so the plan table grows with the window.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    // Limits the note to about four lines of text.
    m_note->setMaximumHeight(m_note->fontMetrics().height() * 4);
    resize(1000, 700);

    connect(m_targets, &PlanTargetsPanel::changed, this, &frmPiano::showTotals);
    connect(m_picker, &FoodPicker::foodChosen, this, &frmPiano::addFood);
    connect(m_picker, &FoodPicker::practiceFoodEdited, this, &frmPiano::practiceFoodEdited);
    connect(m_picker, &FoodPicker::practiceFoodRemoved, this, &frmPiano::practiceFoodRemoved);
    connect(m_rows, &PlanTableModel::planChanged, this, &frmPiano::showTotals);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmPiano::showAlternatives);
    // Alternatives are connected to planChanged as well as to row moves, because they depend on
    // the current row's food and grams.
    connect(m_rows, &PlanTableModel::planChanged, this, &frmPiano::showAlternatives);
    connect(m_propose, &QPushButton::clicked, this, &frmPiano::propose);
    connect(m_print, &QPushButton::clicked, this, &frmPiano::print);
    connect(m_pdf, &QPushButton::clicked, this, &frmPiano::savePdf);
    connect(m_keep, &QPushButton::clicked, this, [this] {
        // Keeping does nothing until openPlan has set a subject.
        if (m_subject)
            emit keepWanted(*m_subject, plan());
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    // WidgetShortcut makes Delete remove a row only while the table has focus, not while typing in
    // the note or the search box.
    auto *remove = new QShortcut(QKeySequence::Delete, m_table);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &frmPiano::removeCurrentRow);
}

void frmPiano::openPlan(const PlanSubject &subject, const std::optional<MealPlan> &kept)
{
    m_subject = subject;
    MealPlan plan;
    // A kept plan is used as it is, targets included. Otherwise targets come from startingTargets
    // when it returns one; if not, the default MealPlan targets stay.
    if (kept) {
        plan = *kept;
    } else if (const auto targets =
                   startingTargets(subject.sex, subject.ageYears, subject.heightMetres,
                                   subject.weightKg, subject.energyKcal)) {
        plan.targets = *targets;
    }
    // The name is HTML-escaped because the heading contains <b> markup.
    m_heading->setText(QStringLiteral("<b>%1</b>, %2, %3 anni, %4 kg, %5 m; visita del %6")
                           .arg(subject.name.toHtmlEscaped(), sexWord(subject.sex),
                                m_locale.toString(subject.ageYears),
                                m_locale.toString(subject.weightKg),
                                m_locale.toString(subject.heightMetres),
                                m_locale.toString(subject.visitAt.date(), QLocale::ShortFormat)));
    m_targets->setPlan(subject, plan.targets, plan.shares);
    m_note->setPlainText(QString::fromStdString(plan.note));
    m_rows->setRows(plan.rows);
    m_keptNote->setText(kept ? QStringLiteral("Il piano salvato con la visita.") : QString());
}

void frmPiano::keptWith(qint64 assessmentId)
{
    if (!m_subject)
        return;
    // Once an id is set, print and savePdf go through printWanted instead of running directly.
    m_subject->assessmentId = assessmentId;
    m_keptNote->setText(QStringLiteral("Salvato nell'archivio alle %1.")
                            .arg(m_locale.toString(QTime::currentTime(), QLocale::ShortFormat)));
}

MealPlan frmPiano::plan() const
{
    // Rebuilt from the widgets on every call, so it includes edits that have not been kept.
    MealPlan plan;
    plan.targets = m_targets->targets();
    plan.shares = m_targets->shares();
    plan.rows = m_rows->rows();
    plan.note = m_note->toPlainText().toStdString();
    return plan;
}

void frmPiano::setFoods(std::vector<Food> foods)
{
    m_picker->setFoods(std::move(foods));
}

void frmPiano::addFood(const Food &food, Meal meal)
{
    // The new row gets the food's standard portion. The grams cell becomes current, so typing
    // changes the quantity.
    const int row = m_rows->addRow({meal, food, food.portionGrams});
    m_table->setCurrentIndex(m_rows->index(row, PlanTableModel::GramsColumn));
}

void frmPiano::removeCurrentRow()
{
    const int row = m_table->currentIndex().row();
    m_rows->removeRowAt(row);
    // The selection stays at the same position, or moves to the new last row. For example,
    // removing row 3 of 4 leaves 3 rows and selects row 2.
    if (m_rows->rowCount() > 0)
        m_table->setCurrentIndex(
            m_rows->index(std::min(row, m_rows->rowCount() - 1), PlanTableModel::FoodColumn));
}

void frmPiano::propose()
{
    const MealPlan current = plan();
    // The meal shares must total 100 before proposing. The warning shows the actual sum, such as
    // 95.
    if (!sharesTotal100(current.shares)) {
        showWarning(this, QStringLiteral("Piano alimentare"),
                    QStringLiteral("I pasti fanno %1 % dell'energia: perché il piano si possa "
                                   "proporre devono fare 100 %.")
                        .arg(m_locale.toString(
                            std::accumulate(current.shares.begin(), current.shares.end(), 0.0))));
        return;
    }
    const std::vector<PlanRow> rows =
        assessment::propose(current, m_targets->ranges(), m_picker->foods());
    // If the proposal has as many rows as the plan already had, it is treated as nothing added,
    // and the rows are left untouched.
    if (rows.size() == current.rows.size()) {
        showInformation(this, QStringLiteral("Piano alimentare"),
                        QStringLiteral("Ogni pasto ha già i suoi alimenti: Proponi riempie solo i "
                                       "pasti vuoti."));
        return;
    }
    m_rows->setRows(rows);
}

void frmPiano::showTotals()
{
    const MealPlan current = plan();
    const PlanTotals totals = totalsOf(current.rows);
    m_totals->setPlan(current, totals);
    const ReferenceRanges r = m_targets->ranges();
    const DayStandings s = standingsOf(totals.day, current.targets, r);
    const Nutrients &day = totals.day;
    const QLocale &l = m_locale;
    // Formats a value with one decimal followed by " %".
    auto percent = [&](double v) { return oneDecimal(v, l) + QStringLiteral(" %"); };
    QString lines;
    lines += dayLine(QStringLiteral("Energia"),
                     amountText(day, Nutrient::Energy, l) + QStringLiteral(" kcal"), s.energy,
                     QStringLiteral("il ±5 % dell'obiettivo di %1 kcal")
                         .arg(l.toString(current.targets.energyKcal, 'f', 0)));
    // Only Within or Below is shown for protein. Any other standing is shown as Below, so
    // above-target values are not reported as such.
    lines += dayLine(QStringLiteral("Proteine"),
                     amountText(day, Nutrient::Protein, l) + QStringLiteral(" g"),
                     s.protein == Standing::Within ? Standing::Within : Standing::Below,
                     QStringLiteral("l'obiettivo di almeno %1 g")
                         .arg(oneDecimal(current.targets.proteinGrams(), l)));
    lines += dayLine(QStringLiteral("Grassi"), percent(energyPercent(day, Nutrient::Fat)), s.fat,
                     rangeText(r.fatPercent, l, "%"));
    lines +=
        dayLine(QStringLiteral("Carboidrati"), percent(energyPercent(day, Nutrient::Carbohydrate)),
                s.carbohydrate, rangeText(r.carbohydratePercent, l, "%"));
    lines += dayLine(QStringLiteral("Zuccheri"), percent(sugarsPercent(day)), s.sugars,
                     rangeText(r.sugarsPercent, l, "%"));
    lines += dayLine(QStringLiteral("Grassi saturi"), percent(saturatedPercent(day)), s.saturated,
                     rangeText(r.saturatedPercent, l, "%"));
    lines +=
        dayLine(QStringLiteral("Fibra"), amountText(day, Nutrient::Fibre, l) + QStringLiteral(" g"),
                s.fibre, rangeText(r.fibreGrams, l, "g"));
    m_dayStanding->setText(QStringLiteral("La giornata contro LARN 2014:<ul>") + lines +
                           QStringLiteral("</ul>"));
    // Printing and saving as PDF need at least one row.
    const bool any = !current.rows.empty();
    m_print->setEnabled(any);
    m_pdf->setEnabled(any);
}

void frmPiano::showAlternatives()
{
    const int row = m_table->currentIndex().row();
    // With no current index the row is -1. Any row outside the model also clears the label instead
    // of indexing rows().
    if (row < 0 || row >= m_rows->rowCount()) {
        m_alternatives->clear();
        return;
    }
    const PlanRow &chosen = m_rows->rows()[std::size_t(row)];
    const QString text =
        alternativesText(alternativesTo(chosen.food, chosen.grams, m_picker->foods()), m_locale);
    // An empty alternatives text clears the label.
    m_alternatives->setText(text.isEmpty()
                                ? QString()
                                : QStringLiteral("Invece di %1 g di %2: %3.")
                                      .arg(gramsText(chosen.grams, m_locale),
                                           QString::fromStdString(chosen.food.name), text));
}

void frmPiano::print()
{
    if (!m_subject)
        return;
    // Subject and plan are copied into the lambda now, so a later run by the owner uses them as
    // they were at the click. The food list is read only when the lambda runs.
    const auto print = [this, subject = *m_subject, plan = plan()] {
        printPage(this, planPrintRequest(subject),
                  planPages(subject, plan, m_picker->foods(), m_locale));
    };
    // With assessmentId 0 the page prints at once. Otherwise the owner receives the subject and
    // the print action through printWanted and decides when to run it.
    if (m_subject->assessmentId == 0)
        print();
    else
        emit printWanted(*m_subject, print);
}

void frmPiano::savePdf()
{
    if (!m_subject)
        return;
    const auto save = [this, subject = *m_subject, plan = plan()] {
        savePagePdf(this, planPrintRequest(subject),
                    planPages(subject, plan, m_picker->foods(), m_locale));
    };
    // Same choice as in print: save at once with id 0, otherwise hand the action to the owner.
    if (m_subject->assessmentId == 0)
        save();
    else
        emit printWanted(*m_subject, save);
}
