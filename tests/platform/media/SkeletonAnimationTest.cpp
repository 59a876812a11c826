/*
 * Checks the timing and the completion reports of skeleton animations whose files are absent,
 * where each entry that does not loop lasts one second. The fixture puts one animation on the
 * running screen and its listener notes track, name and frame number; tests call mark() first when
 * they compare frame numbers, then advance the host and compare the notes. At 60 frames a second a
 * one-second entry reports at frame 60. The last test covers the shared player's cache of skeleton
 * data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Screen.h"
#include "platform/media/SkeletonAnimation.h"
#include "platform/media/SkeletonPlayer.h"
#include "platform/testing/TestHost.h"

using namespace platform;

namespace {

// An animation on the running screen, recording what it reports.
class SkeletonFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Screen* screen = Screen::create();
        host.host().runWithScreen(screen);
        anim = SkeletonAnimation::createWithFiles("Anim Json/thang.json", "Anim Json/thang.atlas", 1.0f);
        // Writes entries such as "0:deck1@60": track 0, animation deck1, 60 frames after the last
        // mark().
        anim->setCompleteListener([this](int track, const std::string& name) {
            done.push_back(std::to_string(track) + ":" + name + "@" + std::to_string(frames()));
        });
        screen->addChild(anim);
        host.frame();
    }
    // The player is shared by the whole process, so its cache is emptied lest data from one test
    // turn up in the next.
    void TearDown() override { SkeletonPlayer::instance().clear(); }
    // Frames run since mark(); start is 0 until then, which makes it the host's full count.
    long frames() { return static_cast<long>(host.host().frameCount()) - start; }
    void mark() { start = static_cast<long>(host.host().frameCount()); }

    platform::testing::TestHost host;
    SkeletonAnimation* anim = nullptr;
    std::vector<std::string> done;
    long start = 0;
};

}  // namespace

TEST_F(SkeletonFixture, WithoutFilesAnAnimationEndsAfterOneSecond)
{
    EXPECT_FALSE(anim->data()->filesFound());
    mark();
    anim->setAnimation(0, "deck1", false);
    EXPECT_EQ(anim->currentAnimation(0), "deck1");
    // 59 frames, one short of the end. The two frames that follow take it past frame 60, and the
    // noted number shows in which of them it ended.
    host.advance(59.0 / 60.0);
    EXPECT_TRUE(done.empty()) << "not before one second";
    host.advance(2.0 / 60.0);
    EXPECT_EQ(done, std::vector<std::string>{"0:deck1@60"});
    EXPECT_EQ(anim->currentAnimation(0), "");
    host.advance(3.0);
    EXPECT_EQ(done.size(), 1u) << "reported once";
}

TEST_F(SkeletonFixture, ALoopNeverEndsAndWhatIsQueuedBehindItWaits)
{
    anim->setMix("message", "message", 1.0f);
    // The track is empty, so the added entry starts at once; "after" then waits behind a loop that
    // has no end.
    anim->addAnimation(0, "message", true);
    anim->addAnimation(0, "after", false);
    EXPECT_FLOAT_EQ(anim->getMix("message", "message"), 1.0f);
    // A pair that was never given a mix time reads as 0.
    EXPECT_FLOAT_EQ(anim->getMix("message", "other"), 0.0f);
    host.advance(10.0);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(anim->currentAnimation(0), "message");
    EXPECT_TRUE(anim->isLooping(0));

    // Counting restarts after the ten seconds of looping, so that 60 means one second from the
    // replacement.
    mark();
    anim->setAnimation(0, "once", false);   // replaces the loop and drops the queue
    host.advance(3.0);
    EXPECT_EQ(done, std::vector<std::string>{"0:once@60"});
}

TEST_F(SkeletonFixture, QueuedEntriesFollowInTurnAfterTheirDelay)
{
    mark();
    anim->setAnimation(0, "a", false);
    anim->addAnimation(0, "b", false, 0.5f);
    anim->addAnimation(1, "c", false);       // another track runs beside it
    host.advance(4.0);
    // The delay counts from the end of the entry before: a ends at 60, 30 frames of delay follow,
    // and b lasts 60 more, which gives 150. Track 1 was empty, so c starts at once and ends in the
    // same frame as a, reported after it.
    EXPECT_EQ(done, (std::vector<std::string>{"0:a@60", "1:c@60", "0:b@150"}));
}

TEST_F(SkeletonFixture, RestartingAndClearingNeverReportTheOldEntry)
{
    mark();
    anim->setAnimation(0, "a", false);
    host.advance(0.5);
    anim->setAnimation(0, "a", false);       // restarts the second
    // Now at frame 75, past frame 60 where the first run would have ended. The restart came at
    // frame 30, so the only report is due at frame 90.
    host.advance(0.75);
    EXPECT_TRUE(done.empty());
    host.advance(0.5);
    EXPECT_EQ(done, std::vector<std::string>{"0:a@90"});

    anim->setAnimation(0, "b", false);
    anim->addAnimation(0, "c", false);
    anim->clearTracks();
    host.advance(3.0);
    // Still just the report of a: clearTracks drops both the running b and the queued c without a
    // word.
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(SkeletonFixture, AListenerMayChainOrRemoveTheElement)
{
    int chained = 0;
    // Replaces the listener from SetUp and acts from inside the element's own step: at one second
    // it starts "second", at two it takes the element off the screen. The element may be freed by
    // that, so afterwards the test looks only at the screen's children.
    anim->setCompleteListener([&](int track, const std::string& name) {
        done.push_back(name);
        if (name == "first" && chained++ == 0)
            anim->setAnimation(track, "second", false);
        else if (name == "second")
            anim->removeFromParent();
    });
    anim->setAnimation(0, "first", false);
    anim->addAnimation(0, "queued", false);  // dropped by the listener's setAnimation
    host.advance(5.0);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(host.host().getRunningScreen()->getChildrenCount(), 0u);
}

TEST_F(SkeletonFixture, TimeStandsStillOffTheRunningScreen)
{
    // Keeps the element alive while it has no parent; without it the removal could free it before
    // it is added again.
    Retained<SkeletonAnimation> held(anim);
    anim->removeFromParent(false);
    mark();
    anim->setAnimation(0, "a", false);
    host.advance(2.0);
    EXPECT_TRUE(done.empty());
    host.host().getRunningScreen()->addChild(anim);
    // One second and a frame of slack. Had the two seconds off the screen counted, the entry would
    // have been over long before.
    host.advance(1.0 + 1.0 / 60.0);
    EXPECT_EQ(done.size(), 1u);
}

TEST(SkeletonPlayer, CachesDataByFilesAndScale)
{
    platform::testing::TestHost host;   // its pool takes the autoreleased data
    SkeletonPlayer& player = SkeletonPlayer::instance();
    // Starts from an empty cache, so the count of 2 below stands for the two scales asked for
    // here.
    player.clear();
    SkeletonData* a = player.data("BINH_Resource/card_swap.json", "BINH_Resource/card_swap.atlas", 1.0f);
    EXPECT_EQ(player.data("BINH_Resource/card_swap.json", "BINH_Resource/card_swap.atlas", 1.0f), a);
    SkeletonData* small = player.data("BINH_Resource/card_swap.json", "BINH_Resource/card_swap.atlas", 0.6f);
    EXPECT_NE(small, a);
    EXPECT_FLOAT_EQ(small->scale(), 0.6f);
    EXPECT_EQ(player.cachedCount(), 2u);
    host.frame();
    // The frame drained the pool, which leaves the cache's reference as the only one.
    EXPECT_EQ(a->referenceCount(), 1u) << "the cache keeps it past the frame";
    player.clear();
}
