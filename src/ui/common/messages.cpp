/*
 * Wraps QMessageBox in modal calls: three boxes with one OK button that differ only in their icon,
 * and a question that returns true only when its action button is pressed.
 */
#include "messages.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

void showMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

void showInformation(QWidget *parent, const QString &title, const QString &text)
{
    showMessage(parent, QMessageBox::Information, title, text);
}

void showWarning(QWidget *parent, const QString &title, const QString &text)
{
    showMessage(parent, QMessageBox::Warning, title, text);
}

void showCritical(QWidget *parent, const QString &title, const QString &text)
{
    showMessage(parent, QMessageBox::Critical, title, text);
}

bool confirmed(QWidget *parent, const QString &title, const QString &text, const QString &action)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(action, QMessageBox::DestructiveRole);
    // Annulla is the default button, so Enter with nothing else taking it cancels.
    box.setDefaultButton(box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole));
    box.exec();
    // Closing the box or pressing Escape leaves clickedButton other than yes, so the answer is
    // false.
    return box.clickedButton() == yes;
}
