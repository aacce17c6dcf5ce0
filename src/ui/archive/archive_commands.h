#pragma once

// What the archive window does with the whole archive: a copy saved, the
// personal file restored from one, a spreadsheet file, another archive in
// use, and the personal file moved into the practice's.

#include "archive/archive_session.h"
#include "command_gate.h"

#include <QObject>
#include <functional>
#include <optional>

class ArchiveKeeper;
class QWidget;

class ArchiveCommands : public QObject
{
    Q_OBJECT

public:
    ArchiveCommands(QWidget *window, ArchiveSession &session, ArchiveKeeper &keeper,
                    CommandGate &gate);

    void saveCopy();
    void restoreCopy();
    // The selected subject's assessments, or the whole archive's.
    void exportAssessments(const std::optional<KeptSubject> &selected);
    void chooseServer();
    void usePersonal();
    void transferPersonal();

signals:
    // Another archive came into use: nothing read of the last one stands.
    void archiveChanged();
    // The archive read again after a change, the small window over title
    // when slow; then once it is shown.
    void readAgain(const QString &title, const std::function<void()> &then);
    // For the status line.
    void said(const QString &text);

private:
    using Held = CommandGate::Held;
    void restoreConfirmed(const QString &title, const QString &source, const Held &held);

    QWidget *m_window;
    ArchiveSession &m_session;
    ArchiveKeeper &m_keeper;
    CommandGate &m_gate;
};
