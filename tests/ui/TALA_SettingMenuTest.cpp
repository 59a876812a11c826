/*
 * Taps a live TALA_SettingMenu through the test host and checks which delegate calls come out and
 * whether the panel shows. The fixture puts a fresh menu on a sheet for each test, and MenuCalls
 * turns every callback into a string to compare. Panel state carries over from tap to tap within a
 * test, so openPanel() is called wherever an entry must be reachable.
 */
#include "ui/TALA_SettingMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextLabel.h"

using namespace platform;

namespace {

struct MenuCalls : TALA_SettingMenuDelegate {
    std::vector<std::string> calls;
    void onCapturePress() override { calls.push_back("capture"); }
    // The flag is folded into the string, so one vector comparison checks the calls, their order
    // and the toggle's argument.
    void onXinThoiPress(bool leave) override { calls.push_back(leave ? "leave:on" : "leave:off"); }
    void onShowTongKetPress() override { calls.push_back("result"); }
    void onSettingPress() override { calls.push_back("settings"); }
    void onBackPress() override { calls.push_back("back"); }
    void onChatPress() override { calls.push_back("chat"); }
};

class TALA_SettingMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sheet* sheet = Sheet::create();
        menu = new TALA_SettingMenu(&listener);
        sheet->addChild(menu);
        // The sheet holds the menu from addChild() on, so the reference that came with new is
        // given up only after it; the raw pointer stays usable while the sheet keeps the menu.
        menu->release();
        test.runScreen(sheet);
    }
    void openPanel()
    {
        // The button toggles, so a tap with the panel open would close it. A failed ASSERT_TRUE
        // leaves this helper only, not the calling test.
        if (!menu->isPanelShown()) {
            ASSERT_TRUE(test.tap(menu->getSettingButton()));
        }
    }

    platform::testing::TestHost test;
    MenuCalls listener;
    TALA_SettingMenu* menu = nullptr;
};

}  // namespace

TEST_F(TALA_SettingMenuTest, SettingsButtonTogglesThePanel)
{
    EXPECT_FALSE(menu->isPanelShown());
    ASSERT_TRUE(test.tap(menu->getSettingButton()));
    EXPECT_TRUE(menu->isPanelShown());
    ASSERT_TRUE(test.tap(menu->getSettingButton()));
    EXPECT_FALSE(menu->isPanelShown());
    EXPECT_FALSE(test.tap(menu->getEntry(1))) << "a hidden entry takes no tap";
    // The button reports nothing itself: "settings" comes from entry 0 of the panel.
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(TALA_SettingMenuTest, EachEntryReportsAndHidesThePanel)
{
    const struct {
        int entry;
        const char* text;
        const char* call;
    } cases[] = {{0, "Cài đặt bàn", "settings"}, {1, "Chụp màn hình", "capture"}, {2, "Kết quả ván chơi", "result"},
                 {3, "Hết ván xin thôi", "leave:on"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        listener.calls.clear();
        openPanel();
        auto* label = dynamic_cast<TextLabel*>(test.findByText(c.text));
        ASSERT_NE(label, nullptr);
        // The label was found by text alone; the equal position ties it to the entry with this
        // index.
        EXPECT_EQ(label->getPosition(), menu->getEntry(c.entry)->getPosition());
        ASSERT_TRUE(test.tap(label));  // the text lies on its entry
        EXPECT_EQ(listener.calls, std::vector<std::string>{c.call});
        EXPECT_FALSE(menu->isPanelShown());
    }
    EXPECT_GT(menu->getEntry(0)->getPosition().y, menu->getEntry(1)->getPosition().y);
    EXPECT_GT(menu->getEntry(2)->getPosition().y, menu->getEntry(3)->getPosition().y);
}

TEST_F(TALA_SettingMenuTest, ToggleFlipsReportsThenRelabels)
{
    struct Checking : MenuCalls {
        TALA_SettingMenu* menu = nullptr;
        std::vector<std::string> textAtCall;
        void onXinThoiPress(bool leave) override
        {
            MenuCalls::onXinThoiPress(leave);
            // Read during the callback, this is still the text the player tapped: "Hết ván xin
            // thôi" goes with leave:on, then "Bỏ xin thôi" with leave:off.
            textAtCall.push_back(menu->getToggleText()->getString());
        }
    } checking;
    Sheet* sheet = Sheet::create();
    // Stored in the fixture's pointer so that openPanel() works on this menu. checking.menu must
    // be set before the first tap, since the callback dereferences it.
    menu = new TALA_SettingMenu(&checking);
    checking.menu = menu;
    sheet->addChild(menu);
    menu->release();
    test.runScreen(sheet);

    for (int i = 0; i < 2; ++i) {
        openPanel();
        ASSERT_TRUE(test.tap(menu->getEntry(3)));
    }
    EXPECT_EQ(checking.calls, (std::vector<std::string>{"leave:on", "leave:off"}));
    EXPECT_EQ(checking.textAtCall, (std::vector<std::string>{"Hết ván xin thôi", "Bỏ xin thôi"})) << "relabelled after the call";
    EXPECT_EQ(menu->getToggleText()->getString(), "Hết ván xin thôi");

    openPanel();
    ASSERT_TRUE(test.tap(menu->getEntry(3)));
    EXPECT_EQ(menu->getToggleText()->getString(), "Bỏ xin thôi");
    menu->resetHetVanXinThoi();
    EXPECT_EQ(checking.calls.size(), 3u) << "the reset is silent";
    EXPECT_EQ(menu->getToggleText()->getString(), "Hết ván xin thôi");
    // Shows that the reset cleared the state along with the text: had only the text changed, this
    // tap would report leave:off.
    openPanel();
    ASSERT_TRUE(test.tap(menu->getEntry(3)));
    EXPECT_EQ(checking.calls.back(), "leave:on");
}

TEST_F(TALA_SettingMenuTest, ChatWorksWithThePanelOpenAndLeavesItOpen)
{
    openPanel();
    ASSERT_TRUE(test.tap(menu->getChatButton()));
    EXPECT_EQ(listener.calls, std::vector<std::string>{"chat"});
    EXPECT_TRUE(menu->isPanelShown());
    ASSERT_TRUE(test.tap(menu->getSettingButton()));
    ASSERT_TRUE(test.tap(menu->getChatButton()));
    EXPECT_EQ(std::count(listener.calls.begin(), listener.calls.end(), "back"), 0) << "nothing calls onBackPress";
}
