#pragma once

// What the archive window does with one subject's data: opens an assessment,
// deletes it or the subject, renames the subject, prints the course and
// shows who accessed the data. Each access is logged first: one the log
// refuses is not done. A change refused because another workstation made
// one meanwhile says what that was, from the archive read again.

#include "archive/archive_session.h"
#include "command_gate.h"

#include <QObject>
#include <functional>

class SubjectListModel;
class QWidget;
class frmRegistro;

class SubjectCommands : public QObject
{
    Q_OBJECT

public:
    SubjectCommands(QWidget *window, ArchiveSession &session, const SubjectListModel &subjects,
                    CommandGate &gate);

    // Each takes the subject and assessment as the user saw them: another
    // workstation's change read while a question is open replaces the lists.
    void open(const KeptSubject &subject, const KeptAssessment &kept);
    void removeAssessment(const KeptSubject &subject, const KeptAssessment &kept);
    void removeSubject(const KeptSubject &subject);
    void rename(const KeptSubject &subject);
    void printCourse(const KeptSubject &subject, const QList<KeptAssessment> &assessments);
    void showAccessLog(const KeptSubject &subject);

signals:
    void assessmentOpened(const KeptSubject &subject, const KeptAssessment &assessment);
    // The archive read again after a change, the small window over title
    // when slow; then once it is shown.
    void readAgain(const QString &title, const std::function<void()> &then);

private:
    using Held = CommandGate::Held;
    // A rename refused because of another workstation's is asked again, with
    // what the user typed, over the name as it is now.
    void renameAsked(KeptSubject seen, const QString &typed, const Held &held);
    // The access logged for the subject, then then; when the log did not
    // take it, the user is told and nothing follows.
    void logged(const QString &title, Access access, qint64 subjectId, const Held &held,
                const std::function<void()> &then);
    void changing(const QString &title, const std::function<WriteOutcome(Archive &)> &change,
                  const std::function<void(WriteOutcome)> &then);
    void report(const QString &title, WriteOutcome outcome, const Held &held);
    // whenGone: the outcome when the subject is no longer there, if it differs.
    void reportStale(const QString &title, const KeptSubject &seen, const QString &outcome,
                     const QString &whenGone, const Held &held,
                     const std::function<void()> &then = {});

    QWidget *m_window;
    ArchiveSession &m_session;
    const SubjectListModel &m_subjects;
    CommandGate &m_gate;
    frmRegistro *m_accessLog = nullptr; // made when first asked for
};
