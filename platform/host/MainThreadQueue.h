#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Work that other threads hand to the main thread. Tasks run only inside
// ScreenHost::tick, in the order they were posted.
class MainThreadQueue {
public:
    using Task = std::function<void()>;

    void post(Task task);                   // any thread
    size_t runPending();                    // main thread; returns how many ran
    size_t pending() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<Task> m_tasks;
};

}  // namespace platform
