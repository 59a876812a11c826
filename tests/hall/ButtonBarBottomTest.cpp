/*
 * Builds the bottom bar in its two modes on a test screen, taps its controls and checks what they
 * show and which delegate calls follow. The bar takes its inputs from static state (scene, sign-in
 * kind, payment flag, player data), so each test sets that state before build() creates the bar.
 * Mode 1 shows the player's level and balance, while the other mode has an account menu behind the
 * avatar. One recorder serves all bars of a test and collects the reports in order.
 */
#include "hall/ButtonBarBottom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "platform/testing/TestHost.h"
#include "platform/view/ColorSheet.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextMenu.h"
#include "platform/view/TextWidget.h"
#include "platform/web/WebClient.h"

using namespace platform;

namespace {

// Says which of the nine operations the bar reported, in order.
struct Recorder : ButtonBottomDelegate {
    // Building another bar does not empty this list, so tests that loop over several bars clear it
    // for each case.
    std::vector<std::string> calls;
    void onNewsPress() override { calls.push_back("news"); }
    void onNapChipPress() override { calls.push_back("napChip"); }
    void onHistoryPress() override { calls.push_back("history"); }
    void onSettingPress() override { calls.push_back("setting"); }
    void onLogoutPress() override { calls.push_back("logout"); }
    void onChangePassPress() override { calls.push_back("changePass"); }
    void onChangeAvatarPress() override { calls.push_back("changeAvatar"); }
    void onLogoutFBPress() override { calls.push_back("logoutFB"); }
    void onGetPassPress() override { calls.push_back("getPass"); }
};

// Holds one bar at a time on a running sheet.
class ButtonBarBottomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet = Sheet::create();
        test.runScreen(sheet);
        // The id and name are in place before a test builds its bar, because the bar shows them
        // without a later call.
        GVariables::m_iPellavoId = 1002;
        GVariables::m_sUserName = "Lan";
    }
    void TearDown() override
    {
        WebClient::instance().dropAll();  // the avatar downloads
        // These values are static and would otherwise carry over into the next test's bar.
        GVariables::m_iTypeLogin = 0;
        GVariables::m_bShowMoney = false;
        GVariables::m_iPellavoId = 0;
        GVariables::m_sUserName.clear();
        GVariables::selfInfo->name.clear();
        GVariables::selfInfo->level = 0;
        GVariables::selfInfo->money = 0;
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
    }

    ButtonBarBottom* build(int mode, int scene = kSceneChooseGame)
    {
        // The scene must be set before create(), which decides by it whether top-up is visible.
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = scene;
        // The former bar is taken off the sheet so that it cannot lie under the new one and take
        // its taps. Pointers to its controls should not be used after this.
        if (bar)
            bar->removeFromParent();
        bar = ButtonBarBottom::create(mode);
        bar->setDelegate(&recorder);
        sheet->addChild(bar, 1);
        return bar;
    }
    // A menu row is itself a menu, whose first item carries the text and takes the touch. The
    // account entries are rows 1 to 3.
    std::string entryText(int row) const { return bar->getMenuEntry(row)->getItem(0)->getString(); }
    bool tapEntry(int row) { return test.tap(bar->getMenuEntry(row)->getItem(0)); }

    platform::testing::TestHost test;
    Sheet* sheet = nullptr;
    ButtonBarBottom* bar = nullptr;
    Recorder recorder;
};

TEST_F(ButtonBarBottomTest, TopUpShowsOnlyInTheLobbyWhenPaymentsAreOn)
{
    // Both conditions have to hold: the payment flag does nothing in the zone chooser, and the
    // lobby hides top-up without it.
    const struct {
        int scene;
        bool showMoney;
        bool shown;
    } cases[] = {
        {kSceneChooseZone, true, false},
        {kSceneChooseZone, false, false},
        {kSceneLobby, true, true},
        {kSceneLobby, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scene) + (c.showMoney ? " paying" : " free"));
        GVariables::m_bShowMoney = c.showMoney;
        // A new bar is needed for each case, as the flag takes effect during the build.
        build(1, c.scene);
        EXPECT_EQ(bar->getNapChipButton()->isVisible(), c.shown);
        EXPECT_EQ(bar->getNapChipCaption()->isVisible(), c.shown);
        EXPECT_EQ(bar->getNapChipDivider()->isVisible(), c.shown) << "no empty slot where top-up would be";
        EXPECT_TRUE(bar->getHistoryButton()->isVisible());
        // The account menu belongs to the other mode, so a caller in mode 1 gets null here.
        EXPECT_EQ(bar->getMenuPanel(), nullptr);
    }
}

TEST_F(ButtonBarBottomTest, ModeOneReportsItsButtonsAndFillsThePlayerFromTheOwnRecord)
{
    GVariables::m_bShowMoney = true;
    build(1, kSceneLobby);
    // Balance and level stay empty until initInfo() copies them from selfInfo.
    EXPECT_EQ(bar->getChipText()->getString(), "");
    EXPECT_EQ(bar->getLevelLabel()->getString(), "");
    ASSERT_TRUE(test.tap(bar->getNapChipButton()));
    ASSERT_TRUE(test.tap(bar->getHistoryButton()));
    ASSERT_TRUE(test.tap(bar->getSettingButton()));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"napChip", "history", "setting"}));

    GVariables::selfInfo->name = "Nguyễn Văn An";  // "Nguyễn" is 8 bytes, the space the 9th, "V" the 10th
    GVariables::selfInfo->level = 3;
    GVariables::selfInfo->money = 50000;
    // This name is limited to ten bytes and gets no dots: 8 for "Nguyễn", 1 for the space and 1
    // for "V" make exactly ten. It comes from selfInfo, whereas the build takes its name from
    // m_sUserName and cuts it by another rule.
    bar->initInfo();
    EXPECT_EQ(bar->getNameLabel()->getString(), "Nguyễn V");
    EXPECT_EQ(bar->getLevelLabel()->getString(), "Cấp: 3");
    EXPECT_EQ(bar->getChipText()->getString(), "50.000");

    GVariables::selfInfo->name = "Trần Thị";  // "ị" takes bytes 10 to 12: it goes whole
    // "Trần Th" is 9 bytes and the next character needs 3, so the result stays below the limit
    // instead of ending in half a character.
    bar->initInfo();
    EXPECT_EQ(bar->getNameLabel()->getString(), "Trần Th");

    // The label widens with the number of digits, so the same gap is checked for a 5-digit and a
    // 12-digit balance.
    for (double money : {50000.0, 123456789012.0}) {
        SCOPED_TRACE(money);
        GVariables::selfInfo->money = money;
        bar->initInfo();
        EXPECT_LT(bar->getChipText()->getWorldBoundingBox().maxX(), bar->getLevelLabel()->getWorldBoundingBox().minX())
            << "the balance stays off the level";
    }
    // The last balance of the loop is still shown, with a dot between groups of three digits.
    EXPECT_EQ(bar->getChipText()->getString(), "123.456.789.012");
}

TEST_F(ButtonBarBottomTest, TheBuildNameIsCutPastTwentyBytesOnAWholeCharacter)
{
    // Up to 20 bytes stay as they are; a longer name keeps at most 16 and gains three dots. In the
    // third case the name has 15 + 3 + 4 = 22 bytes, and "ễ" fills bytes 16 to 18. A cut at 16
    // would split it, so the text goes back to 15 letters.
    const struct {
        const char* why;
        std::string name;
        std::string shown;
    } cases[] = {
        {"20 bytes whole", std::string(20, 'a'), std::string(20, 'a')},
        {"21 bytes", std::string(21, 'a'), std::string(16, 'a') + "..."},
        {"a character across byte 16", std::string(15, 'a') + "ễ" + "bbbb", std::string(15, 'a') + "..."},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GVariables::m_sUserName = c.name;
        // Both modes cut the name alike.
        for (int mode : {0, 1}) {
            build(mode);
            EXPECT_EQ(bar->getNameLabel()->getString(), c.shown);
        }
    }
}

TEST_F(ButtonBarBottomTest, ModeZeroAccountMenuFollowsTheSignInKind)
{
    // Only the second menu row depends on the sign-in kind. The payment flag matters for the
    // device kind, where it changes both the text and the opacity.
    const struct {
        const char* why;
        int typeLogin;
        bool showMoney;
        const char* text;
        uint8_t opacity;
        const char* reports;
    } cases[] = {
        {"account", 0, true, "Thay đổi mật khẩu", 255, "changePass"},
        {"social", 1, true, "Thoát Facebook", 255, "logoutFB"},
        {"device, paying", 2, true, "Lấy mật khẩu (500 VND)", 255, "getPass"},
        {"device, free: greyed but still reports", 2, false, "Lấy mật khẩu!", 50, "getPass"},
        {"an unknown kind counts as account", 7, false, "Thay đổi mật khẩu", 255, "changePass"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GVariables::m_iTypeLogin = c.typeLogin;
        GVariables::m_bShowMoney = c.showMoney;
        build(0);
        recorder.calls.clear();
        // The menu is built hidden, and the first tap on the avatar opens it.
        EXPECT_FALSE(bar->getMenuPanel()->isVisible());
        ASSERT_TRUE(test.tap(bar->getAvatarButton()));
        ASSERT_TRUE(bar->getMenuPanel()->isVisible());
        EXPECT_EQ(entryText(1), "Đổi Avatar");
        // An opacity of 50 greys the avatar entry in each of these cases, yet tapping it below
        // still reports.
        EXPECT_EQ(bar->getMenuEntry(1)->getOpacity(), 50);
        EXPECT_EQ(entryText(2), c.text);
        EXPECT_EQ(bar->getMenuEntry(2)->getOpacity(), c.opacity);
        EXPECT_EQ(entryText(3), "Đăng xuất");
        for (int row = 1; row <= 3; ++row) {
            EXPECT_EQ(bar->getMenuEntry(row)->getItem(0)->getFontName(), "Arial Rounded MT Bold");
            EXPECT_EQ(bar->getMenuEntry(row)->getItem(0)->getFontSize(), 28);
        }
        // The three taps need no reopening in between, because an entry does not close the menu.
        // Their order gives the order expected from the recorder.
        for (int row = 1; row <= 3; ++row)
            ASSERT_TRUE(tapEntry(row)) << row;
        EXPECT_EQ(recorder.calls, (std::vector<std::string>{"changeAvatar", c.reports, "logout"}));
        EXPECT_TRUE(bar->getMenuPanel()->isVisible()) << "an entry leaves the menu open";
    }
}

TEST_F(ButtonBarBottomTest, ModeZeroShowsTheAccountIdAndReportsNewsAndSettings)
{
    for (int mode : {0, 5, -1}) {  // anything but 1 is the chooser's mode
        SCOPED_TRACE(mode);
        build(mode);
        recorder.calls.clear();
        // The bar stores 0 for 5 and -1 as well, so getMode() need not return the value passed to
        // create().
        EXPECT_EQ(bar->getMode(), 0);
        EXPECT_EQ(bar->getAccountId()->getString(), "ID: 1002");
        // The balance label is not created in this mode, so callers must expect null.
        EXPECT_EQ(bar->getChipText(), nullptr);
        // The avatar button is fully transparent but still takes touches, as the taps below show.
        EXPECT_EQ(bar->getAvatarButton()->getOpacity(), 0);
        ASSERT_TRUE(test.tap(bar->getNewsButton()));
        ASSERT_TRUE(test.tap(bar->getSettingButton()));
        // Two taps open and close the menu again, and neither appears among the reports.
        ASSERT_TRUE(test.tap(bar->getAvatarButton()));
        ASSERT_TRUE(test.tap(bar->getAvatarButton()));
        EXPECT_FALSE(bar->getMenuPanel()->isVisible()) << "the second tap hides it";
        EXPECT_FALSE(tapEntry(3)) << "a hidden menu takes no touch";
        EXPECT_EQ(recorder.calls, (std::vector<std::string>{"news", "setting"}));
    }
}

TEST_F(ButtonBarBottomTest, NothingIsReportedBeforeTheListenerIsSet)
{
    build(0);
    // build() has set the recorder, so the listener is taken away again here. The taps still
    // return true, because a button takes its touch whether or not anyone listens.
    bar->setDelegate(nullptr);
    EXPECT_TRUE(test.tap(bar->getNewsButton()));
    // This opens the menu; without it the entry below would be hidden and refuse the tap.
    EXPECT_TRUE(test.tap(bar->getAvatarButton()));
    EXPECT_TRUE(tapEntry(3));
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(ButtonBarBottomTest, AButtonActsOnlyWhenTheTouchEndsOnIt)
{
    build(0);
    // The position is taken once, so that press and release are measured from the same point. The
    // press alone reports nothing, and a release 300 units away drops the action.
    const Point2 at = bar->getSettingButton()->getWorldCenter();
    test.press(at);
    EXPECT_TRUE(recorder.calls.empty());
    test.move({at.x, at.y + 300});
    test.release({at.x, at.y + 300});
    EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
