#pragma once

// The archive window: the kept subjects, found as one types, and the selected
// subject's assessments, newest first, with their trend; the commands on a
// subject's data and on the whole archive. The lists follow the archive:
// read again after each change, here or at another workstation, keeping the
// search, the selections and where they were scrolled to.

#include "archive/archive_session.h"
#include "archive_reader.h"
#include "ui/common/control_plan.h"

#include <QTime>
#include <QWidget>

class ArchiveCommands;
class ArchiveKeeper;
class AssessmentTableModel;
class CommandGate;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTimer;
class SubjectCommands;
class SubjectListModel;
class TrendView;

class frmArchivio : public QWidget
{
    Q_OBJECT

public:
    frmArchivio(ArchiveSession &archive, ArchiveKeeper &keeper, QWidget *parent = nullptr);

    // Reads the archive again, keeping the subject selected; shown when the
    // answer comes, then then.
    void reload(const std::function<void()> &then = {});
    // Whether a reading sent to the archive has not been answered yet.
    bool awaitingArchive() const { return m_reader->awaiting(); }

signals:
    void assessmentOpened(const KeptSubject &subject, const KeptAssessment &assessment);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void connectCommands();
    // Another workstation's change: read again.
    void refresh();
    // After a command, over its title.
    void readAgain(const QString &title, const std::function<void()> &then);
    void showRead(const ArchiveReader::Read &read);
    // The selected subject's assessments, asked for; shown when they come.
    void showAssessments();
    void showAssessmentsOf(qint64 subjectId, const Archive::Reading<KeptAssessment> &read,
                           bool viewLogged);
    // A server that did not answer is tried again by itself now and then.
    void retryUnanswered();
    void showStatus();
    void updateCommands();
    // Whether the subject's assessments read now are a new look at them, logged.
    bool newLookAt(qint64 subjectId) const { return subjectId != m_viewLoggedOf; }
    const KeptSubject *selectedSubject() const;
    const KeptAssessment *selectedAssessment() const;

    ArchiveSession &m_archive;
    ArchiveKeeper &m_keeper;
    Controls m_controls;
    struct Handled
    {
        QLineEdit *txtCerca;
        QListView *lstSoggetti;
        QTableView *tblValutazioni;
        QPushButton *cmdRinomina, *cmdEliminaSoggetto, *cmdApri, *cmdElimina, *cmdCopia,
            *cmdRipristina, *cmdStampaAndamento, *cmdRegistro, *cmdEsporta, *cmdChiudi, *cmdStudio,
            *cmdPersonale, *cmdTrasferisci, *cmdRiprova;
        QLabel *lblStato;
    } m_c;
    SubjectListModel *m_subjects;
    QSortFilterProxyModel *m_foundSubjects;
    AssessmentTableModel *m_assessments; // of the selected subject
    TrendView *m_trend;
    ArchiveReader *m_reader;
    CommandGate *m_gate;
    SubjectCommands *m_subjectCommands;
    ArchiveCommands *m_archiveCommands;
    QTimer *m_retry; // a reading that failed, tried again
    // A reading that fails keeps what was read before, marked as not current.
    QTime m_subjectsReadAt;
    bool m_subjectsUnread = false;
    qint64 m_assessmentsOf = 0;
    bool m_assessmentsUnread = false;
    bool m_assessmentsUnlogged = false; // refused: the log did not take the reading
    // The subject whose viewing is logged: the same subject read again after
    // another workstation's change is not a new access.
    qint64 m_viewLoggedOf = 0;
};
