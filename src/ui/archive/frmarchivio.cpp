/*
 * Runs the archive window: a searchable, sorted list of subjects, the selected subject's
 * assessments in a table and a trend, and buttons for commands on a subject and on the whole
 * archive. Readings go out through an ArchiveReader, and its signals bring them back to showRead
 * and showAssessmentsOf. These update the models, the status line and the retry timer. A
 * CommandGate held by a running command disables the others through updateCommands. Shared state
 * records whose assessments are shown, whether a reading failed or was refused by the log, and
 * whose viewing is already logged.
 */
#include "frmarchivio.h"

#include "archive_commands.h"
#include "archive_keeper.h"
#include "archive_texts.h"
#include "archive_window_layout.h"
#include "assessment_table_model.h"
#include "command_gate.h"
#include "frmarchivio_plan.h"
#include "subject_commands.h"
#include "subject_list_model.h"
#include "ui/common/window_look.h"
#include "ui/trend/trend_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>

namespace {

// A server that did not answer a reading is asked again this often.
constexpr int retryUnansweredMs = 30000;

} // namespace

// m_trend starts without a parent; layOutArchiveWindow puts it in the picture control's layout,
// which gives it one.
frmArchivio::frmArchivio(ArchiveSession &archive, ArchiveKeeper &keeper, QWidget *parent)
    : QWidget(parent, Qt::Window), m_archive(archive), m_keeper(keeper),
      m_subjects(new SubjectListModel(this)), m_foundSubjects(new QSortFilterProxyModel(this)),
      m_assessments(new AssessmentTableModel(this)), m_trend(new TrendView),
      m_reader(new ArchiveReader(archive, this)), m_gate(new CommandGate(this)),
      m_retry(new QTimer(this))
{
    dressWindow(this, "frmArchivio", "Archivio valutazioni", "nutrivo");
    m_controls = buildControls(this, frmArchivioPlan());
    const Controls &c = m_controls;
    // Typed pointers to the controls used after construction, so each lookup by name happens only
    // once.
    m_c = {c.get<QLineEdit>("txtCerca"),
           c.get<QListView>("lstSoggetti"),
           c.get<QTableView>("tblValutazioni"),
           c.get<QPushButton>("cmdRinomina"),
           c.get<QPushButton>("cmdEliminaSoggetto"),
           c.get<QPushButton>("cmdApri"),
           c.get<QPushButton>("cmdElimina"),
           c.get<QPushButton>("cmdCopia"),
           c.get<QPushButton>("cmdRipristina"),
           c.get<QPushButton>("cmdStampaAndamento"),
           c.get<QPushButton>("cmdRegistro"),
           c.get<QPushButton>("cmdEsporta"),
           c.get<QPushButton>("cmdChiudi"),
           c.get<QPushButton>("cmdStudio"),
           c.get<QPushButton>("cmdPersonale"),
           c.get<QPushButton>("cmdTrasferisci"),
           c.get<QPushButton>("cmdRiprova"),
           c.get<QLabel>("lblStato")};
    // Hidden until showStatus finds a reading that failed.
    m_c.cmdRiprova->hide();
    layOutArchiveWindow(this, m_controls, m_trend);

    // The list shows this proxy, filtered and sorted on the name, both ignoring case and sorted in
    // the locale's order. A single sort(0) keeps it sorted as the source changes.
    m_foundSubjects->setSourceModel(m_subjects);
    m_foundSubjects->setFilterRole(SubjectListModel::NameRole);
    m_foundSubjects->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_foundSubjects->setSortRole(SubjectListModel::NameRole);
    m_foundSubjects->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_foundSubjects->setSortLocaleAware(true);
    m_foundSubjects->sort(0);
    m_c.lstSoggetti->setModel(m_foundSubjects);
    m_c.tblValutazioni->setModel(m_assessments);
    setTableColumns(m_c.tblValutazioni);
    connect(m_c.txtCerca, &QLineEdit::textChanged, this, [this](const QString &text) {
        // simplified trims and collapses spaces, so "  ab   c " searches as "ab c". The status
        // count and the shown assessments then follow what is still found.
        m_foundSubjects->setFilterFixedString(text.simplified());
        showStatus();
        showAssessments();
    });
    // Down from the search box goes into the list of what it found.
    connect(new QShortcut(Qt::Key_Down, m_c.txtCerca, nullptr, nullptr, Qt::WidgetShortcut),
            &QShortcut::activated, this, [this] {
                m_c.lstSoggetti->setFocus(Qt::TabFocusReason);
                // With nothing current, the first found subject becomes current; with nothing
                // found, index(0, 0) is invalid and nothing is chosen.
                if (!m_c.lstSoggetti->currentIndex().isValid())
                    m_c.lstSoggetti->setCurrentIndex(m_foundSubjects->index(0, 0));
            });
    connect(m_c.lstSoggetti->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &frmArchivio::showAssessments);
    // A screen reader selects an item without moving the current one there.
    connect(m_c.lstSoggetti->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected) {
                // NoUpdate moves the current index without touching the selection, and that
                // current change then shows the subject's assessments.
                if (!selected.indexes().isEmpty())
                    m_c.lstSoggetti->selectionModel()->setCurrentIndex(
                        selected.indexes().first(), QItemSelectionModel::NoUpdate);
            });
    connect(m_c.tblValutazioni->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &frmArchivio::updateCommands);
    // The table is newest first, the trend oldest first.
    connect(m_c.tblValutazioni->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // Rows map by n − 1 − row: with 5 assessments, table row 0, the newest, is trend
                // point 4. No current row clears the highlight with −1.
                m_trend->setHighlighted(
                    current.isValid() ? m_assessments->rowCount() - 1 - current.row() : -1);
            });
    connect(m_trend, &TrendView::pointChosen, this, [this](int point) {
        // The same mapping backwards: point 4 of 5 selects row 0.
        m_c.tblValutazioni->setCurrentIndex(
            m_assessments->index(m_assessments->rowCount() - 1 - point, 0));
    });
    connectCommands();

    connect(m_reader, &ArchiveReader::read, this, &frmArchivio::showRead);
    connect(m_reader, &ArchiveReader::assessmentsRead, this, &frmArchivio::showAssessmentsOf);
    connect(m_reader, &ArchiveReader::slow, this, [this] {
        // This text replaces the status until the answer comes; answered restores the status only
        // when this text was shown.
        m_c.lblStato->setText(
            QStringLiteral("Il server dello studio è lento a rispondere: lettura in corso..."));
    });
    // The line said the server was slow: it says what was read now.
    connect(m_reader, &ArchiveReader::answered, this, [this](bool slowTold) {
        if (slowTold)
            showStatus();
    });
    connect(&m_keeper, &ArchiveKeeper::changed, this, [this] { reload(); });
    connect(m_reader, &ArchiveReader::changedElsewhere, this, &frmArchivio::refresh);
    // The timer is armed here and is started and stopped by showStatus as readings fail or
    // succeed.
    m_retry->setInterval(retryUnansweredMs);
    connect(m_retry, &QTimer::timeout, this, &frmArchivio::retryUnanswered);
    updateCommands();
}

void frmArchivio::connectCommands()
{
    // Both command sets share the gate: a command holding it emits changed, and updateCommands
    // then disables the others.
    m_subjectCommands = new SubjectCommands(this, m_archive, *m_subjects, *m_gate);
    m_archiveCommands = new ArchiveCommands(this, m_archive, m_keeper, *m_gate);
    connect(m_gate, &CommandGate::changed, this, &frmArchivio::updateCommands);
    connect(m_subjectCommands, &SubjectCommands::assessmentOpened, this,
            &frmArchivio::assessmentOpened);
    connect(m_subjectCommands, &SubjectCommands::readAgain, this, &frmArchivio::readAgain);
    connect(m_archiveCommands, &ArchiveCommands::readAgain, this, &frmArchivio::readAgain);
    connect(m_archiveCommands, &ArchiveCommands::said, m_c.lblStato, &QLabel::setText);
    // Once the archive itself changes, the old reading time no longer describes it. Setting
    // m_viewLoggedOf to 0 makes the next reading of any selected subject a new look to log.
    connect(m_archiveCommands, &ArchiveCommands::archiveChanged, this, [this] {
        m_subjectsReadAt = QTime();
        m_viewLoggedOf = 0;
    });

    // Each copies what the user saw (the lists may be read again while it
    // asks), and waits while another command is under way.
    const auto subjectCommand = [this](QPushButton *button, auto command) {
        // The gate is checked at the click itself, not only through the button's enabled state.
        connect(button, &QPushButton::clicked, this, [this, command] {
            if (!m_gate->open() || !selectedSubject())
                return;
            const KeptSubject subject = *selectedSubject();
            command(subject);
        });
    };
    const auto openAssessment = [this] {
        if (!m_gate->open() || !selectedSubject() || !selectedAssessment())
            return;
        const KeptSubject subject = *selectedSubject();
        const KeptAssessment kept = *selectedAssessment();
        m_subjectCommands->open(subject, kept);
    };
    const auto removeAssessment = [this] {
        // Unlike opening, removal also requires a Ready archive, because the Delete shortcut
        // reaches here whatever the Elimina button shows.
        if (!m_gate->open() || !selectedSubject() || !selectedAssessment() ||
            m_archive.state() != ArchiveState::Ready)
            return;
        const KeptSubject subject = *selectedSubject();
        const KeptAssessment kept = *selectedAssessment();
        m_subjectCommands->removeAssessment(subject, kept);
    };
    connect(m_c.tblValutazioni, &QTableView::activated, this, openAssessment);
    connect(m_c.cmdApri, &QPushButton::clicked, this, openAssessment);
    connect(m_c.cmdElimina, &QPushButton::clicked, this, removeAssessment);
    connect(new QShortcut(QKeySequence::Delete, m_c.tblValutazioni, nullptr, nullptr,
                          Qt::WidgetShortcut),
            &QShortcut::activated, this, removeAssessment);
    subjectCommand(m_c.cmdEliminaSoggetto, [this](const KeptSubject &subject) {
        m_subjectCommands->removeSubject(subject);
    });
    subjectCommand(m_c.cmdRinomina,
                   [this](const KeptSubject &subject) { m_subjectCommands->rename(subject); });
    subjectCommand(m_c.cmdStampaAndamento, [this](const KeptSubject &subject) {
        // Nothing is printed for a subject without assessments; the rows are those the table
        // shows.
        if (m_assessments->rowCount() > 0)
            m_subjectCommands->printCourse(subject, m_assessments->rows());
    });
    subjectCommand(m_c.cmdRegistro, [this](const KeptSubject &subject) {
        m_subjectCommands->showAccessLog(subject);
    });

    const auto archiveCommand = [this](QPushButton *button, auto command) {
        connect(button, &QPushButton::clicked, this, [this, command] {
            if (m_gate->open())
                command();
        });
    };
    archiveCommand(m_c.cmdCopia, [this] { m_archiveCommands->saveCopy(); });
    archiveCommand(m_c.cmdRipristina, [this] { m_archiveCommands->restoreCopy(); });
    archiveCommand(m_c.cmdEsporta, [this] {
        // Export runs with or without a selected subject; with none it gets std::nullopt.
        const KeptSubject *subject = selectedSubject();
        m_archiveCommands->exportAssessments(subject ? std::optional(*subject) : std::nullopt);
    });
    archiveCommand(m_c.cmdStudio, [this] { m_archiveCommands->chooseServer(); });
    archiveCommand(m_c.cmdPersonale, [this] { m_archiveCommands->usePersonal(); });
    archiveCommand(m_c.cmdTrasferisci, [this] { m_archiveCommands->transferPersonal(); });
    connect(m_c.cmdChiudi, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    // A server given up is asked again only when the user wants it.
    connect(m_c.cmdRiprova, &QPushButton::clicked, this,
            [this] { m_keeper.openArchive(this, [this](ArchiveState) { refresh(); }); });
}

void frmArchivio::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Every show opens the archive and reads it again, so a window shown again reflects changes
    // made while it was hidden.
    m_keeper.openArchive(this, [this](ArchiveState) { reload(); });
    m_c.txtCerca->setFocus();
}

void frmArchivio::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The window opened again is a new look at the subject.
    m_viewLoggedOf = 0;
}

const KeptSubject *frmArchivio::selectedSubject() const
{
    // The list's index belongs to the proxy; the id role leads back to the subject in the source
    // model. The pointer lives in the model and holds only until its next setSubjects, which is
    // why commands copy it.
    const QModelIndex index = m_c.lstSoggetti->currentIndex();
    return index.isValid() ? m_subjects->subject(index.data(SubjectListModel::IdRole).toLongLong())
                           : nullptr;
}

const KeptAssessment *frmArchivio::selectedAssessment() const
{
    const QModelIndex index = m_c.tblValutazioni->currentIndex();
    // A current index past the last row yields null instead of reading out of range.
    return index.isValid() && index.row() < m_assessments->rowCount()
               ? &m_assessments->rows().at(index.row())
               : nullptr;
}

void frmArchivio::reload(const std::function<void()> &then)
{
    // An id of 0 stands for no subject selected.
    const KeptSubject *selected = selectedSubject();
    const qint64 selectedId = selected ? selected->id : 0;
    m_reader->readAll(selectedId, newLookAt(selectedId), then);
}

void frmArchivio::readAgain(const QString &title, const std::function<void()> &then)
{
    const KeptSubject *selected = selectedSubject();
    const qint64 selectedId = selected ? selected->id : 0;
    m_reader->readAllAfter(title, selectedId, newLookAt(selectedId), then);
}

void frmArchivio::showRead(const ArchiveReader::Read &read)
{
    // When a reading fails, the previous list stays, and only this flag tells showStatus that it
    // is not current.
    m_subjectsUnread = read.subjects.failed;
    if (!read.subjects.failed) {
        const KeptSubject *before = selectedSubject();
        const qint64 selectedId = before ? before->id : 0;
        {
            // The selected subject gone, the view moves to the one beside
            // it: a look at that one's visits the user never asked for.
            const QSignalBlocker quiet(m_c.lstSoggetti->selectionModel());
            m_subjects->setSubjects(read.subjects);
        }
        // This time is kept for the status line in case a later reading fails.
        m_subjectsReadAt = QTime::currentTime();
        // A subject gone leaves nothing selected.
        if (selectedId != 0 && !m_subjects->subject(selectedId))
            m_c.lstSoggetti->selectionModel()->clear();
    }
    const KeptSubject *selected = selectedSubject();
    // The answer's assessments are shown only if they belong to the subject still selected;
    // otherwise they are asked for again for the current one.
    if (selected && read.assessmentsOf == selected->id)
        showAssessmentsOf(selected->id, read.assessments, read.viewLogged);
    else
        showAssessments();
    showStatus();
}

void frmArchivio::refresh()
{
    // A hidden window reads nothing; showEvent reads everything when the window is shown.
    if (!isVisible())
        return;
    const bool subjectSelected = selectedSubject() != nullptr;
    // A subject selected before the reading but missing after it was deleted elsewhere. The notice
    // is put before the status the reading has just set.
    reload([this, subjectSelected] {
        if (subjectSelected && !selectedSubject())
            m_c.lblStato->setText(QStringLiteral("Il soggetto selezionato è stato eliminato da "
                                                 "un'altra postazione. ") +
                                  m_c.lblStato->text());
    });
}

void frmArchivio::retryUnanswered()
{
    // Skipped while a reading is still out, so retries never pile up on a slow server.
    if (isVisible() && !m_reader->awaiting())
        m_reader->reopen(m_keeper, [this] { refresh(); });
}

void frmArchivio::showStatus()
{
    // Refused by the log: trying again changes nothing until the owner acts.
    if (m_assessmentsUnlogged && !m_subjectsUnread) {
        m_retry->stop();
        m_c.cmdRiprova->hide();
        m_c.lblStato->setText(unloggedText());
        return;
    }
    // A reading that failed is said, never shown as an empty archive.
    const bool unread = m_subjectsUnread || m_assessmentsUnread;
    // Riprova and the timer follow the same flag; a timer already running is not restarted, so it
    // keeps its phase.
    m_c.cmdRiprova->setVisible(unread);
    if (!unread)
        m_retry->stop();
    else if (!m_retry->isActive())
        m_retry->start();
    // A list read before is named with its reading time in the locale's short form; with nothing
    // read yet, statusLine speaks instead.
    if (unread && m_subjectsReadAt.isValid()) {
        m_c.lblStato->setText(
            QStringLiteral("L'archivio non ha risposto: l'elenco è quello letto alle %1 e "
                           "potrebbe non essere aggiornato.")
                .arg(QLocale().toString(m_subjectsReadAt, QLocale::ShortFormat)));
        return;
    }
    // Passes the found and total counts: a search matching 3 of 40 subjects gives statusLine 3 and
    // 40.
    m_c.lblStato->setText(
        statusLine(m_archive, m_foundSubjects->rowCount(), m_subjects->rowCount()));
}

void frmArchivio::showAssessments()
{
    const KeptSubject *subject = selectedSubject();
    const qint64 subjectId = subject ? subject->id : 0;
    // With no subject, any pending answer for assessments is dropped, and the table and trend are
    // emptied along the same path an answer takes.
    if (subjectId == 0) {
        m_reader->forgetAssessments();
        showAssessmentsOf(0, {}, false);
        return;
    }
    // Another subject's visits never stand beside this one while the answer comes.
    if (subjectId != m_assessmentsOf) {
        // Table and trend are cleared only when the subject changes; meanwhile the trend shows a
        // reading placeholder for that subject's sex.
        m_assessments->setRows({});
        Trend reading = trendOf(subject->sex, {});
        reading.reading = true;
        m_trend->setTrend(reading);
        updateCommands();
    }
    // Asked even for the subject already shown, so its assessments are refreshed; the view is
    // logged only if newLookAt says it is new.
    m_reader->readAssessments(subjectId, newLookAt(subjectId));
}

void frmArchivio::showAssessmentsOf(qint64 subjectId, const Archive::Reading<KeptAssessment> &read,
                                    bool viewLogged)
{
    const KeptSubject *subject = selectedSubject();
    m_assessmentsUnlogged = read.unlogged;
    // A refused reading does not count as unread, so it does not arm the retry.
    m_assessmentsUnread = read.failed && !read.unlogged;
    // What was read of the same subject stays; another's visits are unknown,
    // and none stand on screen that the log did not take.
    const bool another = subjectId != m_assessmentsOf;
    // Rows are replaced on success, for another subject, or when the log refused the reading. A
    // failure for the subject already shown keeps its rows.
    if (!read.failed || another || read.unlogged)
        m_assessments->setRows(read);
    m_assessmentsOf = subjectId;
    // A viewing counts as logged only when the reading succeeded and the reader reports it was
    // logged.
    if (viewLogged && !read.failed)
        m_viewLoggedOf = subjectId;
    Trend trend =
        trendOf(subject ? subject->sex : assessment::Sex::Maschile, m_assessments->rows());
    // This marks the trend as not current when this reading failed, even while the old rows stay.
    trend.unread = read.failed;
    m_trend->setTrend(trend);
    // The newest is selected for a subject just chosen; read again, the
    // selection stays where it was.
    if (m_assessments->rowCount() > 0 && (another || !m_c.tblValutazioni->currentIndex().isValid()))
        m_c.tblValutazioni->setCurrentIndex(m_assessments->index(0, 0));
    else
        m_trend->setHighlighted(m_c.tblValutazioni->currentIndex().isValid()
                                    ? m_assessments->rowCount() - 1 -
                                          m_c.tblValutazioni->currentIndex().row()
                                    : -1);
    showStatus();
    updateCommands();
}

void frmArchivio::updateCommands()
{
    // A command waiting for the archive's answer holds the others.
    const bool free = m_gate->open();
    // writable needs a free gate and a Ready archive. readable also allows ReadOnlyNewer, so copy,
    // log and export stay enabled on an archive that can only be read.
    const bool writable = free && m_archive.state() == ArchiveState::Ready;
    const bool readable = writable || (free && m_archive.state() == ArchiveState::ReadOnlyNewer);
    const bool subject = selectedSubject() != nullptr;
    const bool assessment = selectedAssessment() != nullptr;
    const ArchivePlace &place = m_archive.place();
    m_c.cmdApri->setEnabled(free && assessment);
    m_c.cmdElimina->setEnabled(writable && assessment);
    m_c.cmdRinomina->setEnabled(writable && subject);
    m_c.cmdEliminaSoggetto->setEnabled(writable && subject);
    m_c.cmdCopia->setEnabled(readable);
    m_c.cmdRipristina->setEnabled(free && place.restorable);
    m_c.cmdStudio->setEnabled(free);
    m_c.cmdPersonale->setEnabled(free && place.shared);
    m_c.cmdTrasferisci->setEnabled(writable && place.takesPersonal);
    // Printing needs rows in the table, matching the check in its command.
    m_c.cmdStampaAndamento->setEnabled(free && subject && m_assessments->rowCount() > 0);
    m_c.cmdRegistro->setEnabled(readable && subject);
    m_c.cmdEsporta->setEnabled(readable && m_subjects->rowCount() > 0);
}
