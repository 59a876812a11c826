#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/host/MainThreadQueue.h"

namespace platform {

// One thread for work too slow for a frame: decoding pictures. Jobs run one at a
// time, in the order posted; the task a job returns runs on the main thread,
// through the main-thread queue. A job holds plain values only and must not
// throw: anything to be touched or freed on the main thread goes in its task.
class DecodeWorker {
public:
    static constexpr size_t kQueueBound = 16;
    using Job = std::function<MainThreadQueue::Task()>;

    explicit DecodeWorker(MainThreadQueue& results, size_t bound = kQueueBound);
    ~DecodeWorker();                                 // drops the jobs not started, lets the running one end, joins
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    bool post(Job job);                              // false when `bound` jobs already wait: it never runs
    void dropQueued();                               // the jobs not started yet never run
    size_t queued() const;                           // posted, not started
    bool waitIdle(std::chrono::milliseconds limit);  // tests: every task is in the main queue; false on time-out

private:
    void run();

    MainThreadQueue& m_results;
    const size_t m_bound;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;                  // a job came, or the worker stops
    std::condition_variable m_idle;                  // nothing waits or runs
    std::deque<Job> m_jobs;
    bool m_busy = false;                             // a job is running
    bool m_stopping = false;
    std::thread m_thread;                            // last: it starts once the rest is made
};

}  // namespace platform
