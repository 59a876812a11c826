/*
 * Registers lambdas on the shared NoticeBoard under an owner address and a name, posts, and
 * compares what the lambdas recorded. The board is a singleton and outlives a test, so the fixture
 * empties it afterwards, while the list of calls is new for each test. The later tests change the
 * board or the posted object from inside an observer, which fixes how a post behaves while it is
 * still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/CountedObject.h"
#include "platform/base/ReleasePool.h"
#include "platform/notice/NoticeBoard.h"

using namespace platform;

namespace {

// Adds a field to read back, so an observer can show that the object reaching it is the one that
// was posted.
class Record : public CountedObject {
public:
    int value = 0;
};

class NoticeBoardTest : public ::testing::Test {
protected:
    // The lambdas refer to this fixture's members and to locals of a test body. Both are gone
    // after the test, so an observer left on the shared board would write to dead memory at the
    // next post.
    void TearDown() override { board.clear(); }
    NoticeBoard& board = NoticeBoard::instance();
    std::vector<std::string> calls;
    // Their addresses alone serve as keys; the values are never read.
    int a = 0, b = 0, c = 0, d = 0;  // owners
};

}  // namespace

TEST_F(NoticeBoardTest, DuplicateOwnerAndNameIsIgnored)
{
    board.addObserver(&a, "N", [&](CountedObject*) { calls.push_back("first"); });
    // Same owner and name as the line above, so the earlier lambda stays and this one is dropped.
    // The next line shares the name but not the owner, and is kept.
    board.addObserver(&a, "N", [&](CountedObject*) { calls.push_back("second"); });
    board.addObserver(&b, "N", [&](CountedObject*) { calls.push_back("b"); });
    board.post("N");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "b"}));
}

TEST_F(NoticeBoardTest, PostCarriesTheObjectAndOnlyReachesThatName)
{
    auto* record = new Record();
    record->value = 7;
    int seen = 0;
    board.addObserver(&a, "N", [&](CountedObject* o) { seen = static_cast<Record*>(o)->value; });
    // If this ran after the first observer, -1 would overwrite the 7.
    board.addObserver(&a, "OTHER", [&](CountedObject*) { seen = -1; });
    board.post("N", record);
    EXPECT_EQ(seen, 7);
    // The one reference left is the test's own from new, so the release below gives up the last
    // one.
    EXPECT_EQ(record->referenceCount(), 1u) << "the post gives back what it held";
    record->release();
}

TEST_F(NoticeBoardTest, RemovalByNameAndByOwner)
{
    board.addObserver(&a, "N", [&](CountedObject*) { calls.push_back("a.N"); });
    board.addObserver(&a, "M", [&](CountedObject*) { calls.push_back("a.M"); });
    board.addObserver(&b, "N", [&](CountedObject*) { calls.push_back("b.N"); });
    board.removeObserver(&b, "N");
    board.post("N");
    // Takes away a's observers under both names at once, so the two posts that follow add nothing
    // to the single "a.N".
    board.removeAllObservers(&a);
    board.post("N");
    board.post("M");
    EXPECT_EQ(calls, std::vector<std::string>{"a.N"});
    EXPECT_EQ(board.observerCount(), 0u);
}

TEST_F(NoticeBoardTest, ReentrantChangesDuringAPost)
{
    const struct {
        const char* why;
        std::vector<std::string> expected;
    } cases[] = {
        {"an observer that removes itself still lets the rest run", {"a", "b", "c"}},
        {"an observer removed by an earlier one does not run", {"a", "c"}},
        {"an observer added during the post waits for the next post", {"a", "b", "c"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].why);
        board.clear();
        calls.clear();
        // i is copied because the observer of the last round is posted to again after the loop,
        // when i no longer exists.
        board.addObserver(&a, "N", [&, i](CountedObject*) {
            calls.push_back("a");
            if (i == 0)
                board.removeObserver(&a, "N");
            if (i == 1)
                board.removeAllObservers(&b);
            if (i == 2)
                board.addObserver(&d, "N", [&](CountedObject*) { calls.push_back("late"); });
        });
        board.addObserver(&b, "N", [&](CountedObject*) { calls.push_back("b"); });
        board.addObserver(&c, "N", [&](CountedObject*) { calls.push_back("c"); });
        board.post("N");
        EXPECT_EQ(calls, cases[i].expected);
    }
    calls.clear();
    // Observer a still holds i == 2 and registers d again here; that is a duplicate, so "late"
    // shows once.
    board.post("N");  // the observer added in the last case now runs
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "late"}));
}

TEST_F(NoticeBoardTest, ObserverThatDropsTheLastReferenceDoesNotFreeThePostedObject)
{
    auto* record = new Record();  // the poster hands its reference to the first observer
    record->value = 3;
    int seenByLater = 0;
    // Gives up the reference from new, which is why the test body has no release of its own.
    // Observer b runs after this one and still reads 3, so the post has to hold a reference of its
    // own until the observers are done.
    board.addObserver(&a, "N", [&](CountedObject* o) { o->release(); });
    board.addObserver(&b, "N", [&](CountedObject* o) { seenByLater = static_cast<Record*>(o)->value; });
    board.post("N", record);
    EXPECT_EQ(seenByLater, 3);  // asan would flag a use after free here
}
