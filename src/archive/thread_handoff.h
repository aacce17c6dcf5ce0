#pragma once

// Work handed to the thread an object lives on, run there in the order it
// was handed over. The work waits in a queue under a mutex and each piece is
// called for by a queued call that carries nothing: what one thread wrote
// for the work is seen by the other through the mutex, which
// ThreadSanitizer follows as it cannot follow Qt's own event queue.

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

class ThreadHandoff : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // Once its thread has ended, the work it left behind unrun dropped.
    ~ThreadHandoff() override;
    // From any thread.
    void post(std::function<void()> work);

private:
    Q_INVOKABLE void runNext();

    std::mutex m_mutex;
    std::deque<std::function<void()>> m_waiting;
};
