/*
 * Places the archive window's controls, already built from a plan, in a grid of five rows and
 * three columns. The search and the labels are on top, then the lists, the table and the trend,
 * then two rows of buttons, with the status line across the bottom. Each control's current size is
 * frozen first, so the grid's stretch moves only the middle row and the trend column. The controls
 * are then named for a screen reader and chained in tab order, and the window is sized and
 * centred.
 */
#include "archive_window_layout.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace {

// Narrow enough for a 1024 x 768 screen.
const QSize clientSize = pixels(QRect(0, 0, 15000, 6660)).size();

// Builds an unparented row of the named controls, 8 pixels apart; the grid's addLayout takes
// ownership of it.
QHBoxLayout *row(const Controls &c, std::initializer_list<const char *> names)
{
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    for (const char *name : names)
        line->addWidget(c.get(name));
    return line;
}

// Freezes each named control at the width it has now, so the grid can neither stretch nor shrink
// it.
void keepWidth(const Controls &c, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        c.get(name)->setFixedWidth(c.get(name)->width());
}

void nameForScreenReader(const Controls &c)
{
    auto *search = c.get<QLineEdit>("txtCerca");
    search->setAccessibleName("Cerca soggetto");
    search->setClearButtonEnabled(true);
    c.get<QLabel>("lblCerca")->setBuddy(search);
    c.get("lstSoggetti")->setAccessibleName("Soggetti");
    c.get("tblValutazioni")->setAccessibleName("Valutazioni del soggetto");
}

void setKeyboardOrder(QWidget *window, const Controls &c)
{
    const char *order[] = {
        "txtCerca",     "lstSoggetti",        "tblValutazioni",     "cmdApri",       "cmdElimina",
        "cmdRinomina",  "cmdEliminaSoggetto", "cmdCopia",           "cmdRipristina", "cmdStudio",
        "cmdPersonale", "cmdTrasferisci",     "cmdStampaAndamento", "cmdRegistro",   "cmdEsporta",
        "cmdChiudi",    "cmdRiprova"};
    // Tab order is set pairwise along the list: 17 names give 16 links, each control pointing to
    // the next, with Riprova after Chiudi.
    for (size_t i = 1; i < std::size(order); ++i)
        window->setTabOrder(c.get(order[i - 1]), c.get(order[i]));
}

} // namespace

void layOutArchiveWindow(QWidget *window, const Controls &c, QWidget *trend)
{
    auto *grid = new QGridLayout(window);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(7);
    // The buttons share their column, at the plan's height.
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        // With the horizontal policy Ignored, a button's text no longer sets its width, so buttons
        // in one row split the cell between them. Vertically each keeps its current height.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setFixedHeight(button->height());
    }
    keepWidth(c, {"lstSoggetti", "tblValutazioni", "cmdTrasferisci", "cmdChiudi", "cmdRiprova"});
    c.get("lblStato")->setFixedHeight(c.get("lblStato")->height());
    QWidget *picture = c.get("picAndamento");
    // The picture control gets a layout with no margins that holds the trend view, so the trend
    // fills it and becomes its child.
    auto *trendBox = new QVBoxLayout(picture);
    trendBox->setContentsMargins(0, 0, 0, 0);
    trendBox->addWidget(trend);
    trend->setObjectName("vistaAndamento");

    grid->addLayout(row(c, {"lblCerca", "txtCerca"}), 0, 0);
    grid->addWidget(c.get("lblValutazioni"), 0, 1);
    grid->addWidget(c.get("lblAndamento"), 0, 2);
    grid->addWidget(c.get("lstSoggetti"), 1, 0);
    grid->addWidget(c.get("tblValutazioni"), 1, 1);
    grid->addWidget(picture, 1, 2);
    grid->addLayout(row(c, {"cmdRinomina", "cmdEliminaSoggetto"}), 2, 0);
    grid->addLayout(row(c, {"cmdApri", "cmdElimina"}), 2, 1);
    grid->addLayout(row(c, {"cmdStampaAndamento", "cmdRegistro", "cmdEsporta"}), 2, 2);
    grid->addLayout(row(c, {"cmdCopia", "cmdRipristina"}), 3, 0);
    grid->addLayout(row(c, {"cmdStudio", "cmdPersonale"}), 3, 1);
    QHBoxLayout *last = row(c, {"cmdTrasferisci"});
    last->addWidget(c.get("cmdChiudi"), 0, Qt::AlignRight);
    grid->addLayout(last, 3, 2);
    // "Riprova", when shown, narrows the status line.
    grid->addLayout(row(c, {"lblStato", "cmdRiprova"}), 4, 0, 1, 3);
    // Only row 1 and column 2 stretch. Extra height goes to the list, the table and the picture;
    // extra width goes to the picture alone, since the list and the table keep fixed widths.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(2, 1);

    nameForScreenReader(c);
    setKeyboardOrder(window, c);
    window->setMinimumSize(clientSize);
    // Minimum and starting size are the same. Centring subtracts the window's own centre from the
    // screen's: on an available area 1280 wide starting at x 0, a window 1000 wide moves to x 639
    // − 499 = 140.
    window->resize(clientSize);
    // Centred where the screen holds it; elsewhere the window manager places it.
    if (const QScreen *screen = QGuiApplication::primaryScreen();
        screen && screen->availableGeometry().width() >= window->width())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void setTableColumns(QTableView *table)
{
    // Six fixed widths, one for each model column, 376 pixels in all. The last section no longer
    // stretches, so a wider table leaves space instead of widening the last column.
    const int widths[] = {86, 56, 40, 74, 62, 58};
    table->horizontalHeader()->setStretchLastSection(false);
    for (int column = 0; column < 6; ++column)
        table->setColumnWidth(column, widths[column]);
}
