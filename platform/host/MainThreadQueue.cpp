/*
 * Collects tasks under a mutex and runs them outside it in batches, so a task can post more work
 * without a deadlock.
 */
#include "platform/host/MainThreadQueue.h"

namespace platform {

void MainThreadQueue::post(Task task)
{
    if (!task)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

size_t MainThreadQueue::runPending()
{
    std::vector<Task> tasks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        tasks.swap(m_tasks);
    }
    // Tasks posted while these run wait for the next frame.
    for (Task& task : tasks)
        task();
    return tasks.size();
}

size_t MainThreadQueue::pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.size();
}

void MainThreadQueue::clear()
{
    // Declared before the lock, so the dropped tasks are destroyed after the mutex is free and
    // their destructors may use the queue.
    std::vector<Task> tasks;
    std::lock_guard<std::mutex> lock(m_mutex);
    tasks.swap(m_tasks);
}

}  // namespace platform
