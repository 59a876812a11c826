/*
 * Works the sound switch and the close button of OVSettingLayer with simulated touches, and checks
 * the volume in SoundManager, the switch's picture and whether the layer is still on screen. The
 * volume is shared by the whole process, so each switch case sets it before open(), where the
 * first picture is settled, and TearDown puts it back to 1.
 */
#include "hall/OVSettingLayer.h"

#include <gtest/gtest.h>

#include "core/SoundManager.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"

using namespace platform;

namespace {

class OVSettingLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet = Sheet::create();
        test.runScreen(sheet);
    }
    void TearDown() override { SoundManager::setVolume(1.0f); }

    OVSettingLayer* open()
    {
        auto* popup = new OVSettingLayer();  // the host's reference, as the hall screens open it
        popup->onOpen();
        sheet->addChild(popup, 10);
        test.advance(0.5);  // past the pop-in
        return popup;
    }
    // The texture name is how the tests tell on from off.
    static std::string shown(PushButton* b) { return b->getNormalTexture()->getName(); }

    platform::testing::TestHost test;
    Sheet* sheet = nullptr;
};

TEST_F(OVSettingLayerTest, TheSwitchShowsAndFlipsTheEffectsVolume)
{
    const struct {
        float volume;
        const char* atOpen;
        float afterTap;
        const char* afterImage;
    } cases[] = {
        {0.0f, "turn_off.png", 1.0f, "turn_on.png"},
        {1.0f, "turn_on.png", 0.0f, "turn_off.png"},
        {0.5f, "turn_on.png", 0.0f, "turn_off.png"},  // anything but 0 is on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        SoundManager::setVolume(c.volume);
        OVSettingLayer* popup = open();
        PushButton* sound = popup->getSoundSwitch();
        EXPECT_EQ(shown(sound), c.atOpen);
        ASSERT_TRUE(test.tap(sound));
        EXPECT_EQ(SoundManager::getVolume(), c.afterTap);
        EXPECT_EQ(shown(sound), c.afterImage);
        ASSERT_TRUE(test.tap(sound));
        // The starting volume is not remembered: 0.5 goes to 0 with the first tap and to 1 with
        // the second.
        EXPECT_EQ(SoundManager::getVolume(), c.afterTap == 0 ? 1.0f : 0.0f) << "only 0 and 1 are written";
        ASSERT_TRUE(test.tap(popup->getCloseButton()));
        // The closed layer must be gone before the next case opens its own, or findByType could
        // return the old one.
        test.frame();
        EXPECT_EQ(test.findByType<OVSettingLayer>(), nullptr);
    }
}

TEST_F(OVSettingLayerTest, CloseActsOnlyWhenTheTouchEndsOnIt)
{
    OVSettingLayer* popup = open();
    const Point2 at = popup->getCloseButton()->getWorldCenter();
    test.press(at);
    // Far enough to leave the button, so the release below ends outside it.
    test.move({at.x + 400, at.y + 250});
    test.release({at.x + 400, at.y + 250});
    test.frame();
    EXPECT_EQ(test.findByType<OVSettingLayer>(), popup) << "slid off: still open";
    EXPECT_EQ(popup->getCloseButton()->getTitleText(), "Đóng");
    ASSERT_TRUE(test.tap(popup->getCloseButton()));
    test.frame();
    EXPECT_EQ(test.findByType<OVSettingLayer>(), nullptr);
}

}  // namespace
