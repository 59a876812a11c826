/*
 * Runs the table screen without a peer: messages are posted straight to NoticeBoard, and the tests
 * then read seats, labels, popups and the names of the requests sent. join posts a "123" with the
 * given players and may be repeated in a test to replace the table's state. A hand is dealt by
 * "129", with "114" and "127" adding cards, and time is advanced in between so that motions
 * finish. The drawing tests also take pictures offscreen and measure boxes on two screen shapes.
 * Static state is put back in TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/GVariables.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "games/xito/XITO_ButtonUI.h"
#include "games/xito/XITO_GameScene.h"
#include "games/xito/XITO_DrawData.h"
#include "games/xito/XITO_JoinTableData.h"
#include "games/xito/XITO_PickACardData.h"
#include "games/xito/XITO_ToData.h"
#include "games/xito/XITO_McUser.h"
#include "games/xito/XITO_Setting.h"
#include "games/xito/XITO_StartGameData.h"
#include "games/xito/XITO_TongKetData.h"
#include "net/PublicMsgData.h"
#include "net/SFSConnection.h"
#include "net/TourData.h"
#include "platform/base/DebugLog.h"
#include "platform/host/Screen.h"
#include "platform/host/ScreenHost.h"
#include "platform/media/ScreenCapture.h"
#include "platform/testing/ScreenShot.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"
#include "platform/view/RadialTimer.h"
#include "platform/view/SliderBar.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "ui/AlertPopup.h"
#include "ui/ChatLayer.h"
#include "ui/InfoPlayer.h"
#include "ui/ListInviteLayer.h"
#include "net/ListWaitingData.h"
#include "net/SFSUserInfoData.h"
#include "ui/Combobox.h"
#include "tests/support/HostileClocks.h"

using platform::NoticeBoard;
using platform::ParamObject;

namespace {

// The table on its own, its notifications posted straight to it.
class XitoTableScreenTest : public ::testing::Test {
protected:
    // The frame is a constructor argument because host is built before SetUp runs; the wide
    // fixture passes its own size up through here.
    explicit XitoTableScreenTest(platform::Extent2 frame = {960, 640}) : host(frame) {}
    void SetUp() override
    {
        // 5 is the own user. A join that lists a player with this userId seats the own player, and
        // one without it leaves a watcher.
        GVariables::m_iSfsId = 5;
        GVariables::m_iCurrentZone = 0;
        XITO_GameScene::isSpec = true;
        XITO_GameScene::playing = false;
        // Only the command names are kept, since the tests here do not look into the payloads.
        SFSConnection::setRequestTap([this](const std::string& c, const ParamObject::Ptr&) { sent.push_back(c); });
        // An empty screen takes the lobby's place, so leaving the table does not build the real
        // one.
        SceneManager::overrideFactory(kSceneLobby, [] { return platform::Screen::create(); });
        host.runScreen();
        Singleton<SceneManager>::getInstance()->switchScene(kSceneXito);
        table = host.findByType<XITO_GameScene>();
        ASSERT_NE(table, nullptr);
    }
    void TearDown() override
    {
        // The table goes first, while the tap and the scene overrides are still in place. The tap
        // captures this and has to be off before the fixture ends.
        if (host.screen())
            host.screen()->removeAllChildren(true);
        SFSConnection::setRequestTap(nullptr);
        SceneManager::overrideFactory(kSceneLobby, nullptr);
        // Needed even though a test removes its own login factory: an ASSERT that ends the test
        // early would leave that factory behind, with a reference to a local counter that is gone.
        SceneManager::overrideFactory(kSceneLogin, nullptr);
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
        GVariables::m_iSfsId = 0;
        GVariables::tourStatus = -1;
        GVariables::timeTour = 0;
        XITO_GameScene::isSpec = true;
        XITO_GameScene::playing = false;
    }
    // seat counts from 0 here, as the table stores it. The account is user * 100, so user 7 has
    // account 700 and a mix-up of the two numbers would show.
    static XITO_PlayerData* player(int16_t seat, int32_t user, const std::string& name)
    {
        XITO_PlayerData* p = XITO_PlayerData::create();
        p->seat = seat;
        p->userId = user;
        p->accountId = user * 100;
        p->name = name;
        p->money = 100000;
        return p;
    }
    // Seated at wire seat 3 with the given others, no hand running.
    void join(std::vector<XITO_PlayerData*> players, int32_t ownerId = 7, bool playing = false)
    {
        // The order of players carries meaning: the first one listed gets the owner's kick and
        // invite buttons, while ownerId decides about the start button. The two can be set apart,
        // as the seat test does.
        XITO_JoinTableData* t = XITO_JoinTableData::create();
        t->config = XITO_ChangeSettingData::create();
        t->config->bet = 1000;
        t->config->time = 15;
        t->ownerId = ownerId;
        t->playing = playing;
        for (XITO_PlayerData* p : players)
            t->players.pushBack(p);
        NoticeBoard::instance().post("123", t);
    }
    void chat(const std::string& name, int32_t sender, const std::string& text)
    {
        // Name and number are independent of each other, so a message can carry a seated player's
        // number under a different name.
        PublicMsgData* m = PublicMsgData::create();
        m->userName = name;
        m->senderId = sender;
        m->message = text;
        NoticeBoard::instance().post("EVENT_NETWORK_GET_MSR", m);
    }
    AlertPopup* box() const { return host.findByType<AlertPopup>(); }
    void bettingRoundDrawsHeadless(const char* name);
    void waitingTableDrawsHeadless(const std::string& suffix);

    platform::testing::TestHost host;
    platform::LogCapture log;
    XITO_GameScene* table = nullptr;
    std::vector<std::string> sent;
};

// The same table on a 16:9 screen, 1137.8 x 640 visible.
class XitoWideScreenTest : public XitoTableScreenTest {
protected:
    // The visible height stays at 640, so the width follows from the frame's shape: 640 * 1280 /
    // 720 is 1137.8.
    XitoWideScreenTest() : XitoTableScreenTest({1280, 720}) {}
};

// At the face-up choice of a full table: the information box, the pot box, the choice and the
// seats keep clear of each other, and the chips gather on the pot box.
void expectBoxesClear(XITO_GameScene* table)
{
    // Expects all five seats taken and the own choice still open; otherwise an ASSERT ends the
    // checks here. Boxes are compared in world coordinates because the elements have different
    // parents.
    const platform::Extent2 v = platform::ScreenHost::instance().getVisibleSize();
    XITO_ButtonUI* ui = table->m_pButtonUI;
    XITO_McUser* own = table->m_aSeats[0];
    ASSERT_NE(own->m_pChoice1, nullptr);
    ASSERT_TRUE(own->m_pLabelChoose->isVisible());
    const platform::Rect2 info = ui->m_pInfoBox->getWorldBoundingBox(), pot = ui->m_pPotBox->getWorldBoundingBox();
    // The chips gather halfway across and 0.7 of the way up, which on a screen of 960 by 640 is
    // the point (480, 448).
    EXPECT_TRUE(pot.contains({v.width * 0.5f, v.height * 0.7f})) << "the chips gather off the pot box";
    for (auto [what, box] : {std::pair{"the first card to show", own->m_pChoice1->getWorldBoundingBox()},
                             std::pair{"the second card to show", own->m_pChoice2->getWorldBoundingBox()},
                             std::pair{"the choice label", own->m_pLabelChoose->getWorldBoundingBox()}}) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(pot.intersects(box)) << "the pot box lies over it";
    }
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("seat " + std::to_string(i));
        XITO_McUser* seat = table->m_aSeats[i];
        ASSERT_TRUE(seat->isVisible());
        // A seat's origin is the middle of its frame, so the box reaches half a size to each side:
        // a frame of 120 by 100 centred at (480, 90) spans 420 to 540 across and 40 to 140
        // upwards.
        const platform::Point2 c = seat->convertToWorldSpace({0, 0});
        const platform::Extent2 f = seat->frameSize();
        const platform::Rect2 frame{c.x - f.width / 2, c.y - f.height / 2, f.width, f.height};
        EXPECT_FALSE(info.intersects(frame)) << "the information box lies over a seat";
        EXPECT_FALSE(pot.intersects(frame)) << "the pot box lies over a seat";
    }
}

}  // namespace

TEST_F(XitoTableScreenTest, TheBoxesKeepClearOfTheChoiceAndTheSeats)
{
    // Five players make the most crowded table. The own player is listed first and is also
    // ownerId, so both kinds of owner's rights are his.
    join({player(2, 5, "An"), player(0, 7, "Binh"), player(1, 8, "Cường"), player(3, 9, "Dũng"), player(4, 10, "Hà")}, 5);
    NoticeBoard::instance().post("103");
    XITO_StartGameData* start = XITO_StartGameData::create();
    start->myCards = {24, 13};
    NoticeBoard::instance().post("129", start);
    // Lets both cards land, after which the choice that expectBoxesClear asks for is open.
    host.advance(1.2);
    expectBoxesClear(table);
}

// The same messages on the wide frame. The height is unchanged, so what differs is the room across
// the screen.
TEST_F(XitoWideScreenTest, TheBoxesKeepClearOfTheChoiceAndTheSeats)
{
    join({player(2, 5, "An"), player(0, 7, "Binh"), player(1, 8, "Cường"), player(3, 9, "Dũng"), player(4, 10, "Hà")}, 5);
    NoticeBoard::instance().post("103");
    XITO_StartGameData* start = XITO_StartGameData::create();
    start->myCards = {24, 13};
    NoticeBoard::instance().post("129", start);
    host.advance(1.2);
    expectBoxesClear(table);
}

TEST_F(XitoTableScreenTest, FiveSeatsTurnSoTheOwnSeatIsAtTheBottom)
{
    // The own player stands third in the list with seat 2, so seats left in wire order would put
    // Binh at the bottom and fail the first comparison.
    join({player(0, 7, "Binh"), player(1, 8, "Cường"), player(2, 5, "An"), player(3, 9, "Dũng"), player(4, 10, "Hà")});
    const int expected[5] = {5, 9, 10, 7, 8};  // positions 0..4: own seat 2, then 3, 4, 0, 1
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(table->m_aSeats[i]->isVisible());
        EXPECT_EQ(table->m_aSeats[i]->userId(), expected[i]);
        EXPECT_FALSE(table->m_aSeats[i]->m_pBtnKick->isVisible()) << "Binh owns the table, not us";
    }
    EXPECT_EQ(table->m_iOwnerUserId, 7);
    EXPECT_TRUE(table->m_aSeats[3]->m_pOwnerMark->isVisible());
    // The place is (seat - own + 5) % 5. Seat 0 seen from seat 2 gives 3 and seat 1 seen from seat
    // 4 gives 2; without the 5 both would be negative.
    for (const auto& [seat, own, expect] : std::vector<std::tuple<int, int, int>>{{0, 0, 0}, {4, 2, 2}, {0, 2, 3}, {1, 4, 2}})
        EXPECT_EQ(XITO_GameScene::relativePosition(seat, own), expect);

    // The first listed player is the owner: kick icons on the others.
    join({player(2, 5, "An"), player(0, 7, "Binh")}, 7);
    // Listed first but with ownerId still 7, the own player gets kick buttons and no start button,
    // which keeps the two rules apart.
    EXPECT_TRUE(table->m_aSeats[3]->m_pBtnKick->isVisible());
    EXPECT_FALSE(table->m_aSeats[0]->m_pBtnKick->isVisible());
    EXPECT_FALSE(table->m_pButtonUI->m_pBtnStart->isVisible()) << "start goes by ownerId";
    join({player(2, 5, "An"), player(0, 7, "Binh")}, 5);
    EXPECT_TRUE(table->m_pButtonUI->m_pBtnStart->isVisible());
}

TEST_F(XitoTableScreenTest, TheResultTextPicksTheHandLabel)
{
    // "Thùng Phá Sảnh" contains both "Thùng" and "Sảnh", so the longest name has to win over the
    // two shorter ones. The label has its own spelling, with small letters in "phá sảnh". The win
    // mark depends on the leading "Thắng!" and not on whether a hand is named.
    const struct {
        const char* text;
        const char* label;  // "" none
        bool win;
    } cases[] = {
        {"Thùng Phá Sảnh", "Thùng phá sảnh", false}, {"Thùng", "Thùng", false}, {"Sảnh", "Sảnh", false},
        {"Thắng! Mậu Thầu", "Mậu Thầu", true},      {"Thua!", "", false},     {"Thắng! Cù lũ", "Cù lũ", true},
        {"Tứ quý", "Tứ quý", false},                 {"Xám Chi", "Xám Chi", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new join, deal and restart come before each result, so that a label or win mark from
        // the previous case cannot pass for this one's.
        join({player(2, 5, "An"), player(0, 7, "Binh")});
        XITO_StartGameData* start = XITO_StartGameData::create();
        NoticeBoard::instance().post("129", start);
        NoticeBoard::instance().post("103");
        XITO_TongKetData* result = XITO_TongKetData::create();
        XITO_PlayerData* row = XITO_PlayerData::create();
        row->userId = 7;
        row->holeCard = -1;
        row->resultText = c.text;
        result->rows.pushBack(row);
        // The message claims five rows but holds one. The table has to go by the rows that are
        // there, since counting to five would run past the end of the list.
        result->count = 5;  // more than are present
        // Set by hand because the "103" just posted ends the hand, and the check below is that
        // "126" turns the flag off.
        XITO_GameScene::playing = true;
        NoticeBoard::instance().post("126", result);
        XITO_McUser* binh = table->m_aSeats[3];
        EXPECT_EQ(binh->m_pLabelCombo->isVisible(), *c.label != 0);
        if (*c.label) {
            EXPECT_EQ(binh->m_pLabelCombo->getString(), c.label);
        }
        EXPECT_EQ(binh->m_pWin->isVisible(), c.win);
        EXPECT_FALSE(XITO_GameScene::playing);
    }
    // No rows at all still ends the hand.
    XITO_GameScene::playing = true;
    NoticeBoard::instance().post("126", XITO_TongKetData::create());
    EXPECT_FALSE(XITO_GameScene::playing);
}

TEST_F(XitoTableScreenTest, ChatKeepsFiftyLinesAndSystemSendersGetNoBubble)
{
    join({player(2, 5, "An"), player(0, 7, "Binh")});
    // 7 is Binh's number and Binh has a seat, so the missing bubble shows that the sender's name
    // decides.
    chat("Hệ Thống", 7, "Bảo trì lúc 23h");
    EXPECT_EQ(table->m_aSeats[3]->getChildByTag(XITO_McUser::kBubbleTag), nullptr);
    // The %s%n has to reach the history as typed, which the comparison of the second line below
    // checks.
    chat("Binh", 7, "chào %s%n");
    EXPECT_NE(table->m_aSeats[3]->getChildByTag(XITO_McUser::kBubbleTag), nullptr);
    // Nobody with number 9 sits here, yet the line is kept. ễ and ị take three bytes each: "Nguyễn
    // Th" is 11 bytes, and one more character would make 14, so the cut comes before it.
    chat("Nguyễn Thị Hoa", 9, "hi");
    ASSERT_EQ(table->m_vChatHistory.size(), 3u);
    EXPECT_EQ(table->m_vChatHistory[0], "[Hệ Thống]:Bảo trì lúc 23h");
    EXPECT_EQ(table->m_vChatHistory[1], "[Binh]:chào %s%n");
    EXPECT_EQ(table->m_vChatHistory[2], "[Nguyễn Th]:hi") << "12 bytes at most, on a whole character";
    // The chat panel stays open while the next lines arrive, so the limit is reached with the
    // panel showing.
    ASSERT_TRUE(host.tap(table->m_pButtonUI->m_pBtnChat));
    auto* panel = dynamic_cast<ChatLayer*>(table->getChildByTag(XITO_GameScene::kChatTag));
    ASSERT_NE(panel, nullptr);
    // 3 lines and 50 more make 53, so the three oldest drop out and 0 to 49 remain.
    for (int i = 0; i < 50; ++i)
        chat("Binh", 7, std::to_string(i));
    ASSERT_EQ(table->m_vChatHistory.size(), 50u);
    EXPECT_EQ(table->m_vChatHistory.front(), "[Binh]:0");
    EXPECT_EQ(table->m_vChatHistory.back(), "[Binh]:49");
}

TEST_F(XitoTableScreenTest, TournamentClockCountsDownAndEndsAtZeroOrBelow)
{
    // Posts the server's clock message. A status of 1 is a running tournament; the table sets
    // tourStatus to -1 when the time is up.
    auto tour = [](int32_t status, double left) {
        TourData* t = TourData::create();
        t->status = status;
        t->secondsLeft = left;
        NoticeBoard::instance().post("timetour_rs", t);
    };
    tour(1, 3725);
    ASSERT_NE(table->m_pTourLabel, nullptr);
    host.advance(1.0);
    // 3724 seconds are 1 * 3600 + 2 * 60 + 4.
    EXPECT_EQ(table->m_pTourLabel->getString(), "01:02:04");
    EXPECT_EQ(GVariables::timeTour, 3724);

    // The server's seconds may carry a fraction: the clock still ends, and never shows less than zero.
    tour(1, 1.5);
    // 1.5 goes down to 0.5, which still counts as time left, and the next second makes it -0.5. A
    // test for exactly zero would miss the end, and the label has to stop at zero instead of
    // showing the negative rest.
    host.advance(1.0);
    EXPECT_EQ(box(), nullptr);
    host.advance(1.0);
    EXPECT_EQ(GVariables::tourStatus, -1);
    EXPECT_EQ(table->m_pTourLabel->getString(), "00:00:00");
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getMessage(), "Giải đấu đã kết thúc!");
    EXPECT_EQ(table->getMotionByTag(XITO_GameScene::kTourTag), nullptr) << "the clock stops";
    // Remembered so that three more seconds can show whether anything still counts down.
    const double stopped = GVariables::timeTour;
    host.advance(3.0);
    EXPECT_EQ(GVariables::timeTour, stopped);
    // The box is closed and a frame run, so that box() finds nothing when the loop below expects
    // no box.
    box()->onClose();
    host.frame();

    // A time no clock can show stops the running clock and shows none; the tournament goes on.
    for (const HostileClock& c : hostileClocks()) {
        SCOPED_TRACE(c.why);
        // A good clock is started first in each round, so that a refused time has a running clock
        // to stop.
        tour(1, 3725);
        ASSERT_NE(table->m_pTourLabel, nullptr);
        const double before = GVariables::timeTour;
        tour(1, c.seconds);
        // Slightly over two seconds, so that the second tick has surely happened.
        host.advance(2.02);
        EXPECT_EQ(table->m_pTourLabel != nullptr, c.counts) << "the clock shows nothing";
        EXPECT_EQ(table->getMotionByTag(XITO_GameScene::kTourTag) != nullptr, c.counts);
        EXPECT_EQ(GVariables::tourStatus, 1);
        EXPECT_EQ(box(), nullptr) << "the tournament has not ended";
        if (c.counts) {
            // 2777 * 3600 + 46 * 60 + 38 is 9999998, two ticks below 10000000 seconds. The hours
            // take as many digits as they need.
            EXPECT_EQ(table->m_pTourLabel->getString(), "2777:46:38");
        } else {
            EXPECT_EQ(GVariables::timeTour, before) << "the refused time is not kept, and nothing counts";
        }
    }
}

TEST_F(XitoTableScreenTest, TableSettingsOnlyForTheSeatedOwnerBetweenHands)
{
    // Opens the menu, taps the settings entry and returns the text of the refusal, or an empty
    // string when no box came up. The box is closed and a frame run so that the next call does not
    // find it again. EXPECT is used because ASSERT cannot stand in a lambda that returns a value.
    auto menu = [&] {
        table->m_pButtonUI->ShowSetting(true);
        EXPECT_TRUE(host.tap(table->m_pButtonUI->m_pItemSetting));
        AlertPopup* b = box();
        std::string text = b ? b->getMessage() : std::string();
        if (b)
            b->onClose();
        host.frame();
        return text;
    };
    // The refusals come one after another: not at the table, not the owner, a hand running. Each
    // setup takes away the obstacle before it, so the next message shows. Ownership goes by the
    // first place in the list here, as ownerId stays 7 throughout.
    join({player(0, 7, "Binh")});
    EXPECT_EQ(menu(), "Bạn không phải người chơi!");
    join({player(0, 7, "Binh"), player(2, 5, "An")});
    EXPECT_EQ(menu(), "Bạn không phải chủ bàn!");
    join({player(2, 5, "An"), player(0, 7, "Binh")});
    XITO_GameScene::playing = true;
    EXPECT_EQ(menu(), "Bạn không thể cài đặt khi bàn đấu đang chơi!");
    XITO_GameScene::playing = false;
    EXPECT_EQ(menu(), "");
    XITO_Setting* settings = table->m_pSetting;
    EXPECT_TRUE(settings->isVisible());
    // The popup is filled from the configuration that join posted, a bet of 1000 and a time of 15.
    EXPECT_EQ(settings->m_pBetField->getString(), "1000");
    EXPECT_EQ(settings->m_pTimeList->getSelectedKey(), "15");
    EXPECT_FALSE(table->m_pButtonUI->isSettingShown());

    // The server's "118" is the table's new configuration and closes the popup.
    XITO_ChangeSettingData* change = XITO_ChangeSettingData::create();
    // Both values differ from the ones in force, so the label can be right only if the message was
    // taken over.
    change->time = 20;
    change->bet = 2000;
    NoticeBoard::instance().post("118", change);
    EXPECT_FALSE(settings->isVisible());
    EXPECT_EQ(XITO_GameScene::config->bet, 2000);
    EXPECT_EQ(table->m_pButtonUI->m_pLabelBet->getString(), "Tiền cược: 2,000 - Thời gian: 20s");
}

TEST_F(XitoTableScreenTest, PlayerCardsInvitesAndALostConnection)
{
    join({player(2, 5, "An"), player(0, 7, "Binh")});
    // Place 3 is Binh, seat 0 seen from the own seat 2. The tap only sends a request; the card
    // opens when the answer arrives, which the test posts itself.
    ASSERT_TRUE(host.tap(table->m_aSeats[3]->m_pBtnInfo));
    ASSERT_EQ(sent.back(), "info_player");
    SFSUserInfoData* user = SFSUserInfoData::create();
    user->name = "Binh";
    NoticeBoard::instance().post("info_player_rs", user);
    auto* card = dynamic_cast<InfoPlayer*>(table->getChildByTag(XITO_GameScene::kBoxTag));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getUser()->name, "Binh");
    // Closed before the next tap, which has to reach a button of the table underneath.
    card->onClose();

    // Place 1 is empty, and the own player is first in the list, so an invite button is shown
    // there.
    ASSERT_TRUE(host.tap(table->m_aInviteButtons[1]));
    EXPECT_EQ(sent.back(), "client_listWaitingHandler");
    NoticeBoard::instance().post("client_listWaitingHandlerRs", ListWaitingData::create());
    EXPECT_NE(host.findByType<ListInviteLayer>(), nullptr);

    int logins = 0;
    // Counts how often the sign-in screen is built. The lambda refers to logins, so it is removed
    // at the end, before that variable goes out of scope.
    SceneManager::overrideFactory(kSceneLogin, [&] {
        ++logins;
        return platform::Screen::create();
    });
    NoticeBoard::instance().post("EVENT_NETWORK_CONNECTION_LOST");
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getMessage(), "Bạn bị mất kết nối!");
    EXPECT_EQ(box()->getKind(), 15);
    ASSERT_TRUE(host.tap(box()->getOkButton()));
    EXPECT_EQ(logins, 1) << "back to sign-in";
    SceneManager::overrideFactory(kSceneLogin, nullptr);
}

TEST_F(XitoTableScreenTest, ScreenshotNamesHaveNoYear)
{
    // The numbers are joined in the order given, without padding, and the last one is printed one
    // higher: 11 becomes 12 and 0 becomes 1, as for a month counted from zero.
    EXPECT_EQ(XITO_GameScene::captureName(9, 5, 1, 26, 11), "Orvanta-9-5-1-26-12.png");
    EXPECT_EQ(XITO_GameScene::captureName(0, 0, 0, 1, 0), "Orvanta-0-0-0-1-1.png");
}

// Five seats in a betting round, drawn offscreen.
TEST_F(XitoTableScreenTest, TheWaitingTableDrawsHeadless) { waitingTableDrawsHeadless(""); }
TEST_F(XitoWideScreenTest, TheWaitingTableDrawsHeadless) { waitingTableDrawsHeadless("-16x9"); }

// Before a hand: a watcher sees "Ngồi" on the empty seats, clear of the screen's edges; the
// owner's start button keeps clear of the pot box and its labels.
void XitoTableScreenTest::waitingTableDrawsHeadless(const std::string& suffix)
{
    // The services are installed before the renderer is made from the host's view. At the end the
    // order is reversed: the renderer is taken off the host first, then the services go.
    platform::RenderServices::install();
    auto renderer = platform::TreeRenderer::offscreen(*host.host().view());
    ASSERT_TRUE(renderer);
    host.host().setRenderer(renderer);
    const std::filesystem::path dir = platform::testing::shotFolder("xito");
    const platform::Extent2 v = platform::ScreenHost::instance().getVisibleSize();
    XITO_ButtonUI* ui = table->m_pButtonUI;
    GVariables::m_sCurrentRoom = "cho01";
    GVariables::m_sCurrentTable = "ban03";

    // The own user is not listed, so this is a watcher's view. Seats 0 and 3 are taken, which
    // leaves three sit buttons.
    join({player(0, 7, "Binh"), player(3, 9, "Dũng")});
    host.advance(0.5);
    EXPECT_GT(platform::testing::captureScreen(host, (dir / ("xito-watcher" + suffix + ".png")).string()), 8u);
    int shown = 0;
    for (platform::PushButton* sit : table->m_aSitButtons) {
        // The button of a taken seat stays in the array but is hidden, and its position does not
        // matter.
        if (!sit->isVisible())
            continue;
        ++shown;
        const platform::Rect2 r = sit->getWorldBoundingBox();
        // The margin is one percent of the width: on a width of 960 the button has to lie between
        // 9.6 and 950.4.
        EXPECT_TRUE(r.minX() >= v.width * 0.01f && r.maxX() <= v.width * 0.99f) << "a sit button touches the screen's side";
    }
    EXPECT_EQ(shown, 3);

    // Turns the watcher into the seated owner. ownerId 5 gives the start button, and the first
    // place in the list gives the invites.
    XITO_GameScene::isSpec = false;
    join({player(2, 5, "An"), player(0, 7, "Binh")}, 5);
    host.advance(0.5);
    ASSERT_TRUE(ui->m_pBtnStart->isVisible());
    EXPECT_GT(platform::testing::captureScreen(host, (dir / ("xito-owner-waits" + suffix + ".png")).string()), 8u);
    const platform::Rect2 start = ui->m_pBtnStart->getWorldBoundingBox();
    // The two labels are measured apart from the box, because a text can reach beyond the box it
    // belongs to.
    for (platform::ViewElement* e : std::initializer_list<platform::ViewElement*>{ui->m_pPotBox, ui->m_pLabelPot, ui->m_pLabelRound})
        EXPECT_FALSE(start.intersects(e->getWorldBoundingBox())) << "the start button covers " << e->describe();
    shown = 0;
    // Two of the five seats are taken, so three invite buttons are expected.
    for (platform::PushButton* invite : table->m_aInviteButtons) {
        if (!invite->isVisible())
            continue;
        ++shown;
        const platform::Rect2 r = invite->getWorldBoundingBox();
        EXPECT_TRUE(r.minX() >= v.width * 0.01f && r.maxX() <= v.width * 0.99f) << "an invite button touches the screen's side";
    }
    EXPECT_EQ(shown, 3);

    // The room and table names are static and would otherwise carry over into the next test.
    GVariables::m_sCurrentRoom.clear();
    GVariables::m_sCurrentTable.clear();
    host.host().setRenderer(nullptr);
    platform::RenderServices::uninstall();
    platform::ScreenCapture::instance().reset();
    // The pictures stay on disk only when keepShots asks for it.
    if (!platform::testing::keepShots())
        std::filesystem::remove_all(dir);
}

TEST_F(XitoTableScreenTest, AFiveSeatBettingRoundDrawsHeadless) { bettingRoundDrawsHeadless("xito-betting-round.png"); }
TEST_F(XitoWideScreenTest, AFiveSeatBettingRoundDrawsHeadless) { bettingRoundDrawsHeadless("xito-betting-round-16x9.png"); }

void XitoTableScreenTest::bettingRoundDrawsHeadless(const char* name)
{
    platform::RenderServices::install();
    auto renderer = platform::TreeRenderer::offscreen(*host.host().view());
    ASSERT_TRUE(renderer);
    host.host().setRenderer(renderer);
    GVariables::m_sCurrentRoom = "cho01";
    GVariables::m_sCurrentTable = "ban03";
    join({player(2, 5, "An"), player(0, 7, "Binh"), player(1, 8, "Cường"), player(3, 9, "Dũng"), player(4, 10, "Hà")}, 5);
    NoticeBoard::instance().post("103");
    XITO_StartGameData* start = XITO_StartGameData::create();
    start->myCards = {24, 13};
    NoticeBoard::instance().post("129", start);
    host.advance(1.2);
    // The own entry, 24, answers the choice and leaves 13 as the hole card. No card comes twice in
    // the round: 24 and 13 are dealt, 20, 9, 2 and 14 are shown by the others, and the draw below
    // adds 1, 6, 11, 16 and 21.
    const int16_t faceUp[5] = {24, 20, 9, 2, 14};
    const int32_t users[5] = {5, 7, 8, 9, 10};
    // users and faceUp run in parallel, so index 1 is user 7 with card 20.
    for (int i = 0; i < 5; ++i) {
        XITO_PickACardData* pick = XITO_PickACardData::create();
        pick->userId = users[i];
        pick->card = faceUp[i];
        NoticeBoard::instance().post("114", pick);
    }
    XITO_DrawData* draw = XITO_DrawData::create();
    for (int i = 0; i < 5; ++i) {
        XITO_PickACardData* card = XITO_PickACardData::create();
        card->userId = users[i];
        // i * 5 + 1 gives the five draws different values, 1 for the first and 21 for the last.
        card->card = static_cast<int16_t>(i * 5 + 1);
        draw->cards.pushBack(card);
    }
    NoticeBoard::instance().post("127", draw);
    host.advance(1.2);
    NoticeBoard::instance().post("109", player(0, 7, "Binh"));  // Binh folds
    ASSERT_TRUE(table->m_aSeats[3]->m_pFoldMark->isVisible());
    // User 9 raises by 2000, and nextUserId hands the turn to user 5. That starts the own timer
    // and opens the bet panel, which the measurements below need.
    XITO_ToData* raise = XITO_ToData::create();
    raise->userId = 9;
    raise->callPart = 0;
    raise->amount = 2000;
    raise->cap = 97000;
    raise->pot = 7000;
    raise->nextUserId = 5;
    NoticeBoard::instance().post("111", raise);
    // Gives the panel time to come into place before the picture is taken and the boxes are
    // measured.
    host.advance(0.6);
    ASSERT_TRUE(table->m_pButtonUI->isBetShown());

    const std::filesystem::path dir = platform::testing::shotFolder("xito");
    const std::string file = (dir / name).string();
    EXPECT_GT(platform::testing::captureScreen(host, file), 8u) << "a real picture, not a blank frame";
    XITO_McUser* own = table->m_aSeats[0];
    ASSERT_TRUE(own->m_pTimer->isVisible()) << "the own turn";
    const platform::Rect2 ring = own->m_pTimer->getWorldBoundingBox();
    EXPECT_NEAR(ring.size.width, ring.size.height, 0.01f) << "a round ring";
    EXPECT_FALSE(ring.intersects(own->m_pLabelName->getWorldBoundingBox())) << "the ring lies over the name";
    EXPECT_FALSE(ring.intersects(own->m_pLabelMoney->getWorldBoundingBox())) << "the ring lies over the balance";
    // And it is drawn: the rim left of the avatar, running down from the top, shows its green.
    const auto picture = platform::PixelImage::load(file);
    ASSERT_TRUE(picture);
    int green = 0;
    const float visibleHeight = platform::ScreenHost::instance().getVisibleSize().height;
    // View coordinates count up from the bottom and picture rows down from the top, so y is turned
    // round before it is scaled. With a picture 720 pixels high and a screen 640 points high, px
    // is 1.125, and a ring centred at 90 is read in row (640 - 90) * 1.125, which is 618 once cut
    // to an int.
    const float px = picture->height() / visibleHeight;  // pixels per point
    // Walks across the left tenth of the ring at half its height, one point at a time. A pixel
    // counts as green when g is above 150 and r below 120, so white does not count, and one such
    // pixel is enough.
    for (float x = ring.minX(); x < ring.minX() + ring.size.width * 0.1f; x += 1.0f) {
        const platform::Color8 c = picture->pixel(static_cast<int>(x * px), static_cast<int>((visibleHeight - ring.midY()) * px));
        green += c.g > 150 && c.r < 120 ? 1 : 0;
    }
    EXPECT_GT(green, 0) << "the turn ring is not drawn";
    // The top bar keeps off the screen's edges; the bet panel keeps off every seat and its cards,
    // and its captions are 18 points, unstretched.
    const platform::Extent2 v = platform::ScreenHost::instance().getVisibleSize();
    XITO_ButtonUI* ui = table->m_pButtonUI;
    // The lower edge is not tested, as these buttons belong to the top bar.
    for (platform::PushButton* b : {ui->m_pBtnBack, ui->m_pBtnSetting, ui->m_pBtnChat}) {
        const platform::Rect2 r = b->getWorldBoundingBox();
        EXPECT_TRUE(r.minX() > 0 && r.maxX() < v.width && r.maxY() < v.height) << b->describe() << " touches the screen's edge";
    }
    EXPECT_FALSE(ui->m_pBtnBack->getWorldBoundingBox().intersects(ui->m_pInfoBox->getWorldBoundingBox()));
    // Gathers what makes up the bet panel. The quick buttons and their labels are separate
    // elements, so the loop below adds both and each is measured by itself.
    std::vector<platform::ViewElement*> panel = {ui->m_pSlider, ui->m_pLabelMin, ui->m_pLabelMax, ui->m_pBtnCall,
                                                 ui->m_pBtnRaise, ui->m_pBtnFold};
    for (int i = 0; i < 5; ++i)
        panel.insert(panel.end(), {ui->m_aQuick[i], ui->m_aQuickLabels[i]});
    for (platform::ViewElement* e : panel) {
        // A hidden element covers nothing, even where its box overlaps a seat.
        if (!e->isVisible())
            continue;
        const platform::Rect2 r = e->getWorldBoundingBox();
        for (int i = 0; i < 5; ++i) {
            XITO_McUser* seat = table->m_aSeats[i];
            const platform::Point2 c = seat->convertToWorldSpace({0, 0});
            const platform::Extent2 f = seat->frameSize();
            EXPECT_FALSE(r.intersects({c.x - f.width / 2, c.y - f.height / 2, f.width, f.height}))
                << e->describe() << " lies over seat " << i;
            for (platform::Picture* card : seat->m_vCardSprites) {
                // A picture without a parent is still in the list but not on the table, so it has
                // no place to compare.
                if (card->getParent()) {
                    EXPECT_FALSE(r.intersects(card->getWorldBoundingBox())) << e->describe() << " lies over a card of seat " << i;
                }
            }
        }
    }
    for (platform::PushButton* b : {ui->m_pBtnCall, ui->m_pBtnRaise, ui->m_pBtnFold}) {
        platform::TextLabel* title = b->getTitleLabel();
        const platform::Rect2 r = title->getWorldBoundingBox();
        // r is the title as it appears on the screen and own its natural size, so dividing them
        // gives the scale. The same scale both ways means no stretching, and the font size times
        // the scale is the size seen: 24 at a scale of 0.75 reads as 18.
        const platform::Extent2 own = title->getContentSize();
        // Keeps the divisions below from dividing by zero when a title is empty.
        ASSERT_GT(own.width * own.height, 0);
        EXPECT_NEAR(r.size.width / own.width, r.size.height / own.height, 0.01) << b->getTitleText() << " is stretched";
        EXPECT_NEAR(b->getTitleFontSize() * r.size.height / own.height, 18, 0.1) << b->getTitleText();
    }
    // The own player is listed first and is ownerId, so the mark belongs to the own seat and
    // shares its space with the own cards.
    ASSERT_TRUE(own->m_pOwnerMark->isVisible());
    for (platform::Picture* card : own->m_vCardSprites) {
        if (card->getParent()) {
            EXPECT_FALSE(own->m_pOwnerMark->getWorldBoundingBox().intersects(card->getWorldBoundingBox()))
                << "the owner mark lies over a card";
        }
    }
    // The host must let go of the renderer before the services behind it are uninstalled.
    host.host().setRenderer(nullptr);
    platform::RenderServices::uninstall();
    platform::ScreenCapture::instance().reset();
    if (!platform::testing::keepShots())
        std::filesystem::remove_all(dir);
    GVariables::m_sCurrentRoom.clear();
    GVariables::m_sCurrentTable.clear();
}
