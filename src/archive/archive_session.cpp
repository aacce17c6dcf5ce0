#include "archive_session.h"

#include "server_watchdog.h"

#include <atomic>

namespace {

std::atomic<int> answersOwed = 0;

} // namespace

ArchiveSession::ArchiveSession(std::unique_ptr<Archive> archive) : m_worker(new ThreadHandoff)
{
    m_thread.setObjectName(QStringLiteral("archivio"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    use(std::move(archive));
}

// The work already sent runs to its end (a server's unanswered statement is
// ended at once); its answers are dropped, and nothing is left running.
ArchiveSession::~ArchiveSession()
{
    ++m_generation;
    server_watchdog::endEveryWatch();
    dispose(std::move(m_archive));
    runThere([] { QThread::currentThread()->quit(); });
    m_thread.wait();
    delete m_worker;
    // Answers still queued to this session are dropped with it.
    answersOwed -= m_answersOwed;
}

int ArchiveSession::answersDue()
{
    return answersOwed;
}

void ArchiveSession::runThere(std::function<void()> work)
{
    m_worker->post(std::move(work));
}

ArchiveSession::Facts ArchiveSession::factsOf(const Archive &archive)
{
    return {archive.state(), archive.connectionError(), archive.migrationCopy()};
}

void ArchiveSession::apply(const Facts &facts)
{
    m_state = facts.state;
    m_connectionError = facts.connectionError;
    m_migrationCopy = facts.migrationCopy;
}

void ArchiveSession::use(std::unique_ptr<Archive> archive, std::function<void()> then)
{
    ++m_generation;
    if (m_archive) {
        // Whatever the one left behind still waits for is not waited for.
        cancelWaiting();
        dispose(std::move(m_archive));
    }
    m_archive = std::move(archive);
    m_place = m_archive->place();
    // Nothing is known of it until its first answer.
    apply({});
    Archive &inUse = *m_archive;
    const quint64 generation = m_generation;
    // Heard on the archive's thread, told on this one.
    send(
        inUse,
        [this, &inUse, generation] {
            inUse.whenChangedElsewhere([this, generation] {
                m_answers.post([this, generation] {
                    if (generation == m_generation)
                        emit changedElsewhere();
                });
            });
        },
        [then = std::move(then)] {
            if (then)
                then();
        });
}

void ArchiveSession::dispose(std::unique_ptr<Archive> archive)
{
    if (!archive)
        return;
    Archive *ending = archive.release();
    runThere([ending] { delete ending; });
}

void ArchiveSession::send(Archive &archive, std::function<void()> work, std::function<void()> done)
{
    const quint64 generation = m_generation;
    const bool inUse = &archive == m_archive.get();
    ++answersOwed;
    ++m_answersOwed;
    runThere([this, &archive, work = std::move(work), done = std::move(done), generation, inUse] {
        work();
        const Facts facts = factsOf(archive);
        m_answers.post([this, facts, done, generation, inUse] {
            if (inUse && generation == m_generation)
                apply(facts);
            done();
            --m_answersOwed;
            --answersOwed;
        });
    });
}

void ArchiveSession::send(std::function<void(Archive &)> work, std::function<void()> done)
{
    Archive &archive = *m_archive;
    send(
        archive, [&archive, work = std::move(work)] { work(archive); }, std::move(done));
}

void ArchiveSession::cancelWaiting()
{
    server_watchdog::endEveryWatch();
}
