/*
 * Builds the main window from the rows of form1Plan, looks up once the controls it drives into
 * m_c, and wires their buttons. Developing, keeping and showing results are Form1 methods in
 * form1_develop.cpp and form1_archive.cpp. Tab and Shift+Tab move through m_tabStops, one stop per
 * tabOrder entry, instead of Qt's own chain. The height box is watched through eventFilter, so a
 * figure over 2.5 is refused as the focus leaves it. The report and information windows are made
 * on first use, reused after, and held in QPointer fields that the destructor deletes.
 */
#include "form1.h"

#include "assessment/numbers.h"
#include "form1_plan.h"
#include "form1_speech.h"
#include "ui/common/messages.h"
#include "ui/common/session.h"
#include "ui/common/window_look.h"
#include "ui/information/frmlogin.h"
#include "ui/report/form2.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>

namespace {

// One row taller than designed, for the diet plan's button.
const QSize clientSize = pixels(QRect(0, 0, 9195, 7575)).size();

// One entry per tab stop; an option group is one stop.
const QList<QStringList> tabOrder = {
    {"Text1"},
    {"Option1", "Option2"},
    {"Text3"},
    {"Text2"},
    {"Text4"},
    {"Option3", "Option4", "Option5"},
    {"Option6", "Option7", "Option8"},
    {"Command1"},
    {"Command2"},
    {"Command3"},
    {"Command4"},
    {"Command5"},
    {"cmdSalva"},
    {"cmdCalcolo"},
    {"cmdArchivio"},
    {"cmdPiano"},
};

void clearOption(QRadioButton *button)
{
    // An exclusive group refuses to lose its last choice.
    button->setAutoExclusive(false);
    button->setChecked(false);
    // Restored at once, so a later click on an option again unchecks the other options in its
    // group.
    button->setAutoExclusive(true);
}

} // namespace

Form1::Form1(QWidget *parent) : QWidget(parent)
{
    dressWindow(this, "Form1", "Nutrivo", "nutrivo");
    resize(clientSize);
    // Centred on the available area of the primary screen; without a screen the window keeps the
    // position Qt gives it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_controls = buildControls(this, form1Plan());
    const Controls &c = m_controls;
    // Braced in the order of Handled's fields: four boxes, an empty options list, nine buttons,
    // five widgets, an empty explanations list. Reordering the struct must be matched here.
    m_c = {c.get<QLineEdit>("Text1"),
           c.get<QLineEdit>("Text2"),
           c.get<QLineEdit>("Text3"),
           c.get<QLineEdit>("Text4"),
           {},
           c.get<QPushButton>("Command1"),
           c.get<QPushButton>("Command2"),
           c.get<QPushButton>("Command3"),
           c.get<QPushButton>("Command4"),
           c.get<QPushButton>("Command5"),
           c.get<QPushButton>("cmdSalva"),
           c.get<QPushButton>("cmdCalcolo"),
           c.get<QPushButton>("cmdArchivio"),
           c.get<QPushButton>("cmdPiano"),
           c.get("Frame2"),
           c.get("Frame6"),
           c.get("Frame7"),
           c.get("Picture1"),
           c.get("Label82"),
           {}};
    // Option1 to Option8 in order, so indices 0-1 are sex, 2-4 activity and 5-7 build. These are
    // the slices subject() and developKept rely on.
    for (int number = 1; number <= 8; ++number)
        m_c.options << c.get<QRadioButton>(QStringLiteral("Option%1").arg(number));
    for (int number = 37; number <= 41; ++number)
        m_c.explanations << c.get(QStringLiteral("Label%1").arg(number));

    nameInputsForScreenReaders(m_controls);
    // Each label's designed caption goes through setCaption once, so any spoken form spokenResult
    // gives it is set before the first development.
    for (QWidget *widget : m_controls.all()) {
        if (auto *caption = qobject_cast<QLabel *>(widget))
            setCaption(caption->objectName(), caption->text());
    }
    // Names are resolved into widgets here, once; an option group's stop keeps its buttons in
    // tabOrder's order.
    for (const QStringList &stop : tabOrder) {
        QList<QWidget *> widgets;
        for (const QString &name : stop)
            widgets << m_controls.get(name);
        m_tabStops << widgets;
    }

    m_c.Text3->installEventFilter(this);
    connect(m_c.Command1, &QPushButton::clicked, this, &Form1::develop);
    connect(m_c.Command2, &QPushButton::clicked, this, &Form1::showReport);
    connect(m_c.Command3, &QPushButton::clicked, this, &Form1::showInformation);
    connect(m_c.Command4, &QPushButton::clicked, this, &endSession);
    connect(m_c.Command5, &QPushButton::clicked, this, &Form1::ResetAssessment);
    connect(m_c.cmdSalva, &QPushButton::clicked, this, &Form1::keepDevelopment);
    connect(m_c.cmdArchivio, &QPushButton::clicked, this, &Form1::archiveWanted);
    connect(m_c.cmdCalcolo, &QPushButton::clicked, this, &Form1::workingWanted);
    connect(m_c.cmdPiano, &QPushButton::clicked, this, &Form1::showPlan);
    // The platform's Save keys click cmdSalva, and a disabled button ignores click(), so the
    // shortcut follows the button's state.
    auto *save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, m_c.cmdSalva, &QPushButton::click);
    // Saving, the working and the plan need a completed development; develop() enables these
    // buttons and forgetDevelopment() disables them.
    m_c.cmdSalva->setEnabled(false);
    m_c.cmdCalcolo->setEnabled(false);
    m_c.cmdPiano->setEnabled(false);

    m_c.Text1->setFocus();
}

// QPointer reads null for a window already destroyed, and deleting null does nothing.
Form1::~Form1()
{
    // The other windows stand on their own beside this one.
    delete m_report;
    delete m_information;
}

bool Form1::Puntino()
{
    // setText is called only when the text changes, since it also clears the box's undo history
    // and moves its cursor.
    for (QLineEdit *box : {m_c.Text2, m_c.Text3}) {
        const std::string text = box->text().toStdString();
        const std::string pointed = assessment::withDecimalPoint(text);
        if (pointed != text)
            box->setText(QString::fromStdString(pointed));
    }
    return true;
}

void Form1::ResetAssessment()
{
    // forgetDevelopment comes first, so the three development buttons are disabled and
    // developmentChanged is emitted before the controls are emptied.
    forgetDevelopment();
    m_c.Frame6->hide();
    m_c.Command2->setEnabled(false);
    m_c.Frame7->hide();
    m_c.Label82->hide();
    for (QLineEdit *box : {m_c.Text1, m_c.Text2, m_c.Text3})
        box->clear();
    m_c.Frame2->hide();
    m_c.Text4->clear();
    for (QRadioButton *option : std::as_const(m_c.options))
        clearOption(option);
    for (const char *name : {"Label16", "Label18", "Label20", "Label24", "Label25", "Label27"})
        setCaption(name, QString());
    // Empty text hides Label83 and brings back the row of stars in Label21.
    showClassLine({}, {});
    for (QWidget *explanation : std::as_const(m_c.explanations))
        explanation->hide();
}

std::optional<QDateTime> Form1::developmentOnScreen() const
{
    // Example: after developing with height 1,75, retyping 1.75 still counts as unedited and the
    // time is returned; typing 1,80 gives nullopt.
    if (!m_developed || editedSinceDevelopment())
        return std::nullopt;
    return m_developedAt;
}

void Form1::showReport()
{
    // Frame6 stays hidden until a development passes its numeric checks, and ResetAssessment hides
    // it again.
    if (m_c.Frame6->isHidden())
        return;
    if (!developmentOnScreen())
        return refuseChangedDevelopment(this);
    // Made once and kept. It is given a lambda that asks developmentOnScreen afresh on each call,
    // rather than a copied value.
    if (!m_report) {
        auto *report = new Form2(this, [this] { return developmentOnScreen(); });
        connect(report, &Form2::workingWanted, this, &Form1::workingWanted);
        m_report = report;
    }
    m_report->show();
    m_report->activateWindow();
}

void Form1::showInformation()
{
    // frmLogin is made without a parent, so it is not deleted with this window's children; the
    // destructor deletes it.
    if (!m_information)
        m_information = new frmLogin;
    m_information->show();
    m_information->activateWindow();
}

void Form1::checkHeightOnLeaving()
{
    // Example: 175 typed as centimetres reads above 2.5 and is cleared, while 1,75 becomes 1.75
    // through Puntino and passes.
    constexpr double maximumTypedHeight = 2.5;
    Puntino();
    QLineEdit *height = m_c.Text3;
    // Anything that does not read as a number above 2.5 passes here and is left to develop().
    if (!(assessment::readNumber(height->text().toStdString()) > maximumTypedHeight))
        return;
    // Set while the modal warning runs and the focus is put back, so focus changes made by this
    // call are not checked again.
    m_checkingHeight = true;
    showWarning(this, "Inserimento",
                "Il valore inserito nella casella relativa all'altezza non è valido. "
                "Ripetere l'inserimento, grazie!");
    height->clear();
    height->setFocus();
    m_checkingHeight = false;
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_c.Text3 && event->type() == QEvent::FocusOut && !m_checkingHeight) {
        // Only a move within the program counts as leaving the box.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            checkHeightOnLeaving();
    }
    return QWidget::eventFilter(watched, event);
}

bool Form1::focusNextPrevChild(bool next)
{
    // A stop is reachable when its first widget is enabled and visible within the window.
    const auto takesFocus = [](const QList<QWidget *> &stop) {
        return stop.first()->isEnabled() && stop.first()->isVisibleTo(stop.first()->window());
    };
    int current = -1;
    for (int i = 0; i < m_tabStops.size(); ++i) {
        if (m_tabStops[i].contains(focusWidget()))
            current = i;
    }
    const int count = int(m_tabStops.size());
    // Going back is a step of count - 1 modulo count. With 16 stops, Shift+Tab from Text1 (stop 0)
    // tries stop 15, cmdPiano, then stop 14 if that is disabled.
    const int step = next ? 1 : count - 1;
    // From outside the stops, the first step lands on the first or the last one.
    int target = current >= 0 ? current : next ? count - 1 : 0;
    // If no stop is reachable after count tries, target is back where it started, and the focus
    // goes there.
    for (int tries = 0; tries < count; ++tries) {
        target = (target + step) % count;
        if (takesFocus(m_tabStops[target]))
            break;
    }

    // In an option group the checked button takes the focus; with none checked, the first one
    // does.
    QWidget *focus = m_tabStops[target].first();
    for (QWidget *widget : m_tabStops[target]) {
        if (auto *button = qobject_cast<QRadioButton *>(widget); button && button->isChecked())
            focus = button;
    }
    focus->setFocus(Qt::TabFocusReason);
    // Returning true tells Qt the move is done, so its own focus chain is not used.
    return true;
}

void Form1::closeEvent(QCloseEvent *event)
{
    // The close is accepted, then endSession runs as it does for Command4.
    event->accept();
    endSession();
}

QLabel *Form1::label(const QString &name) const
{
    return m_controls.get<QLabel>(name);
}

void Form1::setCaption(const QString &labelName, const std::string &text)
{
    setCaption(labelName, QString::fromStdString(text));
}

void Form1::setCaption(const QString &labelName, const QString &text)
{
    QLabel *target = label(labelName);
    target->setText(text);
    // An accessible name is set only when spokenResult gives one.
    const QString spoken = spokenResult(labelName, text);
    if (!spoken.isEmpty())
        target->setAccessibleName(spoken);
}
