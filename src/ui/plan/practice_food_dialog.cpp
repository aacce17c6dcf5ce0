/*
 * Builds a form for one of the practice's own foods, reads what is typed back into a Food, and
 * vets it before the dialog may close. The constructor fills the name, group, portion and one line
 * edit per nutrient from the food it is given, pairing each edit with the figures table by index.
 * food() rebuilds a Food from a copy of that food plus what is on screen, parsing figures in the
 * dialog's QLocale. refusal() runs food() and returns the first reason to reject it, and accept()
 * shows that reason and closes only when there is none.
 */
#include "practice_food_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace assessment;

namespace {

// Object name and form caption of one nutrient's line edit, looked up by the nutrient's index.
struct Figure
{
    const char *name;
    const char *caption;
};
// In the order of assessment::Nutrient.
constexpr std::array<Figure, nutrientCount> figures = {{
    {"txtKcal", "Energia (kcal)"},
    {"txtProteine100", "Proteine (g)"},
    {"txtGrassi100", "Grassi (g)"},
    {"txtCarboidrati100", "Carboidrati (g)"},
    {"txtFibra100", "Fibra (g)"},
    {"txtZuccheri100", "di cui zuccheri (g)"},
    {"txtSaturi100", "di cui grassi saturi (g)"},
    {"txtSodio100", "Sodio (mg)"},
}};

// Energy, protein, fat and carbohydrate every label gives; the others may be missing.
constexpr std::size_t requiredFigures = 4;

} // namespace

PracticeFoodDialog::PracticeFoodDialog(const Food &food, QWidget *parent)
    : QDialog(parent), m_food(food)
{
    setObjectName("frmAlimento");
    // The same isPracticeOwn() test decides below whether the food's figures are put in the boxes.
    setWindowTitle(food.isPracticeOwn() ? QStringLiteral("Modifica alimento")
                                        : QStringLiteral("Nuovo alimento"));
    m_name = new QLineEdit(QString::fromStdString(food.name), this);
    m_name->setObjectName("txtNomeAlimento");
    m_name->setMaxLength(100);
    m_group = new QComboBox(this);
    m_group->setObjectName("cboGruppoAlimento");
    // Each item carries the group's integer value as data, which food() reads back; the current
    // index is set from int(food.group), so foodGroups must list the groups in enum order from
    // zero.
    for (FoodGroup group : foodGroups)
        m_group->addItem(QString::fromUtf8(captionOf(group)), int(group));
    m_group->setCurrentIndex(int(food.group));
    m_portion = new QDoubleSpinBox(this);
    m_portion->setObjectName("txtPorzione");
    // The spin box clamps the portion to 1–2000 whole grams, so food() never returns a portion
    // below 1.
    m_portion->setRange(1, 2000);
    m_portion->setDecimals(0);
    m_portion->setSuffix(QStringLiteral(" g"));
    m_portion->setValue(food.portionGrams);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Nome:"), m_name);
    form->addRow(QStringLiteral("&Gruppo:"), m_group);
    form->addRow(QStringLiteral("&Porzione:"), m_portion);
    form->addRow(
        new QLabel(QStringLiteral("Per 100 g, come sull'etichetta (vuoto se non c'è):"), this));
    for (std::size_t i = 0; i < nutrientCount; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(figures[i].name);
        // Only a practice-owned food's figures are shown, and a notGiven figure stays an empty
        // box, which food() reads back as notGiven; up to 6 significant digits are written in the
        // same locale food() parses with.
        if (food.isPracticeOwn() && food.per100g[i] != notGiven)
            box->setText(m_locale.toString(food.per100g[i], 'g', 6));
        form->addRow(QString::fromUtf8(figures[i].caption) + ':', box);
        m_figures[i] = box;
    }
    m_refusal = new QLabel(this);
    m_refusal->setObjectName("lblRifiuto");
    m_refusal->setWordWrap(true);
    // Red text for the refusal reason, empty until accept() finds one.
    m_refusal->setStyleSheet(QStringLiteral("color:#c00000"));
    form->addRow(m_refusal);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Salva"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    form->addRow(buttons);
    // Ok goes through the overridden accept(), which vets the input first; Cancel closes at once.
    connect(buttons, &QDialogButtonBox::accepted, this, &PracticeFoodDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

Food PracticeFoodDialog::food() const
{
    // Starting from a copy keeps the fields the form does not show, such as the practice id.
    Food food = m_food;
    // simplified() trims and collapses inner whitespace, so "  Pane   integrale " becomes "Pane
    // integrale".
    food.name = m_name->text().simplified().toStdString();
    food.group = static_cast<FoodGroup>(m_group->currentData().toInt());
    food.portionGrams = m_portion->value();
    for (std::size_t i = 0; i < nutrientCount; ++i) {
        bool read = false;
        // An empty box or text that does not parse in the locale leaves read false and the figure
        // notGiven; refusal() tells the two apart by looking at the typed text again.
        const double value = m_locale.toDouble(m_figures[i]->text().trimmed(), &read);
        food.per100g[i] = read ? value : notGiven;
    }
    food.ndbNumber.clear();
    return food;
}

QString PracticeFoodDialog::refusal() const
{
    // Checks run in a fixed order and only the first failure is returned, so a missing name hides
    // every other problem.
    const Food f = food();
    if (f.name.empty())
        return QStringLiteral("Manca il nome dell'alimento.");
    if (listedFoodNamed(f.name))
        return QStringLiteral("\"%1\" è già un alimento dell'elenco: scegliere un altro nome.")
            .arg(QString::fromStdString(f.name));
    // Per nutrient in table order: text that failed to parse, then one of the first
    // requiredFigures (energy to carbohydrate) left empty, then a negative value.
    for (std::size_t i = 0; i < nutrientCount; ++i) {
        const QString typed = m_figures[i]->text().trimmed();
        if (!typed.isEmpty() && f.per100g[i] == notGiven)
            return QStringLiteral("%1: \"%2\" non è un numero.")
                .arg(QString::fromUtf8(figures[i].caption), typed);
        if (i < requiredFigures && f.per100g[i] == notGiven)
            return QStringLiteral("%1: l'etichetta lo riporta sempre.")
                .arg(QString::fromUtf8(figures[i].caption));
        if (f.per100g[i] != notGiven && f.per100g[i] < 0)
            return QStringLiteral("%1: un valore non può essere negativo.")
                .arg(QString::fromUtf8(figures[i].caption));
    }
    // An absent figure counts as zero, so the sums and comparisons below weigh only what was
    // typed; for example protein 20, fat 30, carbohydrate 45 and fibre 8 make 103 and are refused.
    const auto given = [&](Nutrient n) {
        const double v = f.per100g[std::size_t(n)];
        return v == notGiven ? 0 : v;
    };
    // 100 g hold at most 100 g of nutrients; a part no more than its whole.
    if (given(Nutrient::Protein) + given(Nutrient::Fat) + given(Nutrient::Carbohydrate) +
            given(Nutrient::Fibre) >
        100)
        return QStringLiteral("Proteine, grassi, carboidrati e fibra superano i 100 g.");
    // Carbohydrate and fat are required, so by now they were typed; sugars 12 against carbohydrate
    // 10 is refused.
    if (given(Nutrient::Sugars) > given(Nutrient::Carbohydrate))
        return QStringLiteral("Gli zuccheri superano i carboidrati.");
    if (given(Nutrient::Saturated) > given(Nutrient::Fat))
        return QStringLiteral("I grassi saturi superano i grassi.");
    // Energy is checked only against this ceiling, not against the kcal the grams above would
    // give.
    if (given(Nutrient::Energy) > 900)
        return QStringLiteral("Nessun alimento supera le 900 kcal per 100 g.");
    // An empty string means the food can be kept; accept() relies on that.
    return QString();
}

void PracticeFoodDialog::accept()
{
    // The reason is written even when empty, which clears an earlier refusal; the dialog stays
    // open while any reason stands.
    const QString why = refusal();
    m_refusal->setText(why);
    if (why.isEmpty())
        QDialog::accept();
}
