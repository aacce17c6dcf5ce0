#pragma once

// The program's messages: modal boxes with one OK button, and the question
// before a change that cannot be undone.

class QString;
class QWidget;

void showInformation(QWidget *parent, const QString &title, const QString &text);
void showWarning(QWidget *parent, const QString &title, const QString &text);
void showCritical(QWidget *parent, const QString &title, const QString &text);
// Whether the user pressed action, a change that cannot be undone; "Annulla"
// is the default.
bool confirmed(QWidget *parent, const QString &title, const QString &text, const QString &action);
