#pragma once

// The archive window's readings: the subjects with the selected one's
// assessments, or the assessments alone, asked of the session and told by
// signals when they come. An answer overtaken by a newer reading of the same
// kind is dropped. A reading unanswered for a moment is told too.

#include "archive/archive_session.h"

#include <QObject>
#include <functional>

class ArchiveKeeper;
class QTimer;
class QWidget;

class ArchiveReader : public QObject
{
    Q_OBJECT

public:
    // The subjects, and the selected one's assessments, as read together.
    struct Read
    {
        Archive::Reading<KeptSubject> subjects;
        Archive::Reading<KeptAssessment> assessments;
        qint64 assessmentsOf = 0;
        bool viewLogged = false; // the reading of the assessments went into the log
    };

    ArchiveReader(ArchiveSession &session, QWidget *window);

    // logView: the subject's assessments are read as a new access, and logged.
    // then runs after read(), unless a newer reading overtook this one.
    void readAll(qint64 selectedId, bool logView, const std::function<void()> &then = {});
    // The same after a command, over its title: the small window shows when
    // the answer is slow, and then runs in any case.
    void readAllAfter(const QString &title, qint64 selectedId, bool logView,
                      const std::function<void()> &then);
    void readAssessments(qint64 subjectId, bool logView);
    // The assessments still to come are not told: no subject is selected now.
    void forgetAssessments() { ++m_assessmentsAsked; }
    // A server that did not answer opened again, then read.
    void reopen(ArchiveKeeper &keeper, const std::function<void()> &then);
    // Whether a reading has not been answered yet.
    bool awaiting() const { return m_awaited > 0; }

signals:
    void read(const ArchiveReader::Read &read);
    void assessmentsRead(qint64 subjectId, const Archive::Reading<KeptAssessment> &assessments,
                         bool viewLogged);
    // No answer yet after a moment.
    void slow();
    // Every reading answered; slowTold: slow() was emitted meanwhile.
    void answered(bool slowTold);
    // Another workstation changed the archive: worth reading again. The first
    // change of a burst is told at once, the rest together after it.
    void changedElsewhere();

private:
    static Read readArchive(Archive &archive, qint64 selectedId, bool logView);
    void sent();
    void came();
    void tell(quint64 asked, const Read &read);
    void heardChange();
    void burstGathered();

    ArchiveSession &m_session;
    QWidget *m_window;
    QTimer *m_slow;
    QTimer *m_burst; // the burst's gathering, after its first change told
    bool m_changedSinceTold = false;
    int m_awaited = 0;
    // Each reading numbered: one answered after a newer was sent is not told.
    quint64 m_subjectsAsked = 0;
    quint64 m_assessmentsAsked = 0;
};
