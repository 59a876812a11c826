/*
 * Drives a loading overlay through a test host by advancing time and tapping points, then reads
 * back its visibility, spinner rotation, error calls and the taps that reach a button underneath.
 * The fixture builds the same sheet for each loading test, adding the button at 0 and the overlay
 * at 5. A separate test covers the sound manager, whose volume is static and so outlives the test
 * that sets it.
 */
#include <gtest/gtest.h>

#include "core/Loading.h"
#include "core/SoundManager.h"
#include "platform/media/SoundPlayer.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"

namespace {

struct CountingListener : LoadingDelegate {
    int errors = 0;
    void onLoadingError() override { ++errors; }
};

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet = platform::Sheet::create();
        below = platform::PushButton::create("button.png");
        // Button and overlay share the centre of the 960 x 640 screen, so a tap on the button
        // lands where the overlay lies.
        below->setPosition(480, 320);
        below->setTouchCallback([this](platform::Widget*, platform::TouchPhase phase) {
            if (phase == platform::TouchPhase::Ended)
                ++belowTaps;
        });
        sheet->addChild(below, 0);
        loading = Loading::create(&listener);
        loading->setPosition(480, 320);
        sheet->addChild(loading, 5);
        test.runScreen(sheet);
    }

    platform::testing::TestHost test{{960, 640}, platform::testing::TestHost::Images::Any};
    platform::Sheet* sheet = nullptr;
    platform::PushButton* below = nullptr;
    Loading* loading = nullptr;
    CountingListener listener;
    int belowTaps = 0;
};

}  // namespace

TEST_F(LoadingTest, HiddenBeforeTenSecondsTellsNobody)
{
    EXPECT_FALSE(loading->isVisible());
    loading->showLoading();
    test.advance(9.9);
    loading->hideLoading();
    // Moves on to 14.9 s, past the ten-second mark, so a timer still running after the hide would
    // be counted as an error.
    test.advance(5);
    EXPECT_EQ(listener.errors, 0);
    EXPECT_FALSE(loading->isVisible());
}

TEST_F(LoadingTest, GivesUpAfterTenSecondsOnce)
{
    loading->showLoading();
    test.advance(0.5);
    const float oneShow = loading->spinner->getRotation();
    EXPECT_NEAR(oneShow, 360.0f, 1.0f) << "two turns a second";
    test.advance(4.5);
    loading->showLoading();  // a second show within the ten seconds
    const float before = loading->spinner->getRotation();
    // One show turns the spinner 360 degrees in 0.5 s; with two shows running the same time gives
    // 720.
    test.advance(0.5);
    EXPECT_NEAR(loading->spinner->getRotation() - before, 720.0f, 2.0f) << "twice as fast";
    test.advance(4.4);
    EXPECT_EQ(listener.errors, 0);
    test.advance(0.2);  // ten seconds after the first show
    EXPECT_EQ(listener.errors, 1);
    EXPECT_FALSE(loading->isVisible());
    // Goes from 10.1 s to 20.1 s, past the 15 s at which a timer of the second show would end.
    test.advance(10);
    EXPECT_EQ(listener.errors, 1) << "the second give-up stopped with the first";
}

TEST_F(LoadingTest, WhileShownNothingBelowTakesATouch)
{
    // Proves that the button does take taps, without which the unchanged count below would mean
    // nothing.
    test.tap(below);
    EXPECT_EQ(belowTaps, 1);
    loading->showLoading();
    for (const platform::Point2 p : {platform::Point2{480, 320}, platform::Point2{2, 2}, platform::Point2{955, 635}}) {
        test.tapAt(p);
    }
    test.tap(below);
    EXPECT_EQ(belowTaps, 1);
    loading->hideLoading();
    test.tap(below);
    EXPECT_EQ(belowTaps, 2);
}

TEST(SoundManager, VolumeZeroSilencesLaterEffects)
{
    platform::SoundPlayer& player = platform::SoundPlayer::instance();
    SoundManager::setVolume(0.5f);
    EXPECT_FLOAT_EQ(SoundManager::getVolume(), 0.5f);
    SoundManager::setVolume(0);
    // The player is shared and its count is not reset here, so the test compares with a snapshot
    // instead of zero.
    const unsigned started = player.effectsStarted();
    SoundManager::playSound("click");
    SoundManager::playSound("win", "xito/");
    EXPECT_EQ(player.effectsStarted(), started);
    // Puts back an audible volume for tests that run later in the same process.
    SoundManager::setVolume(1);
    EXPECT_EQ(SoundManager::shareInstance(), SoundManager::shareInstance());
}
