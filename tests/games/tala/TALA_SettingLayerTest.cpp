/*
 * Drives the table's settings popup through a simulated table: who may open it, how the typed bet
 * and password are checked, and what is sent. The bet rule is tested alone as a static function.
 * The other tests feed a waiting state first, since the table takes its owner, bet and turn time
 * from it, then press the settings button and work the popup's controls by touch. Removal of a
 * popup is checked only after a frame has run.
 */
#include <gtest/gtest.h>

#include "games/tala/TALA_SettingLayer.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"
#include "platform/view/TickBox.h"
#include "tests/games/tala/TalaTable.h"

using namespace tala_test;

namespace {

class SettingTest : public ::testing::Test, public TableFixture {
protected:
    // Goes through the scene's own button handler, so its refusals apply. The result is null when
    // no popup opened, which is why callers assert it before use.
    TALA_SettingLayer* open()
    {
        scene->onSettingPress();
        return test.findByType<TALA_SettingLayer>();
    }
};

}  // namespace

TEST(TALA_SettingLayerRules, BetIsANumberClampedOnlyWithKnownBounds)
{
    // "12a" is refused as a whole and not read as 12. 9999999999 does not fit an int32: with known
    // bounds it becomes 50000, and with bounds 0 and 0 it stops at 2147483647 instead of wrapping.
    // Those zero bounds clamp nothing, so 500 stays 500.
    const struct {
        std::string text;
        double min, max;
        std::optional<int32_t> bet;
    } cases[] = {
        {"abc", 1000, 50000, std::nullopt}, {"", 1000, 50000, std::nullopt}, {"12a", 1000, 50000, std::nullopt},
        {"500", 1000, 50000, 1000}, {"99999", 1000, 50000, 50000}, {"2000", 1000, 50000, 2000},
        {"9999999999", 1000, 50000, 50000}, {"9999999999", 0, 0, 2147483647}, {"500", 0, 0, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.min) + ".." + std::to_string(c.max));
        EXPECT_EQ(TALA_SettingLayer::betToSend(c.text, c.min, c.max), c.bet);
    }
}

TEST_F(SettingTest, RefusalsComeInOrder)
{
    // Each refusing row has a single cause: the zone, the running hand or the ownership. The
    // second row differs from each of them in just that one point and must open the popup.
    const struct {
        int zone;
        bool owner, playing;
        const char* message;   // none: the popup opens
    } cases[] = {
        {3, true, false, "Không thể cài đặt trong giải đấu!"},
        {0, true, false, nullptr},
        {0, true, true, "Không thể cài đặt khi ván chơi đang diễn ra!"},
        {0, false, false, "Bạn không phải chủ bàn!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "zone " << c.zone << " owner " << c.owner << " playing " << c.playing);
        // A table of its own per row, because player and zone are fixed when it is built. The
        // state names 7 as owner, so sitting as 9 makes us a guest.
        TableFixture t(c.owner ? 7 : 9, c.zone);
        t.feed(waitingState(7, 1000, 10, 0, {{1007, 7, "me", 0}, {1009, 9, "bob", 1}}));
        // The deal is what turns the waiting table into one with a running hand.
        if (c.playing)
            t.feed(Msg("122").i(7).shorts({1, 2, 3}));
        t.scene->onSettingPress();
        if (c.message) {
            EXPECT_NE(t.test.findByText(c.message), nullptr);
            // The message alone is not enough: a refusal must also leave the popup closed.
            EXPECT_EQ(t.test.findByType<TALA_SettingLayer>(), nullptr);
        } else {
            EXPECT_NE(t.test.findByType<TALA_SettingLayer>(), nullptr);
        }
    }
}

TEST_F(SettingTest, OkValidatesClampsAndSendsTheConfiguration)
{
    feed(waitingState(7, 2000, 10, 20, {{1007, 7, "me", 0}, {1009, 9, "bob", 1}}));
    // Brings the bet bounds, 1000 to 50000. Without them the 500 and 99999 below would be sent
    // unclamped.
    feed(Msg("115").i(1000).i(50000));
    // The rows with a message must send nothing, so their sent value is not used. In the second
    // row 500 is a valid number, which leaves the password as the only reason to refuse.
    const struct {
        std::string bet, password;
        const char* message;
        int32_t sent;
    } cases[] = {
        {"abc", "", "Mức cược phải là số, mời nhập lại!", 0},
        {"500", "ab", "Mật khẩu phải là số, mời nhập lại!", 0},
        {"500", "12", nullptr, 1000},
        {"99999", "", nullptr, 50000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bet + "/" + c.password);
        sent.clear();
        TALA_SettingLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        EXPECT_FALSE(layer->getJackpotTick()->isSelected()) << "starts cleared, as the table has always shown it";
        layer->getBetInput()->setString(c.bet);
        layer->getPasswordInput()->setString(c.password);
        test.tap(layer->getOkButton());
        if (c.message) {
            EXPECT_NE(test.findByText(c.message), nullptr);
            EXPECT_TRUE(sentOf("110").empty());
            // A refused entry leaves the popup open. It is closed by hand and a frame is run, so
            // that the next row finds its own new popup.
            layer->onClose();
            test.frame();
            continue;
        }
        ASSERT_EQ(sentOf("110").size(), 1u);
        // The command is left blank because only the bytes are compared: the clamped bet, the turn
        // time of 10 taken from the state, the untouched jackpot box and the password as typed.
        Msg expected("");
        expected.i(c.sent).i(10).b(false).t(c.password);
        EXPECT_EQ(sentOf("110")[0].data, expected.bytes());
        // The password is also kept in a global, which must match what was sent.
        EXPECT_EQ(GVariables::m_sPassJoinRoom, c.password);
        test.frame();
        EXPECT_EQ(test.findByType<TALA_SettingLayer>(), nullptr);
    }
}

TEST_F(SettingTest, TimeBoxesActAsRadioButtonsAndCloseActsOnRelease)
{
    // The turn time of 15 has no box of its own, so the popup opens with neither box ticked.
    feed(waitingState(7, 2000, 15, 0, {{1007, 7, "me", 0}, {1009, 9, "bob", 1}}));
    TALA_SettingLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->getTick7()->isSelected());
    EXPECT_FALSE(layer->getTick10()->isSelected());
    EXPECT_EQ(layer->m_iTime, -1) << "a time of neither choice sends -1";
    test.tap(layer->getTick7());
    EXPECT_TRUE(layer->getTick7()->isSelected());
    // An ordinary tick box would clear on a second tap. Here it must stay ticked, or no time would
    // be chosen.
    test.tap(layer->getTick7());
    EXPECT_TRUE(layer->getTick7()->isSelected()) << "the tapped box stays ticked";
    test.tap(layer->getTick10());
    EXPECT_TRUE(layer->getTick10()->isSelected());
    EXPECT_FALSE(layer->getTick7()->isSelected());
    EXPECT_EQ(layer->m_iTime, 10);
    test.advance(1.5);  // the panel's opening zoom has ended: the button stays where the touch finds it
    const platform::Point2 close = layer->getCloseButton()->getWorldCenter();
    test.press(close);
    // The press is on the button but the release is far from it, so nothing may close. The same
    // press followed by a release on the button closes the popup.
    test.release({0, 0});
    test.frame();
    EXPECT_NE(test.findByType<TALA_SettingLayer>(), nullptr) << "a touch that left the button does nothing";
    test.press(close);
    test.release(close);
    test.frame();
    EXPECT_EQ(test.findByType<TALA_SettingLayer>(), nullptr);
}
