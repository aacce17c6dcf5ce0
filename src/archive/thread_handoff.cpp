#include "thread_handoff.h"

// The call is queued under the mutex too: the event Qt makes for it is then
// made before the other thread may take the work, and freed after.
void ThreadHandoff::post(std::function<void()> work)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_waiting.push_back(std::move(work));
    QMetaObject::invokeMethod(this, "runNext", Qt::QueuedConnection);
}

// One piece a call: a piece that opens a dialog lets the next ones run meanwhile,
// in their order, as queued calls do.
void ThreadHandoff::runNext()
{
    std::function<void()> work;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_waiting.empty())
            return;
        work = std::move(m_waiting.front());
        m_waiting.pop_front();
    }
    work();
}

// Taken under the mutex: whatever the ended thread last did to the queue
// happened before.
ThreadHandoff::~ThreadHandoff()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_waiting.clear();
}
