/*
 * Checks the zone chooser from entry to exit: signing in to the lobby zone, the rules for entering
 * a zone, the tournament clock, missions, top-up and the player's record. Tests reach the screen
 * through the fixture's road of scenes, or post on the NoticeBoard what the connection would
 * otherwise deliver. Entry starts a sign-in and a mission request side by side, so web replies are
 * settled and peer answers are pumped for separately. Much of the state lives in GVariables, so
 * tests set its values just before the step that reads them.
 */
#include "hall/OVChooseZoneScene.h"

#include <cmath>
#include <limits>

#include "core/Loading.h"
#include "hall/ButtonBarBottom.h"
#include "hall/QuestLayer.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"
#include "store/NapChipLayer.h"
#include "tests/hall/LobbyRoadFixture.h"
#include "tests/support/HostileClocks.h"

using platform::NoticeBoard;

namespace {

class ChooseZoneSceneTest : public LobbyRoadFixture {
protected:
    OVChooseZoneScene* zones() const { return test.findByType<OVChooseZoneScene>(); }
    // Posts a tournament report as a notice. It is handled within the call, so the label can be
    // checked on the next line.
    void postTour(int32_t status, double seconds)
    {
        TourData* tour = TourData::create();
        tour->status = status;
        tour->secondsLeft = seconds;
        NoticeBoard::instance().post("timetour_rs", tour);
    }
    // Counts the boxes whose message equals the text exactly; each comparison adds 0 or 1. Callers
    // compare counts, since other boxes may be open too.
    size_t boxesSaying(const std::string& text) const
    {
        size_t n = 0;
        for (AlertPopup* box : boxes())
            n += box->getMessage() == text;
        return n;
    }
};

}  // namespace

TEST_F(ChooseZoneSceneTest, FreshEntrySignsInToTheLobbyZoneAndTheOwnRecordHidesTheOverlay)
{
    enter(kSceneChooseZone);
    ASSERT_NE(zones(), nullptr);
    EXPECT_TRUE(zones()->loading->isVisible()) << "busy until the lobby zone answers";
    // Settling the web brings the mission list but not the sign-in answer. The overlay belongs to
    // the sign-in, so it must outlast the list.
    settleWeb();
    EXPECT_TRUE(zones()->loading->isVisible()) << "a mission list without a greeting leaves the overlay";
    ASSERT_TRUE(pumpUntil([this] { return !zones()->loading->isVisible(); }));
    ASSERT_EQ(signIns("lobby_tlmn"), 1u);
    const auto signIn = peer.requests().front();
    EXPECT_EQ(signIn.params->getText("sidAuthen"), kSid);
    EXPECT_EQ(GVariables::selfInfo->money, 150000);
    EXPECT_EQ(web->requestsTo("/v1/box/mission/list").size(), 1u) << "missions fetched at entry";
}

TEST_F(ChooseZoneSceneTest, BackFromTheLobbyKeepsTheLinkAndAsksForTheTournament)
{
    signInToLobbyZone();
    // Taken before the return so that a reconnect on entry would show as a higher count.
    const size_t connections = peer.connectionCount();
    GVariables::m_bBackFromLobby = true;
    enter(kSceneChooseZone);
    // Entry uses the flag up, so a later entry is not mistaken for a return from the lobby.
    EXPECT_FALSE(GVariables::m_bBackFromLobby);
    EXPECT_FALSE(zones()->loading->isVisible());
    ASSERT_TRUE(waitSent("timetour"));
    // The peer reports a running tournament of 3725 s.
    ASSERT_TRUE(pumpUntil([this] { return zones()->tourLabel != nullptr; }));
    EXPECT_FALSE(zones()->comingSoonPicture->isVisible());
    // 3725 s is 01:02:05. One step falls within 1.02 s, which leaves 3724 s, or 01:02:04.
    test.advance(1.02);
    EXPECT_EQ(zones()->tourLabel->getString(), "01:02:04");
    EXPECT_EQ(peer.connectionCount(), connections) << "no second connection";
    EXPECT_EQ(signIns("lobby_tlmn"), 1u);
}

TEST_F(ChooseZoneSceneTest, ZoneEntryRules)
{
    enter(kSceneChooseZone);
    // The money rows sit one chip below the limit or far under it, and the word for the currency
    // follows the game. The tournament rows have a billion chips, so money cannot be the reason
    // for their refusal.
    const struct {
        const char* why;
        const char* game;
        double money;
        int tour;
        int zone;
        const char* refusal;  // nullptr: enters the lobby
    } cases[] = {
        {"VIP one chip short", "TLMN", 999999, -1, 2, "Bạn cần tối thiểu 1.000.000 chip để vào VIP"},
        {"Đại gia short", "TLMN", 99999, -1, 1, "Bạn cần tối thiểu 100.000 chip để vào Đại Gia"},
        {"chess counts quan", "COTUONG", 10, -1, 2, "Bạn cần tối thiểu 1.000.000 quan để vào VIP"},
        {"board game counts quan", "COUP", 10, -1, 1, "Bạn cần tối thiểu 100.000 quan để vào Đại Gia"},
        {"no tournament", "TLMN", 1e9, -1, 3, "Giải đấu chưa diễn ra"},
        {"tournament over", "TLMN", 1e9, 0, 3, "Giải đấu chưa diễn ra"},
    };
    // The sign-in is not awaited here, so the overlay is taken down by hand before the zone
    // buttons are tapped.
    zones()->loading->hideLoading();
    // The four numbers are the least money for zones 0 to 3, which gives the 100.000 and 1.000.000
    // in the refusals.
    configureGame("COTUONG", {"a", "b", "c", "d"}, {0, 100000, 1000000, 0});
    configureGame("COUP", {"a", "b", "c", "d"}, {0, 100000, 1000000, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GVariables::m_idCurrentGame = c.game;
        GVariables::selfInfo->money = c.money;
        GVariables::tourStatus = c.tour;
        const size_t before = boxes().size();
        ASSERT_TRUE(test.tap(zones()->zoneButtons[static_cast<size_t>(c.zone)]));
        EXPECT_EQ(scene(), kSceneChooseZone);
        ASSERT_EQ(boxes().size(), before + 1);
        EXPECT_EQ(lastBox()->getMessage(), c.refusal);
        // The box is closed before the next case so that it does not stand over the zone buttons.
        ASSERT_TRUE(tapOk(lastBox()));
        test.frame();
    }
}

TEST_F(ChooseZoneSceneTest, EqualMoneyEntersAndAZoneNotConfiguredSaysSo)
{
    GVariables::m_vGameServerData->clear();
    // Two zones are listed, so the buttons for zones 2 and 3 point past the end of the
    // configuration. They must answer with a box instead of reading there.
    configureGame("TLMN", {"tlmn_tapsu", "tlmn_daigia"}, {0, 100000});
    signInToLobbyZone();
    GVariables::tourStatus = 1;  // even a running tournament needs its zone in the configuration
    const struct { int zone; const char* says; } missing[] = {
        {2, "Khu vực này chưa mở."},
        {3, "Giải đấu chưa diễn ra"},
    };
    for (const auto& c : missing) {
        SCOPED_TRACE(c.zone);
        const size_t before = boxes().size();
        ASSERT_TRUE(test.tap(zones()->zoneButtons[static_cast<size_t>(c.zone)]));  // this game lists two zones
        EXPECT_EQ(scene(), kSceneChooseZone);
        ASSERT_EQ(boxes().size(), before + 1);
        EXPECT_EQ(lastBox()->getMessage(), c.says);
        // A refused tap must leave the current zone as it was.
        EXPECT_EQ(GVariables::m_iCurrentZone, 0);
        ASSERT_TRUE(tapOk(lastBox()));
        test.frame();
    }
    GVariables::tourStatus = -1;

    // Exactly the limit of zone 1, which is enough: the rule refuses less than the limit, not the
    // limit itself.
    GVariables::selfInfo->money = 100000;
    ASSERT_TRUE(test.tap(zones()->zoneButtons[1]));
    EXPECT_EQ(scene(), kSceneLobby);
    EXPECT_EQ(GVariables::m_iCurrentZone, 1);
}

TEST_F(ChooseZoneSceneTest, TournamentClockIsOneClockOfWholeSecondsThatStopsAtZero)
{
    enter(kSceneChooseZone);
    // 2.5 s is rounded to 3, and the clock then shows 2, 1 and ends at 0. Counting down from 2.5
    // would go from 0.5 to -0.5 and miss zero.
    postTour(1, 2.5);  // a fraction would never meet zero
    postTour(1, 2.5);  // a second report must not start a second clock
    ASSERT_NE(zones()->tourLabel, nullptr);
    // Counts the text labels placed directly on the screen, so a clock added twice shows up even
    // though tourLabel can point to just one.
    size_t clocks = 0;
    for (platform::ViewElement* child : zones()->getChildren())
        clocks += dynamic_cast<platform::TextLabel*>(child) != nullptr;
    EXPECT_EQ(clocks, 1u);
    test.advance(1.02);
    EXPECT_EQ(zones()->tourLabel->getString(), "00:00:02") << "one step a second, from the rounded time";
    // Two more steps reach zero. That removes the label, brings back the picture and sets the
    // status to -1, with one box to say so.
    test.advance(2.0);
    EXPECT_EQ(zones()->tourLabel, nullptr);
    EXPECT_EQ(GVariables::tourStatus, -1);
    EXPECT_EQ(GVariables::timeTour, 0);
    EXPECT_TRUE(zones()->comingSoonPicture->isVisible());
    EXPECT_EQ(boxesSaying("Giải đấu đã kết thúc!"), 1u);
    // Three seconds past the end would show a clock still running, either as another box or as a
    // time below zero.
    test.advance(3.0);
    EXPECT_EQ(boxesSaying("Giải đấu đã kết thúc!"), 1u) << "the clock stopped";
    EXPECT_EQ(GVariables::timeTour, 0);

    postTour(1, 3725);
    test.advance(1.02);
    EXPECT_EQ(zones()->tourLabel->getString(), "01:02:04");
    postTour(-1, 0);
    EXPECT_EQ(zones()->tourLabel, nullptr) << "no tournament, no clock";
    EXPECT_TRUE(zones()->comingSoonPicture->isVisible());

    for (const HostileClock& c : hostileClocks()) {
        SCOPED_TRACE(c.why);
        // A good clock is started first, so a report that cannot be counted must also take down
        // the one already running.
        postTour(1, 3725);  // a clock already counting
        ASSERT_NE(zones()->tourLabel, nullptr);
        const size_t ended = boxesSaying("Giải đấu đã kết thúc!");
        postTour(1, c.seconds);
        test.advance(2.02);
        EXPECT_EQ(zones()->tourLabel != nullptr, c.counts);
        EXPECT_EQ(zones()->comingSoonPicture->isVisible(), !c.counts) << "the clock shows nothing";
        EXPECT_EQ(boxesSaying("Giải đấu đã kết thúc!"), ended) << "the tournament has not ended";
        // The status is kept even when the time is unusable: the tournament is on, there is just
        // no clock for it.
        EXPECT_EQ(GVariables::tourStatus, 1);
        if (c.counts) {
            // This is 9999998 s, two steps below 10000000. The hours take as many digits as they
            // need and do not wrap at 99 or at a day.
            EXPECT_EQ(zones()->tourLabel->getString(), "2777:46:38");
        }
    }
}

TEST_F(ChooseZoneSceneTest, FirstMissionListGreetsAndLaterPressesOpenTheMissions)
{
    // The login mission with cost "2" earns the greeting. The second mission is claimable as well,
    // but its unit keeps it from greeting.
    const std::string greeting =
        R"({"data":[{"bid":"3","unit":"logintype","status":1,"cost":"2"},{"bid":"4","unit":"win","status":1,"cost":"1"}]})";
    setMissions(greeting);
    enter(kSceneChooseZone);
    settleWeb();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(lastBox()->getKind(), 4);
    EXPECT_EQ(lastBox()->getMessage(), "Chào mừng bạn quay trở lại chơi game. BQT có chút quà nhỏ tặng bạn.");
    EXPECT_TRUE(zones()->loading->isVisible()) << "the greeting leaves the overlay to the sign-in";
    ASSERT_TRUE(pumpUntil([this] { return !zones()->loading->isVisible(); }));
    ASSERT_TRUE(tapOk(lastBox()));
    auto* quests = test.findByType<QuestLayer>();
    ASSERT_NE(quests, nullptr);
    EXPECT_EQ(quests->getBody(), greeting);

    const std::string later = R"({"data":[{"bid":"5","unit":"win","status":0,"cost":"1"}]})";
    setMissions(later);
    zones()->onBtnNhiemVuPress();
    EXPECT_TRUE(zones()->loading->isVisible());
    settleWeb();
    EXPECT_FALSE(zones()->loading->isVisible());
    // The popup opened from the greeting was never closed, so the newest one is taken from the
    // back of the list.
    EXPECT_EQ(test.findAllOfType<QuestLayer>().back()->getBody(), later);
    EXPECT_EQ(boxes().size(), 0u) << "no second greeting";

    setMissions("");
    const size_t popups = test.findAllOfType<QuestLayer>().size();
    zones()->onBtnNhiemVuPress();
    settleWeb();
    EXPECT_FALSE(zones()->loading->isVisible()) << "an empty body only hides the overlay";
    EXPECT_EQ(test.findAllOfType<QuestLayer>().size(), popups);
}

TEST_F(ChooseZoneSceneTest, RefusedTopUpClosesTheHubAndItsMessageStaysOnTheScreen)
{
    signInToLobbyZone();
    zones()->onNapChipPress();
    ASSERT_NE(test.findByTag(NapChipLayer::kTag), nullptr);
    // The hub sends this request when it opens. Waiting for it puts the refusal that follows after
    // the hub's own start.
    ASSERT_TRUE(waitSent("client_getMarka"));
    // Makes the peer answer with a refused top-up, as if a card had been sent.
    session().sendRequest("test_addchip");
    ASSERT_TRUE(pumpUntil([this] { return lastBox() != nullptr; }));
    EXPECT_EQ(test.findByTag(NapChipLayer::kTag), nullptr);
    EXPECT_EQ(lastBox()->getMessage(), "Mã thẻ không hợp lệ");
    // The box hangs on the screen and not on the hub; as a child of the hub it would vanish when
    // the hub closes.
    EXPECT_EQ(lastBox()->getParent(), zones());
}

TEST_F(ChooseZoneSceneTest, SignInErrorReturnsToTheGameChooser)
{
    // Changed before entry, because the sign-in that starts there uses this name.
    GVariables::m_vGameServerData->at(0)->lobbyzone = "lobby_closed";  // the peer refuses it
    enter(kSceneChooseZone);
    ASSERT_TRUE(pumpUntil([this] { return lastBox() != nullptr; }));
    EXPECT_EQ(lastBox()->getKind(), 11);
    EXPECT_FALSE(lastBox()->getMessage().empty());
    ASSERT_TRUE(tapOk(lastBox()));
    EXPECT_EQ(scene(), kSceneChooseGame);
}

TEST_F(ChooseZoneSceneTest, OnlyTheOwnRecordIsCopied)
{
    enter(kSceneChooseZone);
    // The ids and money are set after entry, so the cases compare against known values: server id
    // 4 and account 1001.
    GVariables::selfInfo->serverUserId = 4;
    GVariables::selfInfo->accountId = 1001;
    GVariables::selfInfo->money = 10;
    const struct {
        const char* why;
        int32_t serverUserId;
        int32_t accountId;
        double expected;
    } cases[] = {
        {"another player", 9, 2002, 10},
        {"own server id", 4, 0, 500},
        {"own account", 0, 1001, 700},
    };
    double money = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SFSUserInfoData* info = SFSUserInfoData::create();
        info->serverUserId = c.serverUserId;
        info->accountId = c.accountId;
        // The foreign record carries 999999, which would stand out if copied. The own ones carry
        // 500 and then 700, so each copy changes the value and cannot pass on the one before.
        info->money = c.expected == 10 ? 999999 : money;
        NoticeBoard::instance().post("info_player_rs", info);
        EXPECT_EQ(GVariables::selfInfo->money, c.expected);
        if (c.expected != 10)
            money += 200;
    }
}

// After a lobby that failed (its sign-in refused) or was left, the bar shows the own record at
// once, whether or not the lobby zone answers again.
TEST_F(ChooseZoneSceneTest, BackAfterAFailedOrLeftLobbyTheBarShowsTheOwnRecord)
{
    signInToLobbyZone();
    // Set after the sign-in so that the stored record differs from what the peer sent, and the bar
    // can be seen to read the stored one.
    GVariables::selfInfo->name = "Quân";
    GVariables::selfInfo->money = 1234567;
    GVariables::selfInfo->level = 7;
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "failed");
        GVariables::m_bBackFromLobby = left;
        // No pumping follows, so the bar has to be filled during entry. With the flag false the
        // screen signs in anew; with it true it keeps the link.
        enter(kSceneChooseZone);
        auto* bar = test.findByType<ButtonBarBottom>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getNameLabel()->getString(), "Quân");
        EXPECT_EQ(bar->getChipText()->getString(), "1.234.567");
        EXPECT_EQ(bar->getLevelLabel()->getString(), "Cấp: 7");
    }
}
