/*
 * Edits the day's targets and the meals' split, and beside each figure shows it against the
 * subject's reference ranges. setPlan loads subject, targets and shares with the boxes' signals
 * blocked, so loading emits no changed(); a user edit in any box calls showFigures and then emits
 * changed(). targets() and shares() read the boxes back, while the protein reference weight is
 * kept from setPlan and has no box. ranges() take the subject's age and activity level and the
 * energy box's current value, so the judged notes follow the energy as it is edited.
 */
#include "plan_targets_panel.h"

#include "plan_texts.h"
#include "ui/common/regional.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

using namespace assessment;

namespace {

// Keyboard tracking is off, so valueChanged comes when editing ends and not on each keystroke;
// otherwise typing 2000 would recompute and emit changed() at 2, 20 and 200.
QDoubleSpinBox *spinBox(QWidget *parent, const char *name, double low, double high, double step,
                        int decimals, const QString &suffix, const QLocale &locale)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setLocale(locale);
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    box->setKeyboardTracking(false);
    return box;
}

// Rich text, because judged() returns a coloured span; word wrap keeps long notes inside the
// column.
QLabel *note(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    return label;
}

// A figure against a range: the words always, the colour beside them.
QString judged(double value, const Range &range, const QString &larn)
{
    // Inside the range the text is "entro l'intervallo LARN"; otherwise standingWords leads, as in
    // "sotto l'intervallo LARN (20–35 %)".
    const Standing standing = standingIn(value, range);
    const QString words = standing == Standing::Within
                              ? QStringLiteral("entro l'intervallo LARN")
                              : QStringLiteral("%1 l'intervallo LARN").arg(standingWords(standing));
    return QStringLiteral("<span style=\"color:%1\">%2 (%3)</span>")
        .arg(standingColour(standing), words, larn);
}

} // namespace

PlanTargetsPanel::PlanTargetsPanel(const QLocale &locale, QWidget *parent)
    : QGroupBox(QStringLiteral("Obiettivi della giornata"), parent), m_locale(locale)
{
    setObjectName("grpObiettivi");
    m_energy = spinBox(this, "txtEnergia", 100, 10000, 10, 2, QStringLiteral(" kcal"), locale);
    m_protein = spinBox(this, "txtProteine", 0.3, 4, 0.05, 2, QStringLiteral(" g/kg"), locale);
    m_fat = spinBox(this, "txtGrassi", 10, 60, 0.5, 1, QStringLiteral(" %"), locale);
    m_energyNote = note(this, "lblEnergia");
    m_proteinNote = note(this, "lblProteine");
    m_fatNote = note(this, "lblGrassi");
    m_carbohydrateNote = note(this, "lblCarboidrati");
    m_sharesTotal = note(this, "lblTotalePasti");

    auto *grid = new QGridLayout(this);
    int row = 0;
    // The field may be null: carbohydrate is the remainder and has no box, so its label gets no
    // buddy and its row only the note. The note spans columns 2 to 4.
    auto add = [&](const QString &caption, QWidget *field, QLabel *explanation) {
        auto *label = new QLabel(caption, this);
        if (field) {
            label->setBuddy(field);
            grid->addWidget(field, row, 1);
        }
        grid->addWidget(label, row, 0);
        grid->addWidget(explanation, row, 2, 1, 3);
        ++row;
    };
    add(QStringLiteral("&Energia"), m_energy, m_energyNote);
    add(QStringLiteral("&Proteine"), m_protein, m_proteinNote);
    add(QStringLiteral("&Grassi"), m_fat, m_fatNote);
    add(QStringLiteral("Carboidrati"), nullptr, m_carbohydrateNote);

    auto *meals = new QGridLayout;
    // Entry i names the box for assessment::meals[i], with the same index as m_shares.
    const char *names[] = {"txtColazione", "txtSpuntino", "txtPranzo", "txtMerenda", "txtCena"};
    for (std::size_t i = 0; i < mealCount; ++i) {
        auto *share = new QSpinBox(this);
        share->setObjectName(names[i]);
        share->setRange(0, 100);
        share->setSuffix(QStringLiteral(" %"));
        share->setKeyboardTracking(false);
        auto *label = new QLabel(mealTitle(assessment::meals[i]), this);
        label->setBuddy(share);
        meals->addWidget(label, 0, int(i));
        meals->addWidget(share, 1, int(i));
        m_shares[i] = share;
        // Any share's edit updates the total line and tells listeners.
        connect(share, &QSpinBox::valueChanged, this, [this] {
            showFigures();
            emit changed();
        });
    }
    // row continues after the four target rows, so the meals' caption, boxes and total sit below
    // them across all five columns.
    grid->addWidget(new QLabel(QStringLiteral("Pasti, in % dell'energia:"), this), row++, 0, 1, 5);
    grid->addLayout(meals, row++, 0, 1, 5);
    grid->addWidget(m_sharesTotal, row++, 0, 1, 5);
    // Column 4, the last spanned by the notes, takes the spare width.
    grid->setColumnStretch(4, 1);

    for (QDoubleSpinBox *box : {m_energy, m_protein, m_fat})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
            showFigures();
            emit changed();
        });
}

void PlanTargetsPanel::setPlan(const PlanSubject &subject, const PlanTargets &targets,
                               const MealShares &shares)
{
    m_subject = subject;
    // No box holds the protein reference weight; targets() gives it back unchanged.
    m_proteinWeightKg = targets.proteinWeightKg;
    {
        // The blockers live only in this block, so no changed() is emitted while loading, and
        // showFigures runs once after every value is set instead of once per box.
        const QSignalBlocker blockEnergy(m_energy), blockProtein(m_protein), blockFat(m_fat);
        m_energy->setValue(targets.energyKcal);
        m_protein->setValue(targets.proteinGramsPerKg);
        m_fat->setValue(targets.fatPercent);
        for (std::size_t i = 0; i < mealCount; ++i) {
            const QSignalBlocker block(m_shares[i]);
            // The boxes hold whole percents, so a share of 12.6 shows as 13, and shares() can then
            // differ from what was passed in.
            m_shares[i]->setValue(int(std::lround(shares[i])));
        }
    }
    showFigures();
}

PlanTargets PlanTargetsPanel::targets() const
{
    PlanTargets t;
    t.energyKcal = m_energy->value();
    t.proteinGramsPerKg = m_protein->value();
    t.proteinWeightKg = m_proteinWeightKg;
    t.fatPercent = m_fat->value();
    return t;
}

MealShares PlanTargetsPanel::shares() const
{
    MealShares shares{};
    for (std::size_t i = 0; i < mealCount; ++i)
        shares[i] = m_shares[i]->value();
    return shares;
}

ReferenceRanges PlanTargetsPanel::ranges() const
{
    // The energy is the box's current value, not the subject's requirement, so ranges that depend
    // on energy follow the edited target.
    return referenceRanges(m_subject.ageYears, m_subject.level, m_energy->value());
}

void PlanTargetsPanel::showFigures()
{
    const PlanTargets t = targets();
    const ReferenceRanges r = ranges();
    const QLocale &l = m_locale;
    // This note always shows the development's requirement, whatever the box holds, so the user
    // sees what the target departs from.
    m_energyNote->setText(QStringLiteral("il fabbisogno sviluppato è %1 kcal")
                              .arg(standardText(m_subject.energyKcal, l)));

    const std::optional<double> intake = proteinReferenceIntake(m_subject.ageYears, m_subject.sex);
    QString protein = QStringLiteral("%1 g al giorno su %2 kg")
                          .arg(oneDecimal(t.proteinGrams(), l), standardText(t.proteinWeightKg, l));
    // A reference weight below the subject's weight is labelled as the weight at an IMC of 25.
    if (t.proteinWeightKg < m_subject.weightKg)
        protein += QStringLiteral(", il peso a un IMC di 25");
    if (intake)
        protein += QStringLiteral("; LARN: %1 g/kg").arg(l.toString(*intake, 'f', 2));
    // Protein's share of energy at 4 kcal per gram, times 100: 75 g in 2000 kcal gives 75 × 400 /
    // 2000 = 15 %. A non-positive energy gives 0 instead of a division.
    const double proteinPercent = t.energyKcal > 0 ? t.proteinGrams() * 400 / t.energyKcal : 0;
    // The percentage and its judgement are added only where the protein range has a lower bound.
    if (r.proteinPercent.low)
        protein += QStringLiteral(", %1 % dell'energia, ").arg(oneDecimal(proteinPercent, l)) +
                   judged(proteinPercent, r.proteinPercent, rangeText(r.proteinPercent, l, "%"));
    m_proteinNote->setText(protein);

    m_fatNote->setText(QStringLiteral("%1 g, ").arg(oneDecimal(t.fatGrams(), l)) +
                       judged(t.fatPercent, r.fatPercent, rangeText(r.fatPercent, l, "%")));
    m_carbohydrateNote->setText(
        QStringLiteral("il resto: %1 %, %2 g, ")
            .arg(oneDecimal(t.carbohydratePercent(), l), oneDecimal(t.carbohydrateGrams(), l)) +
        judged(t.carbohydratePercent(), r.carbohydratePercent,
               rangeText(r.carbohydratePercent, l, "%")));

    // The five shares are summed; only exactly 100 passes. 20 + 10 + 35 + 10 + 20 = 95 shows
    // "Totale dei pasti: 95 %" in the Above colour.
    int total = 0;
    for (QSpinBox *share : m_shares)
        total += share->value();
    m_sharesTotal->setText(
        total == 100
            ? QStringLiteral("Totale dei pasti: 100 %.")
            : QStringLiteral("<span style=\"color:%1\">Totale dei pasti: %2 %: i pasti devono "
                             "fare 100 %.</span>")
                  .arg(standingColour(Standing::Above))
                  .arg(total));
}
