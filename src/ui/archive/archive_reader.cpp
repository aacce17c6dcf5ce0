/*
 * Reads the archive window's data through the session's deferred requests and tells it by signals.
 * Each readAll or readAllAfter takes the next number from m_subjectsAsked, and each
 * readAssessments the next from m_assessmentsAsked. An answer whose number is no longer the latest
 * is dropped. sent() and came() count the requests made directly to the session or through reopen,
 * and drive slow() and answered(). The session's change notices are gathered by the 100 ms burst
 * timer before being told.
 */
#include "archive_reader.h"

#include "archive_keeper.h"
#include "archive_wait.h"

#include <QTimer>

ArchiveReader::ArchiveReader(ArchiveSession &session, QWidget *window)
    : QObject(window), m_session(session), m_window(window), m_slow(new QTimer(this)),
      m_burst(new QTimer(this))
{
    m_slow->setSingleShot(true);
    m_slow->setInterval(slowAnswerMs);
    connect(m_slow, &QTimer::timeout, this, &ArchiveReader::slow);
    m_burst->setSingleShot(true);
    // The burst timer is single-shot. For changes at 0, 40 and 70 ms, the first is told at once
    // and the other two once together at 100 ms.
    m_burst->setInterval(100);
    connect(m_burst, &QTimer::timeout, this, &ArchiveReader::burstGathered);
    connect(&m_session, &ArchiveSession::changedElsewhere, this, &ArchiveReader::heardChange);
}

void ArchiveReader::heardChange()
{
    // While a burst is being gathered, a change only marks that something is still to be told.
    if (m_burst->isActive()) {
        m_changedSinceTold = true;
        return;
    }
    m_burst->start();
    // Out of the driver's notice first: the reading uses the same session.
    QTimer::singleShot(0, this, &ArchiveReader::changedElsewhere);
}

void ArchiveReader::burstGathered()
{
    // A quiet window ends the burst, so the next change is told at once again.
    if (!m_changedSinceTold)
        return;
    m_changedSinceTold = false;
    // Restarted so that changes arriving during the next 100 ms are gathered as well.
    m_burst->start();
    emit changedElsewhere();
}

ArchiveReader::Read ArchiveReader::readArchive(Archive &archive, qint64 selectedId, bool logView)
{
    Read read;
    read.subjects = archive.subjects();
    // A selectedId of 0 means no subject is selected. The assessments are skipped as well when
    // reading the subjects failed.
    if (selectedId != 0 && !read.subjects.failed) {
        read.assessments = archive.assessmentsOf(selectedId, logView ? std::optional(Access::Viewed)
                                                                     : std::nullopt);
        read.assessmentsOf = selectedId;
        read.viewLogged = logView;
    }
    return read;
}

void ArchiveReader::tell(quint64 asked, const Read &read)
{
    // Only the latest readAll or readAllAfter is told; an older answer is dropped whole.
    if (asked != m_subjectsAsked)
        return;
    // The assessments read with the subjects are newer than any asked before.
    if (read.assessmentsOf != 0)
        ++m_assessmentsAsked;
    emit this->read(read);
}

void ArchiveReader::readAll(qint64 selectedId, bool logView, const std::function<void()> &then)
{
    const quint64 asked = ++m_subjectsAsked;
    sent();
    m_session.request(
        this,
        [selectedId, logView](Archive &archive) {
            return readArchive(archive, selectedId, logView);
        },
        [this, asked, then](const Read &read) {
            came();
            tell(asked, read);
            // came() runs for every answer, so the count of awaited requests stays balanced even
            // when the reading is dropped.
            if (asked == m_subjectsAsked && then)
                then();
        });
}

void ArchiveReader::readAllAfter(const QString &title, qint64 selectedId, bool logView,
                                 const std::function<void()> &then)
{
    // No sent() here, because askArchive shows its own wait. This reading therefore never causes
    // slow() or answered().
    const quint64 asked = ++m_subjectsAsked;
    askArchive(
        m_window, title, m_session,
        [selectedId, logView](Archive &archive) {
            return readArchive(archive, selectedId, logView);
        },
        [this, asked, then](const Read &read) {
            tell(asked, read);
            // Unlike readAll, then runs even when tell dropped this reading as overtaken.
            if (then)
                then();
        });
}

void ArchiveReader::readAssessments(qint64 subjectId, bool logView)
{
    const quint64 asked = ++m_assessmentsAsked;
    const std::optional<Access> loggedAs = logView ? std::optional(Access::Viewed) : std::nullopt;
    sent();
    m_session.request(
        this,
        [subjectId, loggedAs](Archive &archive) {
            return archive.assessmentsOf(subjectId, loggedAs);
        },
        [this, asked, subjectId, logView](const Archive::Reading<KeptAssessment> &read) {
            came();
            // The assessments numbering is also advanced by tell and forgetAssessments, which
            // silences this answer.
            if (asked == m_assessmentsAsked)
                emit assessmentsRead(subjectId, read, logView);
        });
}

void ArchiveReader::reopen(ArchiveKeeper &keeper, const std::function<void()> &then)
{
    sent();
    keeper.reopenUnreachable(this, [this, then] {
        came();
        then();
    });
}

void ArchiveReader::sent()
{
    // The slow timer starts only for the first outstanding request. With two in flight, it
    // measures from the first one.
    if (m_awaited++ == 0)
        m_slow->start();
}

void ArchiveReader::came()
{
    // A came() without a matching sent() is ignored. answered() waits until the count returns to
    // zero.
    if (m_awaited == 0 || --m_awaited > 0)
        return;
    // The single-shot timer being no longer active means it fired, so slow() was already emitted.
    const bool slowTold = !m_slow->isActive();
    m_slow->stop();
    emit answered(slowTold);
}
