#pragma once

// The report window: the subject and the results of the main window on one
// page, copied afresh when it is first shown and each time the user comes to
// it from another window of the program; printed, or saved as a PDF.

#include "print_choices.h"
#include "ui/common/control_plan.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QWindow;

// "I dati sono stati cambiati dopo lo sviluppo...": nothing printed.
void refuseChangedDevelopment(QWidget *parent);

class Form2 : public QWidget
{
    Q_OBJECT

public:
    // When the development on screen was made; none when the main window's
    // boxes and options no longer hold its inputs, or it was refused.
    using DevelopmentOnScreen = std::function<std::optional<QDateTime>()>;

    // Reads the main window's controls by name; writes nothing back. The page
    // is dated as the development on screen, or now without the function.
    explicit Form2(QWidget *mainWindow, DevelopmentOnScreen developmentOnScreen = {});

signals:
    // "Come si calcola..." from the page's context menu.
    void workingWanted();

protected:
    void changeEvent(QEvent *event) override;

private:
    std::optional<QDateTime> developedAt() const;
    void refresh();
    // Says why where the page is no longer the development on screen.
    bool printable();
    void print();
    void savePdf();
    PrintRequest printRequest() const;
    // The page is drawn without its print button, which comes back afterwards.
    PageDrawing pageWithoutButton();

    QLabel *label(const QString &name) const;
    QString sourceText(const QString &name) const;
    bool sourceChecked(const QString &name) const;

    QPointer<QWidget> m_mainWindow;
    DevelopmentOnScreen m_developmentOnScreen;
    Controls m_controls;
    QPushButton *m_print; // "Conferma stampa ..."
    // The window that had the focus last: null for another application.
    QPointer<QWindow> m_focusBefore;
    bool m_refreshed = false;
};
