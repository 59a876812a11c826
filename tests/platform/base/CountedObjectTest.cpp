/*
 * Checks when reference-counted objects are freed, by having test classes write to a log from
 * their destructors and comparing that log step by step. An autoreleased object stays alive until
 * the pool, or a scope opened on it, gives up its reference; a retain or a list entry keeps it
 * longer. The pool is one shared instance, so each test that autoreleases also drains it. The last
 * test covers captured log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/CountedList.h"
#include "platform/base/CountedObject.h"
#include "platform/base/DebugLog.h"
#include "platform/base/ReleasePool.h"

using namespace platform;

namespace {

// Records its own destruction so tests can see exactly when it happened.
class Probe : public CountedObject {
public:
    // The log is borrowed, not owned, and is written to on destruction, so it must outlive the
    // probe.
    explicit Probe(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~Probe() override { m_log->push_back("freed " + m_name); }

    // The first reference passes to the pool, so the returned pointer is good only until the next
    // drain unless the caller retains it.
    static Probe* create(std::vector<std::string>* log, std::string name)
    {
        auto* p = new Probe(log, std::move(name));
        p->autorelease();
        return p;
    }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

// Autoreleases another probe from its destructor, as a screen freeing its popup does.
class Chain : public CountedObject {
public:
    explicit Chain(std::vector<std::string>* log) : m_log(log) {}
    // When a drain frees this object, the new probe joins the pool while that drain is still
    // running. It is only queued there, so "freed chain" is logged before "freed inner".
    ~Chain() override
    {
        Probe::create(m_log, "inner");
        m_log->push_back("freed chain");
    }

private:
    std::vector<std::string>* m_log;
};

}  // namespace

TEST(ReleasePool, AutoreleasedObjectsLiveUntilTheDrain)
{
    std::vector<std::string> log;
    Probe* kept = Probe::create(&log, "kept");
    // Now there are two references, the pool's and the test's; the drain takes one and leaves the
    // count at 1.
    kept->retain();
    Probe::create(&log, "dropped");
    EXPECT_TRUE(log.empty()) << "nothing is freed before the end of the frame";

    ReleasePool::instance().drain();
    EXPECT_EQ(log, std::vector<std::string>{"freed dropped"});
    EXPECT_EQ(kept->referenceCount(), 1u);

    kept->release();
    EXPECT_EQ(log.back(), "freed kept");
}

TEST(ReleasePool, ObjectsAutoreleasedDuringTheDrainGoInTheSameDrain)
{
    std::vector<std::string> log;
    (new Chain(&log))->autorelease();
    // One call has to go on until the pool is empty, counting what destructors add on the way, or
    // "inner" would wait for a later drain.
    ReleasePool::instance().drain();
    EXPECT_EQ(log, (std::vector<std::string>{"freed chain", "freed inner"}));
    EXPECT_EQ(ReleasePool::instance().size(), 0u);
}

TEST(ReleasePool, AScopeGivesUpOnlyWhatWasAutoreleasedInsideIt)
{
    std::vector<std::string> log;
    Probe::create(&log, "before");
    Probe* kept = nullptr;
    {
        // Gives up its objects at the closing brace, so the log is compared only after the block.
        ReleasePool::Scope scope;
        Probe::create(&log, "inside");
        kept = Probe::create(&log, "kept");
        kept->retain();
        (new Chain(&log))->autorelease();  // what its destructor autoreleases goes with it
    }
    // "kept" is absent because its retain outlasts the scope, and "before" because it was
    // autoreleased before the scope opened.
    EXPECT_EQ(log, (std::vector<std::string>{"freed inside", "freed chain", "freed inner"}));
    EXPECT_EQ(ReleasePool::instance().size(), 1u) << "what came before the scope waits for the frame's end";
    ReleasePool::instance().drain();
    EXPECT_EQ(log.back(), "freed before");
    kept->release();
    EXPECT_EQ(log.back(), "freed kept");
}

TEST(CountedObject, NewObjectHoldsOneReferenceAndLiveCountFollows)
{
    // Compared as a difference, since objects from elsewhere in the process may be alive already.
    const int64_t before = CountedObject::liveObjects();
    std::vector<std::string> log;
    auto* p = new Probe(&log, "p");
    EXPECT_EQ(p->referenceCount(), 1u);
    EXPECT_EQ(CountedObject::liveObjects(), before + 1);
    {
        // Each holder adds a reference, and copying a holder adds another: 1, 2, 3. Both let go at
        // the closing brace, which brings the count back to 1.
        Retained<Probe> holder(p);
        EXPECT_EQ(p->referenceCount(), 2u);
        Retained<Probe> copy = holder;
        EXPECT_EQ(p->referenceCount(), 3u);
    }
    EXPECT_EQ(p->referenceCount(), 1u);
    p->release();
    EXPECT_EQ(CountedObject::liveObjects(), before);
}

TEST(CountedList, RetainsItsItemsAndReleasesThemOnErase)
{
    // Declared outside the block because the list frees "b" on its way out, and that still writes
    // to the log.
    std::vector<std::string> log;
    {
        CountedList<Probe> list;
        list.pushBack(Probe::create(&log, "a"));
        list.pushBack(Probe::create(&log, "b"));
        list.pushBack(nullptr);  // ignored
        // Takes away the pool's references, so from here on the list alone keeps both probes
        // alive.
        ReleasePool::instance().drain();
        ASSERT_EQ(list.size(), 2u);
        EXPECT_TRUE(log.empty());

        // The copy retains the items for itself, so "a" and "b" have two references each. The
        // erase and the clear together free "a", while "b" keeps the one from the original list.
        CountedList<Probe> copy = list;
        list.erase(0);
        EXPECT_TRUE(log.empty()) << "the copy still holds a";
        copy.clear();
        EXPECT_EQ(log, std::vector<std::string>{"freed a"});
        EXPECT_EQ(list.at(5), nullptr);
        list.erase(7);  // out of range: nothing
        EXPECT_EQ(list.size(), 1u);
    }
    EXPECT_EQ(log.back(), "freed b");
}

TEST(DebugLog, CaptureSeesFormattedLinesAndLongLinesWhole)
{
    LogCapture capture;
    DebugLog::debug("Run %d", 1);
    const std::string outside = "%s%n%d from a peer";  // outside text only ever travels as an argument
    // The argument's percent signs must come out unchanged, which shows that the finished line is
    // not used as a format again.
    DebugLog::warn("name %s", outside.c_str());
    const std::string longText(2000, 'x');
    DebugLog::error("%s", longText.c_str());

    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_TRUE(capture.hasLine("Run 1"));
    EXPECT_EQ(capture.lines()[1], "name %s%n%d from a peer");
    EXPECT_EQ(capture.lines()[2], longText);
}
