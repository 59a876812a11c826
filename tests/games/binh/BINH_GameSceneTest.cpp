/*
 * Drives a table scene the way the server does: each test delivers command payloads, then reads
 * the seats, buttons, labels, popups and globals that result. "100" sets up or refreshes the table
 * and "122" deals a hand, so their order decides whether a hand is running. Zone, table name and
 * tournament time live in globals that outlast a loop step, so cases set them before delivering.
 * Time passes only through the test's own clock, and some tests replace table seams to record
 * calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/OVPassLockLayer.h"

#include "core/Utils.h"
#include "games/binh/BINH_SettingLayer.h"
#include "net/PublicMsgData.h"
#include "net/TourData.h"
#include "platform/base/DebugLog.h"
#include "platform/view/RadialTimer.h"
#include "platform/view/TextLabel.h"
#include "tests/games/binh/BinhTable.h"
#include "ui/AlertPopup.h"
#include "tests/support/HostileClocks.h"

using namespace binh_test;

namespace {

// Builds the seat list for a payload, naming each player P plus the id, so id 12 becomes P12.
std::vector<Seat> seatsOf(const std::vector<std::pair<int32_t, int16_t>>& list)
{
    std::vector<Seat> out;
    for (auto [id, seat] : list)
        out.push_back({id, seat, "P" + std::to_string(id)});
    return out;
}

int positionOf(const BINH_GameScene& scene, int32_t sfsId)
{
    for (BINH_PlayerData* p : scene.players())
        if (p->sfsId == sfsId)
            return p->position;
    // No seated player has this id. The case tables use the same -1 to say that a player must have
    // been dropped.
    return -1;
}

}  // namespace

TEST_F(BinhTableTest, SeatsRotateOntoDistinctScreenPositions)
{
    // Walking up the server seats from the own one, in a circle, the others take positions 1, 2,
    // 3. From own seat 2 of four, seat 3 goes to 1, seat 0 to 2 and seat 1 to 3. A lone opponent
    // is the exception and goes to 2, the top.
    const struct {
        const char* why;
        std::vector<std::pair<int32_t, int16_t>> seats;  // sfsId, server seat; the own id is 11
        std::vector<std::pair<int32_t, int>> expected;   // sfsId, screen position; -1 dropped
    } cases[] = {
        {"two players: the opponent at the top", {{11, 0}, {12, 1}}, {{11, 0}, {12, 2}}},
        {"two players, opponent in seat 3", {{11, 0}, {12, 3}}, {{11, 0}, {12, 2}}},
        {"two players, own seat 2", {{12, 0}, {11, 2}}, {{11, 0}, {12, 2}}},
        {"own seat 2 of four", {{12, 0}, {13, 1}, {11, 2}, {14, 3}}, {{11, 0}, {14, 1}, {12, 2}, {13, 3}}},
        {"three players leave the left empty", {{12, 0}, {11, 1}, {13, 2}}, {{11, 0}, {13, 1}, {12, 2}}},
        {"sparse seats never share a place", {{12, 0}, {13, 1}, {11, 3}}, {{11, 0}, {12, 1}, {13, 2}}},
        {"watching: positions are the seats", {{12, 0}, {13, 2}, {14, 3}}, {{12, 0}, {13, 2}, {14, 3}}},
        {"watching two: seat 1 goes to the top", {{12, 0}, {13, 1}}, {{12, 0}, {13, 2}}},
        {"watching two in seats 2 and 3", {{12, 2}, {13, 3}}, {{12, 2}, {13, 3}}},
        {"watching two in seats 1 and 3", {{12, 1}, {13, 3}}, {{12, 2}, {13, 3}}},
        {"watching two in seats 1 and 2: the top is taken", {{12, 1}, {13, 2}}, {{12, 1}, {13, 2}}},
        {"seats off the table are dropped", {{11, 0}, {12, -1}, {13, 7}, {14, 1}}, {{11, 0}, {14, 2}, {12, -1}, {13, -1}}},
        {"a fifth player is dropped", {{11, 0}, {12, 1}, {13, 2}, {14, 3}, {15, 1}}, {{11, 0}, {12, 1}, {13, 2}, {14, 3}, {15, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Every case is delivered to the table left by the one before, so players from an earlier
        // list must not linger.
        deliver("100", table100(seatsOf(c.seats)));
        BINH_GameScene& s = *scene();
        for (auto [id, position] : c.expected)
            EXPECT_EQ(positionOf(s, id), position) << "player " << id;
        std::vector<int> used;
        for (BINH_PlayerData* p : s.players())
            used.push_back(p->position);
        // Sorting brings equal positions together, so adjacent_find reaching the end means no two
        // players share a place.
        std::sort(used.begin(), used.end());
        EXPECT_EQ(std::adjacent_find(used.begin(), used.end()), used.end());
        EXPECT_EQ(s.seats().size(), s.players().size());
        // Dropped players still count here: the case with a fifth player gives 5 although four are
        // seated.
        EXPECT_EQ(GVariables::m_iNumUser, static_cast<int32_t>(c.seats.size())) << "\"134\" reads every listed player";
    }
}

TEST_F(BinhTableTest, InviteAndStartButtonsFollowTheHostAndTheCount)
{
    // An invite button shows where a place is free: 1 is the right, 2 the top, 3 the left. With
    // one opponent at the top, 1 and 3 remain. Start needs the own player as starter and somebody
    // else at the table.
    const struct {
        const char* why;
        int zone;
        std::vector<std::pair<int32_t, int16_t>> seats;
        int32_t starter;
        std::vector<std::string> shown;
    } cases[] = {
        {"host alone: three invites", 1, {{11, 0}}, 11, {"invite1", "invite2", "invite3"}},
        {"host with one: right and left", 1, {{11, 0}, {12, 1}}, 11, {"invite1", "invite3", "start"}},
        {"host with three players: the left one", 1, {{11, 0}, {12, 1}, {13, 2}}, 12, {"invite3"}},
        {"host with four: none", 1, {{11, 0}, {12, 1}, {13, 2}, {14, 3}}, 0, {}},
        {"tournament: never", 3, {{11, 0}, {12, 1}}, 11, {"start"}},
        {"starter who is not the host", 1, {{12, 0}, {11, 1}}, 11, {"start"}},
        {"starter alone: no start", 1, {{11, 0}}, 11, {"invite1", "invite2", "invite3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GVariables::m_iCurrentZone = c.zone;
        GVariables::timeTour = 100;
        TableState state;
        state.starter = c.starter;
        deliver("100", table100(seatsOf(c.seats), state, c.zone == 3));
        for (const char* name : {"invite1", "invite2", "invite3", "start"})
            EXPECT_EQ(shows(name), std::count(c.shown.begin(), c.shown.end(), name) == 1) << name;
        // The host can kick everyone but himself; at any other player's table no kick button
        // shows.
        for (BINH_UserLayout* seat : scene()->seats())
            EXPECT_EQ(seat->kickButton->isVisible(), scene()->isHost() && seat->sfsId != kOwn) << seat->sfsId;
    }
}

TEST_F(BinhTableTest, TitleShowsZoneTableAndSettings)
{
    // The title leaves out the first three bytes of the table name, so "binh_12" becomes "h_12"
    // and the two-byte "ab" leaves nothing. A cut inside a character moves on to the next whole
    // one: the last name loses both bytes of its accented letter and keeps "12". Zone 7 has no
    // label, so its title starts with the dash.
    const struct {
        int zone;
        const char* table;
        bool aces;
        const char* title;
    } cases[] = {
        {0, "binh_12", false, "TS - P.1 - Bàn h_12"},
        {1, "binh_12", true, "ĐG - P.1 - Bàn h_12 - Tính Át"},
        {2, "ab", false, "VIP - P.1 - Bàn "},
        {7, "", false, " - P.1 - Bàn "},
        {0, "bi\xC3\xA1" "12", false, "TS - P.1 - Bàn 12"},  // never a half character after the prefix
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        GVariables::m_iCurrentZone = c.zone;
        GVariables::m_sCurrentTable = c.table;
        TableState state;
        state.countAces = c.aces;
        state.bet = 1234567;
        state.seconds = 45;
        deliver("100", table100(seatsOf({{11, 0}}), state));
        EXPECT_EQ(scene()->titleLabel()->getString(), c.title);
        EXPECT_EQ(scene()->infoLabel()->getString(), "Cược:1.234.567 - Tg:45s");
    }
}

TEST_F(BinhTableTest, ServerErrorsByCommand)
{
    deliver("100", table100(seatsOf({{11, 0}, {12, 1}})));
    bool prompted = false;
    // Replacing the prompt records the request without opening a popup; the real one is covered by
    // the next test.
    BINH_TableSeams::instance().makePasswordPrompt = [&](BINH_GameScene&) -> platform::ViewElement* {
        prompted = true;
        return nullptr;
    };
    // An error payload is a flag, the command that failed and the message. The command decides how
    // the error is shown, as the steps below go through.
    auto error = [](const char* command, const char* message) {
        Wire w;
        w.flag(true).text(command).text(message);
        return w;
    };
    // A button waiting on an answer works again after any error.
    scene()->seats()[1]->showPlayerInfo();
    EXPECT_FALSE(scene()->seats()[1]->infoButton->isEnabled());

    deliver("error_rs", error("128", "bỏ qua"));
    EXPECT_EQ(test.findByType<AlertPopup>(), nullptr) << "\"128\" shows nothing";
    EXPECT_TRUE(scene()->seats()[1]->infoButton->isEnabled());

    deliver("error_rs", error("SERVER_CHAT", "Bảo trì lúc 23h"));
    ASSERT_NE(scene()->toast(), nullptr);
    EXPECT_NE(test.findByText("Bảo trì lúc 23h"), nullptr);

    deliver("error_rs", error("11", ""));
    EXPECT_TRUE(prompted);

    deliver("error_rs", error("client_invite", "Người chơi đã rời phòng"));
    ASSERT_NE(test.findByType<AlertPopup>(), nullptr);
    EXPECT_EQ(test.findByType<AlertPopup>()->getMessage(), "Người chơi đã rời phòng");
    // An ordinary error opens a popup but leaves the player at the table.
    EXPECT_TRUE(kicks.empty());
}

TEST_F(BinhTableTest, ALockedTableAsksForItsPasswordAndRejoinsWithIt)
{
    deliver("100", table100(seatsOf({{11, 0}, {12, 1}})));
    Wire w;
    w.flag(true).text("11").text("");
    deliver("error_rs", w);
    auto* prompt = test.findByType<OVPassLockLayer>();
    ASSERT_NE(prompt, nullptr) << "the shared table prompt";
    prompt->onClose();
    // The closed prompt is looked for only after a frame has run.
    test.frame();
    EXPECT_EQ(test.findByType<OVPassLockLayer>(), nullptr);
    // The password is accepted with the prompt already gone, and it lands in the global for
    // joining a room.
    scene()->acceptInputLock("abc1");
    EXPECT_EQ(GVariables::m_sPassJoinRoom, "abc1");
}

TEST_F(BinhTableTest, KickLeavesToTheLobbyBeforeTheLobbyHearsOfIt)
{
    for (const char* command : {"106", "client_requestKickUser", "client_joinroom"}) {
        SCOPED_TRACE(command);
        kicks.clear();
        // The previous round ended in the lobby, so each command needs the table scene entered
        // again.
        Singleton<SceneManager>::getInstance()->switchScene(kSceneBinh);
        deliver("100", table100(seatsOf({{12, 0}, {11, 1}})));
        Wire w;
        w.flag(true).text(command).text("Bạn bị mời ra khỏi bàn");
        deliver("error_rs", w);
        ASSERT_EQ(kicks.size(), 1u);
        EXPECT_EQ(kicks[0].message, "Bạn bị mời ra khỏi bàn");
        // The notice records the scene at the moment it was heard. It must already be the lobby,
        // with the table no longer running, or a listener would act on a table that is being left.
        EXPECT_EQ(kicks[0].sceneId, kSceneLobby);
        EXPECT_FALSE(kicks[0].tableStillRunning);
        EXPECT_TRUE(GVariables::m_bBackRoom);
        test.frame();  // the old table goes with the frame; nothing of it may run again
        // A late table message after the kick must not bring a table back.
        deliver("100", table100(seatsOf({{11, 0}})));
        EXPECT_EQ(scene(), nullptr);
    }
}

TEST_F(BinhTableTest, ChatKeepsFiftyLinesAndFindsTheSeatByName)
{
    deliver("100", table100({{kOwn, 0, "Hồng"}, {kLan, 1, "Lan"}, {kBao, 2, "Nguyễn Văn Bảo"}}));
    std::vector<std::pair<std::string, int>> bubbles;
    // The replacement records each bubble's text and side and still returns a real label for the
    // scene to show.
    BINH_TableSeams::instance().makeBubble = [&](const std::string& text, int side) -> platform::ViewElement* {
        bubbles.emplace_back(text, side);
        return platform::TextLabel::create(text, "", 20);
    };
    auto say = [](const std::string& name, const std::string& text) {
        PublicMsgData* msg = PublicMsgData::create();
        msg->userName = name;
        msg->message = text;
        platform::NoticeBoard::instance().post("EVENT_NETWORK_GET_MSR", msg);
    };
    say("Lan", "chào");  // at the right
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0].second, 3);
    say("Nguyễn Văn Bảo", "ê");  // at the top, but the name is cut below: see further on
    say("Hồng", "ok");
    // Side 1 is the own player's, and an unknown sender further down gets the same side, so the
    // toast is what tells the two apart.
    EXPECT_EQ(bubbles.back().second, 1);
    EXPECT_NE(scene()->toast(), nullptr) << "the cut name matched no seat: a toast";

    // "Nguyễn Văn Bảo" is 19 bytes: cut to 12, on a whole character, it matches no seat.
    EXPECT_EQ(scene()->chatHistory()[1], "[Nguyễn Vă]:ê");
    say("Mai", "xin chào");
    ASSERT_NE(scene()->toast(), nullptr) << "an unknown sender shows under the back button";
    EXPECT_EQ(bubbles.back(), std::make_pair(std::string("xin chào"), 1));

    for (int i = 0; i < 60; ++i)
        say("Lan", "dòng " + std::to_string(i));
    // Four earlier lines plus 60 make 64, so the oldest 14 go: those four and numbers 0 to 9. That
    // leaves number 10 in front.
    ASSERT_EQ(scene()->chatHistory().size(), 50u);
    EXPECT_EQ(scene()->chatHistory().front(), "[Lan]:dòng 10");
    EXPECT_EQ(scene()->chatHistory().back(), "[Lan]:dòng 59");
}

TEST_F(BinhTableTest, TournamentClockCountsDownAndEndsOnce)
{
    GVariables::m_iCurrentZone = 3;
    GVariables::timeTour = 10;
    deliver("100", table100(seatsOf({{11, 0}, {12, 1}}), {}, true));
    // Entering a tournament table asks the server for the remaining time once.
    EXPECT_EQ(sentAs("timetour").size(), 1u);
    Wire tour;
    tour.i32(1).f64(2.5);  // a fraction never lands on 0
    deliver("timetour_rs", tour);
    // One second takes 2.5 down to 1.5, shown as 1. Two more carry it past 0 to -0.5, so the end
    // must be found by passing 0 and not by meeting it.
    test.advance(1.0);
    EXPECT_EQ(scene()->tourClock()->getString(), "00:00:01");
    test.advance(2.0);
    EXPECT_EQ(GVariables::tourStatus, -1);
    EXPECT_EQ(scene()->tourClock()->getString(), "00:00:00");
    EXPECT_EQ(test.findAllOfType<AlertPopup>().size(), 1u);
    EXPECT_EQ(test.findByType<AlertPopup>()->getMessage(), "Giải đấu đã kết thúc!");
    test.advance(5.0);
    EXPECT_EQ(test.findAllOfType<AlertPopup>().size(), 1u) << "the clock stopped";
    EXPECT_EQ(scene()->tourClock()->getString(), "00:00:00");

    // A time no clock can show stops the running clock and shows none; the tournament goes on.
    for (const HostileClock& c : hostileClocks()) {
        SCOPED_TRACE(c.why);
        // The valid time goes first in every round, so the refused one has a running clock to
        // stop. 3725 is 01:02:05, and one counted second makes it 01:02:04.
        Wire counting, refused;
        counting.i32(1).f64(3725);
        refused.i32(1).f64(c.seconds);
        deliver("timetour_rs", counting);
        test.advance(1.01);
        ASSERT_EQ(scene()->tourClock()->getString(), "01:02:04");
        deliver("timetour_rs", refused);
        test.advance(2.02);
        // 2777:46:38 is 9,999,998 seconds, what a count from ten million shows after two whole
        // seconds. Entries marked as counting must reach it; the others leave the label empty.
        EXPECT_EQ(scene()->tourClock()->getString(), c.counts ? "2777:46:38" : "") << "nothing counts";
        EXPECT_EQ(GVariables::tourStatus, 1);
        // The one popup is still the message from the real end above, so a refused time must not
        // add a second.
        EXPECT_EQ(test.findAllOfType<AlertPopup>().size(), 1u) << "the tournament has not ended";
    }

    // OK on the message goes back to the lobby.
    test.tap(test.findByType<AlertPopup>()->getOkButton());
    EXPECT_EQ(Singleton<SceneManager>::getInstance()->m_iCurrentScene, kSceneLobby);
}

TEST_F(BinhTableTest, SettingsRefusals)
{
    // The last case is refused on two grounds, as the watcher is not the host and a hand is
    // running. The running hand wins, so the order of the checks matters.
    const struct {
        const char* why;
        int zone;
        std::vector<std::pair<int32_t, int16_t>> seats;
        bool playing;
        const char* message;  // none: the settings popup opens
    } cases[] = {
        {"tournament", 3, {{11, 0}, {12, 1}}, false, "Không thể cài đặt trong giải đấu!"},
        {"host between hands", 1, {{11, 0}, {12, 1}}, false, nullptr},
        {"host in a hand", 1, {{11, 0}, {12, 1}}, true, "Không thể cài đặt khi ván chơi đang diễn ra!"},
        {"not the host", 1, {{12, 0}, {11, 1}}, false, "Bạn không phải chủ bàn!"},
        {"a watcher in a hand", 1, {{12, 0}, {13, 1}}, true, "Không thể cài đặt khi ván chơi đang diễn ra!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GVariables::m_iCurrentZone = c.zone;
        GVariables::timeTour = 100;
        // Entering the scene anew clears a hand dealt in an earlier case, which would otherwise
        // cause the wrong refusal.
        Singleton<SceneManager>::getInstance()->switchScene(kSceneBinh);
        deliver("100", table100(seatsOf(c.seats), {}, c.zone == 3));
        test.frame();
        if (c.playing)
            deliver("122", deal122(plainHand()));
        // Popups still open from before are closed and given a frame to go, so the alert found
        // below can only come from the settings press.
        for (AlertPopup* a : test.findAllOfType<AlertPopup>())
            a->onClose();
        test.frame();
        scene()->onSettingPress();
        test.frame();
        AlertPopup* alert = test.findByType<AlertPopup>();
        if (c.message) {
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->getMessage(), c.message);
            EXPECT_EQ(test.findByType<BINH_SettingLayer>(), nullptr);
        } else {
            EXPECT_EQ(alert, nullptr);
            EXPECT_NE(test.findByType<BINH_SettingLayer>(), nullptr);
        }
    }
}

TEST_F(BinhTableTest, LeavingAfterTheHandOnlyWhileAHandRuns)
{
    bool reset = false;
    // The seam stands for putting the toggle back, which has to happen when the request is
    // refused.
    BINH_TableSeams::instance().resetLeaveToggle = [&](platform::ViewElement*) { reset = true; };
    deliver("100", table100(seatsOf({{11, 0}, {12, 1}})));
    scene()->onXinThoiPress(true);
    EXPECT_TRUE(reset) << "no hand: the toggle goes back";
    EXPECT_FALSE(scene()->leavesAfterHand());

    deliver("122", deal122(plainHand()));
    scene()->onXinThoiPress(true);
    EXPECT_TRUE(scene()->leavesAfterHand());
    // The wish can be withdrawn while the hand runs; it is set again below so the next table
    // message has something to act on.
    scene()->onXinThoiPress(false);
    EXPECT_FALSE(scene()->leavesAfterHand());
    scene()->onXinThoiPress(true);

    // A new "100" after the deal marks the end of the hand, and this is when the stored wish is
    // carried out.
    deliver("100", table100(seatsOf({{11, 0}, {12, 1}})));
    EXPECT_EQ(Singleton<SceneManager>::getInstance()->m_iCurrentScene, kSceneLobby);
    EXPECT_TRUE(GVariables::m_bBackRoom);
    EXPECT_TRUE(sent.empty() || std::none_of(sent.begin(), sent.end(), [](const Sent& s) {
                    return s.command == "client_joinroom";
                })) << "leaving sends no request";
}

TEST_F(BinhTableTest, ArrangeRingRunsDownOnTheVirtualClock)
{
    const struct {
        const char* why;
        bool watching;
        int32_t seconds;  // the arrange time, or what is left of it for a watcher
    } cases[] = {
        {"the own deal", false, 60},
        {"watching a running hand", true, 30},
        {"no arrange time: empty at once, never a still full ring", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TableState state = startedBy(kOwn);
        if (c.watching) {
            // A watcher gets no deal, so the ring has to start from the time left in the table
            // message itself.
            state.playing = true;
            state.secondsLeft = c.seconds;
            deliver("100", table100({{kLan, 0}, {kBao, 1}}, state));
        } else {
            state.seconds = c.seconds;
            deliver("100", table100({{kOwn, 0}, {kLan, 1}}, state));
            deliver("122", deal122(plainHand()));
        }
        // Position 0 belongs to the own player when seated and to the player in seat 0 when
        // watching, so both kinds of case read the same place.
        BINH_UserLayout* first = scene()->seats().at(0);
        auto* ring = dynamic_cast<platform::RadialTimer*>(first->getChildByName("progressTime"));
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->getPosition(), BINH_UserLayout::getPositionWithPos(0));
        EXPECT_TRUE(ring->isVisibleInTree());
        if (c.seconds == 0) {
            test.advance(0.1);
            EXPECT_EQ(ring->getPercentage(), 0.0f);
            continue;
        }
        // A watcher's ring also starts full: the 30 seconds left count as the whole, not as a part
        // of the arrange time.
        EXPECT_EQ(ring->getPercentage(), 100.0f);
        float last = 100;
        for (int quarter = 1; quarter <= 4; ++quarter) {
            SCOPED_TRACE(quarter);
            // For 60 seconds each step is 15, giving about 75, 50, 25 and 0 percent. The tolerance
            // of one point allows for the clock moving in frames.
            test.advance(c.seconds / 4.0);
            EXPECT_LT(ring->getPercentage(), last) << "the share falls with the clock";
            EXPECT_NEAR(ring->getPercentage(), 100 - 25 * quarter, 1.0);
            last = ring->getPercentage();
        }
        // The fourth step may stop a fraction above 0, so one more second is given before exactly
        // 0 is required.
        test.advance(1);
        EXPECT_EQ(ring->getPercentage(), 0.0f);
    }
}
