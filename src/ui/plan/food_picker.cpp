/*
 * Finds foods by typed text and group, lists the matches, and emits the chosen food together with
 * the chosen meal. Its buttons create, change or remove the practice's own foods. m_finder owns
 * the food vector, and each list item stores an index into that vector under Qt::UserRole;
 * current() maps the current item back through it, so search() must rebuild the list whenever
 * m_finder is replaced. search() runs at construction and on every text or group change, then
 * selects the first row and refreshes the button states. Edits and removals are only reported by
 * signal, never applied here.
 */
#include "food_picker.h"

#include "plan_texts.h"
#include "practice_food_dialog.h"
#include "ui/common/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

using namespace assessment;

// The finder starts from listedFoods(), so the list has content before setFoods is ever called.
FoodPicker::FoodPicker(QWidget *parent)
    : QGroupBox(QStringLiteral("Alimenti"), parent),
      m_finder(std::make_unique<FoodFinder>(listedFoods()))
{
    setObjectName("grpAlimenti");
    m_search = new QLineEdit(this);
    m_search->setObjectName("txtCercaAlimento");
    m_search->setPlaceholderText(QStringLiteral("parte del nome"));
    m_search->setClearButtonEnabled(true);
    m_group = new QComboBox(this);
    m_group->setObjectName("cboGruppo");
    // The data value -1 marks "all groups", and search() turns any negative value into no group
    // filter.
    m_group->addItem(QStringLiteral("tutti i gruppi"), -1);
    for (FoodGroup group : foodGroups)
        m_group->addItem(QString::fromUtf8(captionOf(group)), int(group));
    m_found = new QListWidget(this);
    m_found->setObjectName("lstAlimenti");
    m_found->setAccessibleName(QStringLiteral("Alimenti trovati"));
    m_meal = new QComboBox(this);
    m_meal->setObjectName("cboPasto");
    // setMeal selects an item by the index int(meal), not by its data, so it depends on the items
    // being added here in the order of meals.
    for (Meal meal : meals)
        m_meal->addItem(mealTitle(meal), int(meal));
    m_add = new QPushButton(QStringLiteral("Aggiungi"), this);
    m_add->setObjectName("cmdAggiungi");
    m_new = new QPushButton(QStringLiteral("Nuovo alimento..."), this);
    m_new->setObjectName("cmdNuovoAlimento");
    m_change = new QPushButton(QStringLiteral("Modifica..."), this);
    m_change->setObjectName("cmdModificaAlimento");
    m_remove = new QPushButton(QStringLiteral("Elimina"), this);
    m_remove->setObjectName("cmdEliminaAlimento");

    // The & marks the mnemonic letter. setBuddy makes Alt plus that letter move focus to the
    // paired field.
    auto *searchLabel = new QLabel(QStringLiteral("&Cerca:"), this);
    searchLabel->setBuddy(m_search);
    auto *groupLabel = new QLabel(QStringLiteral("Gr&uppo:"), this);
    groupLabel->setBuddy(m_group);
    auto *mealLabel = new QLabel(QStringLiteral("&Nel pasto:"), this);
    mealLabel->setBuddy(m_meal);
    auto *grid = new QGridLayout(this);
    grid->addWidget(searchLabel, 0, 0);
    grid->addWidget(m_search, 0, 1, 1, 2);
    grid->addWidget(groupLabel, 1, 0);
    grid->addWidget(m_group, 1, 1, 1, 2);
    grid->addWidget(m_found, 2, 0, 1, 3);
    grid->addWidget(mealLabel, 3, 0);
    grid->addWidget(m_meal, 3, 1);
    grid->addWidget(m_add, 3, 2);
    auto *own = new QHBoxLayout;
    own->addWidget(m_new);
    own->addWidget(m_change);
    own->addWidget(m_remove);
    grid->addLayout(own, 4, 0, 1, 3);

    connect(m_search, &QLineEdit::textChanged, this, &FoodPicker::search);
    connect(m_group, &QComboBox::currentIndexChanged, this, &FoodPicker::search);
    connect(m_found, &QListWidget::itemActivated, this, &FoodPicker::chooseCurrent);
    connect(m_add, &QPushButton::clicked, this, &FoodPicker::chooseCurrent);
    connect(m_new, &QPushButton::clicked, this, [this] {
        Food food;
        // With "tutti i gruppi" chosen the data is -1. std::max turns that into group 0, so a new
        // food always gets a cast from a non-negative value.
        food.group = static_cast<FoodGroup>(std::max(0, m_group->currentData().toInt()));
        // Every nutrient starts as notGiven rather than zero before the dialog opens.
        food.per100g.fill(notGiven);
        editFood(food);
    });
    connect(m_change, &QPushButton::clicked, this, [this] {
        if (const Food *food = current())
            editFood(*food);
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        // Nothing is removed here: after confirmation the owner receives practiceFoodRemoved and
        // acts on it.
        const Food *food = current();
        if (food &&
            confirmed(this, QStringLiteral("Elimina alimento"),
                      QStringLiteral("Eliminare \"%1\" dagli alimenti dello studio? I piani "
                                     "già salvati lo conservano com'era.")
                          .arg(QString::fromStdString(food->name)),
                      QStringLiteral("Elimina")))
            emit practiceFoodRemoved(*food);
    });
    // Change and Remove are enabled only for the practice's own foods, so listed foods cannot be
    // edited or deleted from this box.
    connect(m_found, &QListWidget::currentRowChanged, this, [this] {
        const Food *food = current();
        m_change->setEnabled(food && food->isPracticeOwn());
        m_remove->setEnabled(food && food->isPracticeOwn());
    });
    // The filter lets the search box take Enter and the arrow keys; see eventFilter.
    m_search->installEventFilter(this);
    // Fills the list for the initial empty text and all groups.
    search();
}

void FoodPicker::setFoods(std::vector<Food> foods)
{
    // A new finder makes the indices stored in the list items meaningless, so the list is rebuilt
    // at once.
    m_finder = std::make_unique<FoodFinder>(std::move(foods));
    search();
}

const std::vector<Food> &FoodPicker::foods() const
{
    return m_finder->foods();
}

void FoodPicker::setMeal(Meal meal)
{
    m_meal->setCurrentIndex(int(meal));
}

bool FoodPicker::eventFilter(QObject *watched, QEvent *event)
{
    // From the search box: Enter takes the food shown first or chosen, the
    // arrows move through the list.
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseCurrent();
            return true;
        }
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            const int step = key == Qt::Key_Down ? 1 : -1;
            // No current row (-1) plus Down gives 0. Otherwise the row stays within the list: with
            // 5 rows, Down from row 4 stays at 4, and Up from 0 stays at 0.
            const int row = std::clamp(m_found->currentRow() + step, 0, m_found->count() - 1);
            m_found->setCurrentRow(row);
            return true;
        }
    }
    // Other keys, other events and other watched objects go to the base handler.
    return QGroupBox::eventFilter(watched, event);
}

void FoodPicker::search()
{
    const int group = m_group->currentData().toInt();
    const std::optional<FoodGroup> in =
        group < 0 ? std::nullopt : std::optional<FoodGroup>(static_cast<FoodGroup>(group));
    const std::vector<std::size_t> found = m_finder->find(m_search->text().toStdString(), in);
    // Repainting is paused while the list is cleared and refilled, so it does not redraw once per
    // item.
    m_found->setUpdatesEnabled(false);
    m_found->clear();
    for (std::size_t index : found) {
        const Food &food = m_finder->foods()[index];
        QString caption = QString::fromStdString(food.name);
        if (food.isPracticeOwn())
            caption += QStringLiteral(" (dello studio)");
        auto *item = new QListWidgetItem(caption, m_found);
        // Stores the food's position in m_finder->foods(), which current() reads back.
        item->setData(Qt::UserRole, qulonglong(index));
    }
    if (m_found->count() > 0)
        m_found->setCurrentRow(0);
    m_found->setUpdatesEnabled(true);
    m_add->setEnabled(m_found->count() > 0);
    // The button states are set here as well as in the currentRowChanged handler, so they are also
    // right when the list ends up empty.
    const Food *food = current();
    m_change->setEnabled(food && food->isPracticeOwn());
    m_remove->setEnabled(food && food->isPracticeOwn());
}

const Food *FoodPicker::current() const
{
    const QListWidgetItem *item = m_found->currentItem();
    // The pointer goes into the finder's vector and stays valid only until setFoods replaces the
    // finder.
    return item ? &m_finder->foods()[item->data(Qt::UserRole).toULongLong()] : nullptr;
}

void FoodPicker::chooseCurrent()
{
    if (const Food *food = current())
        emit foodChosen(*food, static_cast<Meal>(m_meal->currentData().toInt()));
}

void FoodPicker::editFood(const Food &food)
{
    PracticeFoodDialog dialog(food, this);
    // Only an accepted dialog emits a signal, and it carries the food as returned by
    // dialog.food().
    if (dialog.exec() == QDialog::Accepted)
        emit practiceFoodEdited(dialog.food());
}
