/*
 * Runs posted jobs on one thread and hands their follow-up tasks to a main-thread queue. m_mutex
 * guards the job queue and both flags; jobs themselves run unlocked, so post() need not wait for
 * one to finish. The result queue is held by reference and must outlive the worker.
 */
#include "platform/store/DecodeWorker.h"

#include <utility>

namespace platform {

DecodeWorker::DecodeWorker(MainThreadQueue& results, size_t bound)
    : m_results(results), m_bound(bound), m_thread([this] { run(); })
{
}

DecodeWorker::~DecodeWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock, or run() could test the flag, miss the notify and sleep on while
        // join() waits.
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool DecodeWorker::post(Job job)
{
    if (!job)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The running job has already left m_jobs, so a bound of 16 allows 16 waiting besides it.
        if (m_stopping || m_jobs.size() >= m_bound)
            return false;
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
    return true;
}

void DecodeWorker::dropQueued()
{
    std::deque<Job> dropped;  // freed here, on the caller's thread, outside the lock
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_jobs);
    }
    m_idle.notify_all();
}

size_t DecodeWorker::queued() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_jobs.size();
}

bool DecodeWorker::waitIdle(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_idle.wait_for(lock, limit, [this] { return m_jobs.empty() && !m_busy; });
}

void DecodeWorker::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Set under the same lock as the pop, so waitIdle() cannot see an empty queue while
            // this job is pending.
            m_busy = true;
        }
        MainThreadQueue::Task done = job();
        job = nullptr;
        if (done)
            m_results.post(std::move(done));  // posted before idle is told, so a waiter finds it queued
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_busy = false;
        }
        m_idle.notify_all();
    }
}

}  // namespace platform
