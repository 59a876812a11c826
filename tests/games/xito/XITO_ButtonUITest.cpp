/*
 * Drives the betting panel on a headless host and checks two things: what it shows and which
 * requests it sends. Tests open the panel with a cap and an amount to call, tap buttons or call
 * handlers directly, then read labels and the recorded requests. Panel, host and record are new
 * for each test, but the game config and GVariables outlive it, so a test that changes them has to
 * put them back.
 */
#include "games/xito/XITO_ButtonUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GVariables.h"
#include "games/xito/XITO_GameScene.h"
#include "net/SFSConnection.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/SliderBar.h"
#include "platform/view/TextLabel.h"

using platform::ParamObject;

namespace {

// Keeps the parameter object rather than its bytes, so a test can tell a missing "d" from an empty
// one.
struct Sent {
    std::string command;
    ParamObject::Ptr params;
};

class XitoBetPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One bet unit for the whole suite: the quick picks x1, x5, x10 and x50 stand for 1,000,
        // 5,000, 10,000 and 50,000.
        XITO_GameScene::config->bet = 1000;
        SFSConnection::setRequestTap([this](const std::string& c, const ParamObject::Ptr& p) { sent.push_back({c, p}); });
        ui = XITO_ButtonUI::create();
        host.runScreen(ui);
    }
    void TearDown() override
    {
        // The tap captures this, so it has to go before the fixture does.
        SFSConnection::setRequestTap(nullptr);
        XITO_GameScene::config->bet = 0;
    }
    // The amount of the last "111", or -1 when none went out.
    double lastRaise() const
    {
        // Searches from the newest request back, so earlier raises in the same test do not matter.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->command == "111") {
                // Reads from a buffer of its own, leaving the recorded request untouched. A "111"
                // without "d" would break here, as the buffer is not checked.
                platform::PayloadBuffer d(it->params->getBuffer(ParamObject::kData)->bytes());
                return d.readDouble();
            }
        return -1;
    }
    void open(double cap, double toCall)
    {
        // The cap goes in first, because ShowBet would otherwise work with the one left from the
        // previous opening.
        ui->m_dCap = cap;
        ui->ShowBet(true, toCall);
    }

    platform::testing::TestHost host;
    XITO_ButtonUI* ui = nullptr;
    std::vector<Sent> sent;
};

}  // namespace

// What the panel shows and what "111" carries, for each way of choosing a raise.
// An untouched raise sends one bet unit even where the title says more: the
// server's reading of "111" decides which is right, so the client keeps both.
TEST_F(XitoBetPanelTest, CaptionsAndTheAmountSentForEachChoice)
{
    enum Choice { kNone, kX1, kX5, kX10, kX50, kAll, kSlider50, kSlider0, kSlider100 };
    const struct {
        const char* why;
        // Quick picks are totals, not additions to the call: x5 over a call of 3,000 gives 5,000.
        // x50 would be 50,000 and is cut to the cap of 20,000. The slider rows fit a straight line
        // from call plus bet to cap: 4,000 + 50% of 16,000 = 12,000.
        double cap, toCall;
        Choice choice;
        const char* call;
        const char* title;  // after the choice
        double sent;
    } cases[] = {
        {"nothing to call", 20000, 0, kNone, "Xem", "Tố 1,000", 1000},
        {"a call to make, untouched raise", 20000, 3000, kNone, "Theo", "Tố 4,000", 1000},
        {"x5 above the call", 20000, 3000, kX5, "Theo", "Tố 5,000", 5000},
        {"x10", 20000, 3000, kX10, "Theo", "Tố 10,000", 10000},
        {"x50 capped", 20000, 3000, kX50, "Theo", "Tố 20,000", 20000},
        {"all in", 20000, 3000, kAll, "Theo", "Tố 20,000", 20000},
        {"slider halfway", 20000, 3000, kSlider50, "Theo", "Tố 12,000", 12000},
        {"slider at 0 gives call plus a bet", 20000, 3000, kSlider0, "Theo", "Tố 4,000", 4000},
        {"slider at 100 gives the cap", 20000, 3000, kSlider100, "Theo", "Tố 20,000", 20000},
        {"x1 with nothing to call", 20000, 0, kX1, "Xem", "Tố 1,000", 1000},
        {"cap just above a bet", 1500, 0, kNone, "Xem", "Tố 1,000", 1000},
        {"cap below a bet: the title says the cap, the server gets a bet", 900, 0, kNone, "Xem", "Tố 900", 1000},
        {"call above the cap is cut to it", 1500, 4000, kNone, "Theo", "Tố 1,500", 1000},
        {"negative call reads as a check", 20000, -1000, kNone, "Xem", "Tố 1,000", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // All rows share one panel and one record; clearing it keeps lastRaise from returning an
        // earlier row's amount.
        sent.clear();
        open(c.cap, c.toCall);
        switch (c.choice) {
        case kNone: break;
        // A tap that does not land ends the test at once, since the checks below would then
        // describe an untouched panel.
        case kX1: ASSERT_TRUE(host.tap(ui->m_aQuick[0])); break;
        case kX5: ASSERT_TRUE(host.tap(ui->m_aQuick[1])); break;
        case kX10: ASSERT_TRUE(host.tap(ui->m_aQuick[2])); break;
        case kX50: ASSERT_TRUE(host.tap(ui->m_aQuick[3])); break;
        case kAll: ASSERT_TRUE(host.tap(ui->m_aQuick[4])); break;
        // The handler is called directly with the percentage, so no drag has to be simulated.
        case kSlider50: ui->onSlider(50); break;
        case kSlider0: ui->onSlider(0); break;
        case kSlider100: ui->onSlider(100); break;
        }
        EXPECT_EQ(ui->m_pBtnCall->getTitleText(), c.call);
        EXPECT_EQ(ui->m_pBtnRaise->getTitleText(), c.title);
        // Holds for every row, but matters for the call of -1,000, which must not be kept as a
        // negative amount.
        EXPECT_GE(ui->m_dCall, 0);
        ASSERT_TRUE(host.tap(ui->m_pBtnRaise));
        EXPECT_EQ(lastRaise(), c.sent);
    }
}

// A pick disappears as soon as the call equals it: 999 still leaves x1 on offer, 1,000 does not.
// At 60,000 the four multiples are gone and only all in remains.
TEST_F(XitoBetPanelTest, QuickAmountsTheCallReachesAreNotOffered)
{
    const struct {
        double toCall;
        bool shown[5];
    } cases[] = {
        {0, {true, true, true, true, true}},
        {999, {true, true, true, true, true}},
        {1000, {false, true, true, true, true}},
        {3000, {false, true, true, true, true}},
        {5000, {false, false, true, true, true}},
        {60000, {false, false, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toCall);
        // The cap of 100,000 lies above every multiple, so only the call decides what is shown.
        open(100000, c.toCall);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(ui->m_aQuick[i]->isVisible(), c.shown[i]) << i;
            EXPECT_EQ(ui->m_aQuickLabels[i]->isVisible(), c.shown[i]) << i;
        }
        // Checked for every row, so the mark stays on x1 even where the x1 button itself is
        // hidden.
        EXPECT_TRUE(ui->m_aQuickMarks[0]->isVisible()) << "the default is marked as x1";
    }
    // A quick pick moves the slider to its share of the cap; a new turn starts over.
    open(20000, 0);
    ASSERT_TRUE(host.tap(ui->m_aQuick[1]));
    // x5 is 5,000 of a 20,000 cap, hence 25 percent.
    EXPECT_EQ(ui->m_pSlider->getPercent(), 25);
    EXPECT_TRUE(ui->m_aQuickMarks[1]->isVisible());
    EXPECT_FALSE(ui->m_aQuickMarks[0]->isVisible());
    open(20000, 0);
    EXPECT_EQ(ui->m_pSlider->getPercent(), 0);
    // Zero stands for no choice made; the raise button then sends one bet unit, as the untouched
    // rows above show.
    EXPECT_EQ(ui->m_dRaise, 0);
}

// All in already: nothing is left to raise with, and the quick picks must not divide by the cap.
TEST_F(XitoBetPanelTest, WithNoChipsLeftOnlyCallAndFoldAreOffered)
{
    open(0, 2000);
    EXPECT_TRUE(ui->m_pBtnCall->isVisible());
    EXPECT_TRUE(ui->m_pBtnFold->isVisible());
    EXPECT_FALSE(ui->m_pBtnRaise->isVisible());
    EXPECT_FALSE(ui->m_pSlider->isVisible());
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(ui->m_aQuick[i]->isVisible());
    // These buttons are hidden and cannot be tapped, so the handlers are called directly to prove
    // that they leave raise and slider at zero.
    ui->onQuick(2);
    ui->onQuick(XITO_ButtonUI::kQuickAll);
    ui->onSlider(50);
    EXPECT_EQ(ui->m_dRaise, 0);
    EXPECT_EQ(ui->m_pSlider->getPercent(), 0);
}

TEST_F(XitoBetPanelTest, ButtonsSendTheirRequestsAndHidingHidesThePanel)
{
    open(20000, 0);
    ASSERT_TRUE(host.tap(ui->m_pBtnCall));
    ASSERT_TRUE(host.tap(ui->m_pBtnFold));
    // The test shows the start button itself so that the tap can land.
    ui->m_pBtnStart->setVisible(true);
    ASSERT_TRUE(host.tap(ui->m_pBtnStart));
    // One request per tap, in tap order. This is an ASSERT because the lines below index into
    // sent.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].command, "110");
    EXPECT_FALSE(sent[0].params->containsKey(ParamObject::kData));
    EXPECT_EQ(sent[1].command, "109");
    // Fold differs from call and start: it carries a "d" of length zero, while the other two have
    // none. The ASSERT protects the dereference that follows.
    ASSERT_TRUE(sent[1].params->containsKey(ParamObject::kData));
    EXPECT_EQ(sent[1].params->getBuffer(ParamObject::kData)->length(), 0u);
    EXPECT_EQ(sent[2].command, "102");
    EXPECT_FALSE(sent[2].params->containsKey(ParamObject::kData));

    ui->ShowBet(false, 0);
    // The element type is spelled out because the pointers have different classes and a bare
    // braced list would not deduce a common one.
    for (platform::ViewElement* e : std::initializer_list<platform::ViewElement*>{
             ui->m_pBtnCall, ui->m_pBtnRaise, ui->m_pBtnFold, ui->m_pSlider, ui->m_pLabelMin, ui->m_pLabelMax})
        EXPECT_FALSE(e->isVisible());
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(ui->m_aQuick[i]->isVisible() || ui->m_aQuickLabels[i]->isVisible() ||
                     ui->m_aQuickMarks[i]->isVisible());
}

TEST_F(XitoBetPanelTest, InformationBoxNamesZoneRoomTableBetAndSeconds)
{
    XITO_GameScene::config->time = 15;
    // Only the digits of these names reach the label: "cho07" becomes "Phòng 07" and "ban03"
    // becomes "Bàn 03".
    GVariables::m_sCurrentRoom = "cho07";
    GVariables::m_sCurrentTable = "ban03";
    const struct {
        int zone;
        const char* room;
    } cases[] = {{0, "Tập Sự - Phòng 07 - Bàn 03"}, {1, "Đại Gia - Phòng 07 - Bàn 03"},
                 {2, "VIP - Phòng 07 - Bàn 03"},    {3, "Giải Đấu - Phòng 07 - Bàn 03"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // The zone is set before each InitInfoTable call, which rebuilds the texts on the same
        // panel; only the leading zone name changes between rows.
        GVariables::m_iCurrentZone = c.zone;
        ui->InitInfoTable();
        EXPECT_EQ(ui->m_pLabelRoom->getString(), c.room);
        EXPECT_EQ(ui->m_pLabelBet->getString(), "Tiền cược: 1,000 - Thời gian: 15s");
    }
    // Zero must still print a digit, and the second call must replace the first text.
    ui->InitBet(0, 0);
    EXPECT_EQ(ui->m_pLabelPot->getString(), "Tổng: 0");
    ui->InitBet(6000, 2000);
    EXPECT_EQ(ui->m_pLabelPot->getString(), "Tổng: 6,000");
    EXPECT_EQ(ui->m_pLabelRound->getString(), "Theo: 2,000");
    // TearDown restores only the bet, so these are reset here. An ASSERT added above could return
    // early and leak them into later tests.
    GVariables::m_iCurrentZone = 0;
    GVariables::m_sCurrentRoom.clear();
    GVariables::m_sCurrentTable.clear();
    XITO_GameScene::config->time = 0;
}
