/*
 * Checks a worker that runs jobs on its own thread and passes the task each job returns to a
 * main-thread queue. The tests hold the worker with a job that waits on a promise, so they can
 * fill, drop or stop the queue at a known moment. Waits are limited to 5 s, so a failure does not
 * hang the run.
 */
#include "platform/store/DecodeWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/MainThreadQueue.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// A job that keeps the worker busy until the test opens the gate (or 5 s pass).
DecodeWorker::Job held(std::shared_future<void> gate, std::vector<std::string>* log = nullptr)
{
    // The shared future is copied into the job, so the caller need not keep its own. Without a log
    // the job returns an empty Task, which means nothing to hand back.
    return [gate, log] {
        gate.wait_for(5s);
        return log ? MainThreadQueue::Task([log] { log->push_back("held"); }) : MainThreadQueue::Task();
    };
}

// Notes the thread that frees it: what a dropped job holds must go on the dropping thread.
struct FreedOn {
    explicit FreedOn(std::thread::id* where) : id(where) {}
    ~FreedOn() { *id = std::this_thread::get_id(); }
    std::thread::id* id;
};

}  // namespace

TEST(DecodeWorker, JobsRunInOrderOffTheCallersThreadAndTheirTasksOnlyInTheMainQueue)
{
    MainThreadQueue main;
    DecodeWorker worker(main);
    std::vector<std::string> log;
    // Sized beforehand, so each job writes to its own element and nothing moves. The ids are read
    // after waitIdle, when the writes are done.
    std::vector<std::thread::id> ranOn(3);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(worker.post([i, &ranOn, &log] {
            ranOn[static_cast<size_t>(i)] = std::this_thread::get_id();
            return MainThreadQueue::Task([i, &log] { log.push_back("job " + std::to_string(i)); });
        }));
    ASSERT_TRUE(worker.waitIdle(5s));
    EXPECT_TRUE(log.empty()) << "nothing of theirs runs until the main thread runs its queue";
    EXPECT_EQ(main.pending(), 3u);
    for (const auto& id : ranOn)
        EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(main.runPending(), 3u);
    EXPECT_EQ(log, (std::vector<std::string>{"job 0", "job 1", "job 2"}));
    EXPECT_TRUE(worker.post([] { return MainThreadQueue::Task(); })) << "a job with nothing to hand back";
    ASSERT_TRUE(worker.waitIdle(5s));
    EXPECT_EQ(main.pending(), 0u);
    EXPECT_FALSE(worker.post(nullptr));
}

TEST(DecodeWorker, TheQueueIsBoundedAndDroppedJobsNeverRun)
{
    MainThreadQueue main;
    // The bound of 2 counts waiting jobs; the one already running is not among them.
    DecodeWorker worker(main, 2);
    std::promise<void> gate;
    std::vector<std::string> log;
    ASSERT_TRUE(worker.post(held(gate.get_future().share(), &log)));
    // The held job may not have started yet; once it has, two more fit and the next is refused.
    const auto started = std::chrono::steady_clock::now() + 5s;
    while (worker.queued() != 0 && std::chrono::steady_clock::now() < started)
        std::this_thread::yield();
    ASSERT_EQ(worker.queued(), 0u);
    std::thread::id freedOn;
    auto tracked = std::make_shared<FreedOn>(&freedOn);
    ASSERT_TRUE(worker.post([tracked, &log] { return MainThreadQueue::Task([&log] { log.push_back("dropped"); }); }));
    // Leaves the job as the last owner, so the thread noted is the one that frees the job.
    tracked.reset();
    ASSERT_TRUE(worker.post([&log] { return MainThreadQueue::Task([&log] { log.push_back("dropped too"); }); }));
    EXPECT_FALSE(worker.post([&log] { return MainThreadQueue::Task([&log] { log.push_back("over the bound"); }); }));
    EXPECT_EQ(worker.queued(), 2u);

    // Done while the gate is still shut, so the worker cannot take either job first.
    worker.dropQueued();
    EXPECT_EQ(worker.queued(), 0u);
    EXPECT_EQ(freedOn, std::this_thread::get_id()) << "a dropped job is freed by the thread that dropped it";
    gate.set_value();
    ASSERT_TRUE(worker.waitIdle(5s));
    main.runPending();
    EXPECT_EQ(log, std::vector<std::string>{"held"});
}

TEST(DecodeWorker, StoppingWaitsForTheRunningJobAndLeavesNothingBehind)
{
    // All that the jobs refer to is declared outside the block, so it outlives the worker that is
    // destroyed at the block's end.
    MainThreadQueue main;
    std::vector<std::string> log;
    std::promise<void> gate, started;
    std::thread::id freedOn;
    std::thread opener;
    {
        DecodeWorker worker(main);
        std::shared_future<void> open = gate.get_future().share();
        ASSERT_TRUE(worker.post([open, &started, &log] {
            started.set_value();
            open.wait_for(5s);
            return MainThreadQueue::Task([&log] { log.push_back("held"); });
        }));
        // Makes sure the first job is running and not merely queued when the worker is stopped.
        ASSERT_EQ(started.get_future().wait_for(5s), std::future_status::ready);
        auto tracked = std::make_shared<FreedOn>(&freedOn);
        ASSERT_TRUE(worker.post([tracked] { return MainThreadQueue::Task(); }));
        tracked.reset();
        // Opened from another thread, because this one goes straight on into the worker's
        // destructor, which waits for the running job.
        opener = std::thread([&gate] { gate.set_value(); });  // while the worker is being stopped
    }
    opener.join();
    main.runPending();
    EXPECT_EQ(log, std::vector<std::string>{"held"}) << "the running job ended and handed its task back";
    // A default id stands for no thread, so any other value proves that the destructor ran.
    EXPECT_NE(freedOn, std::thread::id()) << "the queued job was freed, run or not";
}
