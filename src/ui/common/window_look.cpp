#include "window_look.h"

#include "artwork.h"
#include "fonts.h"
#include "system_colours.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace {

// Enter presses the focused push button, as Space does, as on the desktop the
// program comes from. No button becomes a window's default: an Enter that the
// focused control does not take reaches the window, and only then does this.
class EnterPressesFocusedButton : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat() ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QPushButton *>(static_cast<QWidget *>(watched)->focusWidget());
        if (!button || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        return true;
    }
};

} // namespace

void dressWindow(QWidget *window, const QString &name, const QString &caption, const QString &icon)
{
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setWindowIcon(artworkIcon(icon));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, SystemColour::buttonFace);
    window->setPalette(palette);
    window->setFont(designFont("MS Sans Serif", 8.25));
    window->installEventFilter(new EnterPressesFocusedButton(window));
}
