/*
 * Shows the wait for one archive request. The constructor sets the wait cursor and schedules the
 * slow window after slowAnswerMs. The destructor, run once the request ends, restores the cursor
 * and removes the window.
 */
#include "archive_wait.h"

#include <QGuiApplication>
#include <QProgressDialog>
#include <QTimer>

AwaitedAnswer::AwaitedAnswer(QWidget *over, const QString &title, ArchiveSession &session)
    : QObject(&session), m_over(over), m_title(title), m_session(session)
{
    // Each instance pushes one override cursor and its destructor pops it, so overlapping waits
    // stay balanced.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Most answers come within the moment: no window for them.
    QTimer::singleShot(slowAnswerMs, this, &AwaitedAnswer::showSlowWindow);
}

AwaitedAnswer::~AwaitedAnswer()
{
    QGuiApplication::restoreOverrideCursor();
    if (m_window)
        m_window->deleteLater();
}

void AwaitedAnswer::showSlowWindow()
{
    // With an empty title, only the cursor is shown.
    if (m_title.isEmpty())
        return;
    auto *slow = new QProgressDialog(QStringLiteral("Il server dello studio è lento a rispondere: "
                                                    "si può attendere o annullare."),
                                     QStringLiteral("Annulla"), 0, 0, m_over);
    m_window = slow;
    slow->setObjectName(QStringLiteral("frmAttesa"));
    slow->setWindowTitle(m_title);
    // Shown at once, and neither reset nor closed by the dialog itself; only the destructor
    // removes it.
    slow->setMinimumDuration(0);
    slow->setAutoReset(false);
    slow->setAutoClose(false);
    // Cancelled: the statement ends at once, and its outcome is still told.
    connect(slow, &QProgressDialog::canceled, &m_session, &ArchiveSession::cancelWaiting);
    slow->open();
}
