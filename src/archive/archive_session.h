#pragma once

// The archive as the windows use it. Every archive, a personal file or a
// practice's server, lives on the session's thread: it is opened there and
// every statement is sent from there, so that one that takes seconds, or is
// never answered, never holds the windows. Work is sent and its answer comes
// back through the windows' event loop, always after the call that sent it
// has returned: one order of events whatever the store.

#include "archive.h"
#include "thread_handoff.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>

class ArchiveSession : public QObject
{
    Q_OBJECT

public:
    explicit ArchiveSession(std::unique_ptr<Archive> archive);
    ~ArchiveSession() override;

    // As of the archive's last answer: the windows never read the archive
    // itself, which the session's thread may be changing.
    ArchiveState state() const { return m_state; }
    const QString &connectionError() const { return m_connectionError; }
    const QString &migrationCopy() const { return m_migrationCopy; }
    // What the archive in use is, copied when it was taken.
    const ArchivePlace &place() const { return m_place; }

    // From now on this archive, as it is (unopened, or opened through
    // send()). Answers still due from the one before are dropped; then runs
    // once the facts above are the new archive's.
    void use(std::unique_ptr<Archive> archive, std::function<void()> then = {});
    // An archive tried aside and not taken, ended where it lived.
    void dispose(std::unique_ptr<Archive> archive);

    // Work with the archive in use, where it lives; then, on this thread,
    // then with its result, unless context has gone or another archive came
    // meanwhile. ended runs with the answer in any case.
    template <typename Work, typename Then>
    void request(QObject *context, Work work, Then then, std::function<void()> ended = {});

    // Work with archive (in use or tried aside) where it lives; done is
    // called on this thread once it has run.
    void send(Archive &archive, std::function<void()> work, std::function<void()> done);
    // The same with the archive in use.
    void send(std::function<void(Archive &)> work, std::function<void()> done);
    // Ends the server statements under way, as if the server had not
    // answered: the work fails as unanswered, a commit already sent as
    // unconfirmed.
    void cancelWaiting();

    // Answers that every session still owes the windows: none once every
    // request has been answered and what followed it has run.
    static int answersDue();

signals:
    // Another workstation changed the archive, or its session came back
    // after the server ended it: worth reading again.
    void changedElsewhere();

private:
    struct Facts
    {
        ArchiveState state = ArchiveState::Absent;
        QString connectionError;
        QString migrationCopy;
    };
    static Facts factsOf(const Archive &archive);
    void apply(const Facts &facts);
    void runThere(std::function<void()> work);

    QThread m_thread;
    ThreadHandoff *m_worker; // lives on m_thread: the work is handed to it
    ThreadHandoff m_answers; // the answers, handed back to this thread
    std::unique_ptr<Archive> m_archive;
    ArchivePlace m_place;
    quint64 m_generation = 0;
    ArchiveState m_state = ArchiveState::Absent;
    QString m_connectionError;
    QString m_migrationCopy;
    int m_answersOwed = 0;
};

template <typename Work, typename Then>
void ArchiveSession::request(QObject *context, Work work, Then then, std::function<void()> ended)
{
    using Result = decltype(work(std::declval<Archive &>()));
    auto result = std::make_shared<std::optional<Result>>();
    const QPointer<QObject> guard(context);
    const quint64 asked = m_generation;
    Archive &archive = *m_archive;
    send(
        archive, [&archive, result, work] { *result = work(archive); },
        [this, asked, guard, result, then, ended] {
            if (ended)
                ended();
            if (guard && asked == m_generation)
                then(std::move(**result));
        });
}
