/*
 * Plays stretches of a table's life against a scripted peer: sitting down, dealing, results,
 * restarts, kicks, refusals and leaving. kRules is the script; a test opens a table with it, names
 * an entry in step and waits until a condition on the table holds, with taps on buttons in
 * between. The order of the steps matters, because later checks rest on what earlier messages left
 * in isSpec, playing, m_bJoinedMidHand and the seats. To show that a message is ignored, a test
 * pumps for a short while on a condition that stays false and then checks that nothing changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "games/xito/XITO_ButtonUI.h"
#include "games/xito/XITO_McUser.h"
#include "games/xito/XITO_Muavao.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "tests/games/xito/XitoTable.h"
#include "ui/AlertPopup.h"

using xito_test::say;

namespace {

// The wire counts seats from 1 and the table from 0, so the 1 here is seat 0 and the 3 in kOwn is
// stored as seat 2. The account number stands before the user number: 700, then 7.
const std::string kBinh = R"({"short": 1}, {"bool": false}, {"int": 0}, {"int": 700}, {"int": 7}, {"text": "Binh"},
    {"double": 500000}, {"text": ""})";
const std::string kOwn = R"({"short": 3}, {"bool": false}, {"int": 0}, {"int": 500}, {"int": 5}, {"text": "An"},
    {"double": 150000}, {"text": ""})";
// Goes between a player's fields and the closing short when a hand is running, hence the comma at
// its end. An entry that uses it belongs in a join with playing set to true.
const std::string kInHand = R"({"bool": false}, {"text": "3,17,"}, )";
// count has to agree with the number of player entries passed in. With no entries the last comma
// is left out, which keeps the JSON valid. The 7 is the owner number that the tests wait for in
// m_iOwnerId.
std::string join(bool playing, int count, const std::string& entries)
{
    return std::string(R"({"int": 1000}, {"int": 0}, {"int": 0}, {"int": 7}, {"bool": )") + (playing ? "true" : "false") +
           R"(}, {"int": 15}, {"short": )" + std::to_string(count) + "}" + (entries.empty() ? "" : ", " + entries);
}
// The user number comes before the account in the parameters but after it on the wire.
// std::to_string writes a double with six decimals, 150000 as 150000.000000, which is still a
// valid JSON number.
std::string sits(int seat, int user, int account, const std::string& name, double money)
{
    return R"({"int": 0}, {"short": )" + std::to_string(seat) + R"(}, {"bool": false}, {"int": 0}, {"int": )" +
           std::to_string(account) + R"(}, {"int": )" + std::to_string(user) + R"(}, {"text": ")" + name +
           R"("}, {"double": )" + std::to_string(money) + R"(}, {"bool": false}, {"text": ""}, {"short": 0})";
}
// Two players with seat, user, account and money, then a count of 2 and the receiver's own cards
// 24 and 13, which the tests look for in seat(0)->m_vCards.
const std::string kDeal = R"({"int": 0}, {"short": 2}, {"short": 3}, {"int": 5}, {"int": 500}, {"double": 150000},
    {"short": 1}, {"int": 7}, {"int": 700}, {"double": 500000}, {"short": 2}, {"short": 24}, {"short": 13})";
// One row, for user 7. Its text begins with the word for a win, so the win mark would appear if
// the table took the result; the tests use that mark to see that it was ignored.
const std::string kResult = R"({"int": 0}, {"short": 1},
    {"short": 1}, {"int": 7}, {"int": 700}, {"double": 2000}, {"short": 17}, {"text": "Thắng! Thú"})";

// The first argument of say is the name that a test hands to step, the second the command that the
// table receives. The rule on "120" is different: it answers the request of the buy-in popup
// itself and is written for seat 3 with 150000 chips, which is what the sit button at index 2 and
// a slider left at full produce.
const std::string kRules =
    say("w123", "123", join(true, 1, kBinh + ", " + kInHand + R"({"short": 0})")) + "," +
    say("s123", "123", join(false, 1, kBinh + R"(, {"short": 0})")) + "," +
    say("r123", "123", join(false, 2, kBinh + R"(, {"short": 0}, )" + kOwn + R"(, {"short": 0})")) + "," +
    say("r123p", "123", join(true, 2, kBinh + ", " + kInHand + R"({"short": 0}, )" + kOwn + ", " + kInHand + R"({"short": 0})")) + "," +
    say("l123", "123", join(false, 0, "")) + "," +
    R"({"on": "120", "data": [{"int": 3}, {"double": 150000}], "do": [{"send": "120", "data": [)" + sits(3, 5, 500, "An", 150000) + "]}]}," +
    say("s120c", "120", sits(5, 9, 900, "Cường", 80000)) + "," +
    say("s103", "103") + "," + say("s129", "129", kDeal) + "," +
    say("s114b", "114", R"({"int": 7}, {"short": 20})") + "," + say("s126", "126", kResult) + "," +
    say("k107", "107") + "," +
    say("e107", "error_rs", R"({"bool": true}, {"text": "107"}, {"text": "Chủ bàn mời bạn ra %s%n"})") + "," +
    say("e108", "error_rs", R"({"bool": true}, {"text": "108"}, {"text": "Bàn đã đóng"})") + "," +
    say("eOther", "error_rs", R"({"bool": true}, {"text": "120"}, {"text": "Không đủ tiền %n"})") + "," +
    say("eChat", "error_rs", R"({"bool": true}, {"text": "SERVER_CHAT"}, {"text": "chat"})");

class XitoTableLifeTest : public xito_test::XitoTable {
protected:
    // Takes a place on the screen, not a wire seat. Once the seats are turned for the own player,
    // place 0 is the own one.
    XITO_McUser* seat(int position) const { return table->m_aSeats[position]; }
    // Sits down through the buttons, as a user does. The last wait ends when the peer's answer has
    // been handled and the table no longer counts the player as a spectator. The ASSERT macros
    // return from the function they stand in, so these helpers must return void.
    void buyIn()
    {
        ASSERT_TRUE(host.tap(table->m_aSitButtons[2]));
        ASSERT_TRUE(host.tap(table->m_pMuavao->m_pBtnOk));
        ASSERT_TRUE(host.pumpUntil([&] { return !XITO_GameScene::isSpec; }));
    }
    // s123 describes a table with no hand running, so the player who buys in here is not marked as
    // having joined in mid-hand.
    void seated()
    {
        open(kRules);
        ASSERT_TRUE(step("s123", [&] { return table->m_iOwnerId == 7; }));
        buyIn();
    }
    AlertPopup* box() const { return host.findByType<AlertPopup>(); }
    bool tableGone() const { return host.findByType<XITO_GameScene>() == nullptr; }
};

}  // namespace

// A spectator of a running hand sees no hand events, sits down mid-hand, and
// plays from the next hand on; so does another player who sat meanwhile.
TEST_F(XitoTableLifeTest, WhoSitsMidHandPlaysTheNextHand)
{
    open(kRules);
    ASSERT_TRUE(step("w123", [&] { return seat(0)->isVisible(); }));
    EXPECT_TRUE(XITO_GameScene::playing);
    // The condition holds at once because no visible change is expected; the pump on the next line
    // gives the message time to arrive.
    ASSERT_TRUE(step("s114b", [&] { return true; }));
    host.pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(table->m_dPot, -1) << "a spectator keeps no totals";

    buyIn();
    EXPECT_TRUE(table->m_bJoinedMidHand);
    ASSERT_TRUE(step("s120c", [&] { return table->m_vWaitingSeats.size() == 1; }));
    EXPECT_EQ(table->GetUserBySFS(9), nullptr) << "seated only at the restart";
    ASSERT_TRUE(step("s114b", [&] { return true; }));
    ASSERT_TRUE(step("s126", [&] { return true; }));
    host.pumpUntil([] { return false; }, 0.2);
    EXPECT_FALSE(seat(0)->m_pWin->isVisible()) << "the hand's result is not shown to who sat mid-hand";
    EXPECT_TRUE(XITO_GameScene::playing) << "a result this client ignores does not end its hand";

    // The restart turns the seats: with the own seat 2 at place 0, seat 0 goes to (0 - 2 + 5) % 5
    // = 3 and seat 4 to 4 - 2 = 2. It also moves the waiting player into a seat.
    ASSERT_TRUE(step("s103", [&] { return !XITO_GameScene::playing; }));
    EXPECT_FALSE(table->m_bJoinedMidHand);
    EXPECT_EQ(seat(0)->userId(), 5);
    EXPECT_EQ(seat(3)->userId(), 7);
    ASSERT_NE(table->GetUserBySFS(9), nullptr);
    EXPECT_EQ(table->GetUserBySFS(9), seat(2)) << "wire seat 5 two places after the own seat 3";

    ASSERT_TRUE(step("s129", [&] { return XITO_GameScene::playing; }));
    // The deal is a motion of about a second, and the choice is offered once both cards are down.
    host.advance(1.1);
    EXPECT_EQ(seat(0)->m_vCards, (std::vector<int32_t>{24, 13, -1, -1}));
    EXPECT_NE(seat(0)->m_pChoice1, nullptr);
}

// A spectator's result is ignored, but the restart ends the hand for everyone:
// the spectator who sits afterwards is not taken for a mid-hand player.
TEST_F(XitoTableLifeTest, ASpectatorSeesTheHandEndAtTheRestart)
{
    open(kRules);
    ASSERT_TRUE(step("w123", [&] { return seat(0)->isVisible(); }));
    ASSERT_TRUE(step("s126", [&] { return true; }));
    host.pumpUntil([] { return false; }, 0.2);
    EXPECT_TRUE(XITO_GameScene::playing);
    ASSERT_TRUE(step("s103", [&] { return !XITO_GameScene::playing; }));
    // If the restart had left playing set for a spectator, the player who sits down here would be
    // marked as joining in mid-hand.
    buyIn();
    EXPECT_FALSE(table->m_bJoinedMidHand);
    EXPECT_EQ(seat(0)->userId(), 5);
}

// A "123" that lists the own player seats it again from that entry.
TEST_F(XitoTableLifeTest, ARejoinTakesTheOwnSeatFromTheTable)
{
    open(kRules);
    ASSERT_TRUE(step("r123", [&] { return seat(0)->isVisible(); }));
    EXPECT_FALSE(XITO_GameScene::isSpec);
    ASSERT_TRUE(table->m_pMyData);
    EXPECT_EQ(table->m_pMyData->seat, 2);
    EXPECT_EQ(seat(0)->userId(), 5);
    EXPECT_EQ(seat(3)->userId(), 7);
    EXPECT_TRUE(seat(3)->m_pOwnerMark->isVisible());
    ASSERT_TRUE(step("s129", [&] { return XITO_GameScene::playing; }));
    host.advance(1.1);
    EXPECT_EQ(seat(0)->m_vCards, (std::vector<int32_t>{24, 13, -1, -1}));

    // Back in the middle of a hand: watched, then seated as usual at the restart.
    ASSERT_TRUE(step("r123p", [&] { return table->m_bJoinedMidHand; }));
    // Place 2 is wire seat 3 without any turning; the restart below moves the same player to place
    // 0.
    EXPECT_EQ(seat(2)->userId(), 5) << "seats as the server numbers them while the hand runs";
    ASSERT_TRUE(step("s103", [&] { return !table->m_bJoinedMidHand; }));
    EXPECT_EQ(seat(0)->userId(), 5);
}

// One way of being sent away: the script entry to play and the text that the lobby must receive.
struct KickCase {
    const char* step;
    const char* message;
};
class XitoKickTest : public XitoTableLifeTest, public ::testing::WithParamInterface<KickCase> {};

TEST_P(XitoKickTest, TheKickReachesTheLobbyAfterTheSwitch)
{
    seated();
    ASSERT_TRUE(step(GetParam().step, [&] { return !kicks.empty(); }));
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_EQ(kicks[0].message, GetParam().message);
    // A count of 0 would mean that the message went out before a lobby existed to show it.
    EXPECT_EQ(kicks[0].lobbiesBefore, 1) << "the lobby is there to hear it";
    EXPECT_TRUE(GVariables::m_bBackRoom);
    EXPECT_TRUE(inLobby());
    EXPECT_TRUE(tableGone());
}

// k107 brings no text, so the message is the client's own. e107 brings the server's text, whose
// %s%n must come through unchanged instead of being read as a format.
INSTANTIATE_TEST_SUITE_P(ByKickOrRefusal, XitoKickTest,
                         ::testing::Values(KickCase{"k107", "Bạn bị kick khỏi bàn chơi."},
                                           KickCase{"e107", "Chủ bàn mời bạn ra %s%n"}));

TEST_F(XitoTableLifeTest, ServerErrorsByTheirCommand)
{
    seated();
    // Played first, so that a toast raised by the chat refusal would be counted in m_iToastCount
    // as well.
    ASSERT_TRUE(step("eChat", [&] { return true; }));
    ASSERT_TRUE(step("eOther", [&] { return table->m_iToastCount == 1; }));
    EXPECT_EQ(box(), nullptr);
    EXPECT_FALSE(log.contains("Không đủ tiền")) << "the toast text is not logged as a format";

    // A refused keep-alive kills the table: its box leads back to the lobby.
    ASSERT_TRUE(step("e108", [&] { return box() != nullptr; }));
    EXPECT_EQ(box()->getMessage(), "Bàn đã đóng");
    // Goes straight through the session instead of step, because a table that no longer listens
    // offers no change to wait for.
    session().sendRequest("s126");
    host.pumpUntil([] { return false; }, 0.2);
    EXPECT_FALSE(seat(0)->m_pWin->isVisible()) << "nothing is heard any more";
    ASSERT_TRUE(host.tap(box()->getOkButton()));
    EXPECT_TRUE(inLobby());
    EXPECT_TRUE(GVariables::m_bBackRoom);
}

// why becomes part of the test's name, where gtest accepts letters, digits and underscores, so it
// has no spaces. Zone 3 is the tournament, and timeLeft is its clock at the moment the restart
// comes.
struct LeaveCase {
    const char* why;
    int zone;
    double timeLeft;
    bool tourEnded;
};
class XitoLeaveAfterHandTest : public XitoTableLifeTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(XitoLeaveAfterHandTest, TheRestartLeavesAndNothingRunsAfterIt)
{
    const LeaveCase& c = GetParam();
    GVariables::m_iCurrentZone = c.zone;
    // The clock has time left in every case while the hand is dealt. The case's own value is set
    // after the request to leave, so the restart is the first step to meet it.
    GVariables::timeTour = 500;
    seated();
    ASSERT_TRUE(step("s103", [&] { return table->m_dPot == 0; }));
    ASSERT_TRUE(step("s129", [&] { return XITO_GameScene::playing; }));
    ASSERT_TRUE(host.tap(table->m_pButtonUI->m_pBtnSetting));
    if (c.zone == 3) {
        ASSERT_NE(box(), nullptr) << "no table menu in a tournament";
        EXPECT_EQ(box()->getMessage(), "Không thể cài đặt bàn chơi trong Giải đấu!");
        ASSERT_TRUE(host.tap(box()->getOkButton()));
        // In a tournament the button opens a box instead of the menu, so the menu is opened
        // directly to reach its leave entry.
        table->m_pButtonUI->ShowSetting(true);
    }
    ASSERT_TRUE(host.tap(table->m_pButtonUI->m_pItemLeave));
    // Leaving during a hand is put off until the restart, and the entry's text changes to an offer
    // to take the request back.
    EXPECT_TRUE(table->m_bLeaveAfterHand);
    EXPECT_EQ(table->m_pButtonUI->m_pLabelLeave->getString(), "Bỏ xin thôi");
    GVariables::timeTour = c.timeLeft;
    // Counted before the restart, so that a clock request from a table already left would raise
    // the number.
    const size_t clocks = requestsOf("timetour");
    ASSERT_TRUE(step("s103", [&] { return inLobby(); }));
    host.pumpUntil([] { return false; }, 0.2);
    EXPECT_TRUE(GVariables::m_bBackRoom);
    EXPECT_TRUE(tableGone());
    EXPECT_EQ(requestsOf("timetour"), clocks) << "nothing is sent from the gone table";
    if (c.tourEnded) {
        ASSERT_EQ(kicks.size(), 1u);
        EXPECT_EQ(kicks[0].message, "Giải đấu đã kết thúc!");
        EXPECT_EQ(kicks[0].lobbiesBefore, 1);
    } else {
        EXPECT_TRUE(kicks.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(ByZoneAndClock, XitoLeaveAfterHandTest,
                         ::testing::Values(LeaveCase{"ordinary", 0, 0, false}, LeaveCase{"tourLeft", 3, 500, false},
                                           LeaveCase{"tourOver", 3, 0, true}),
                         [](const auto& info) { return std::string(info.param.why); });

TEST_F(XitoTableLifeTest, ALonePlayerStartsAndTheBackButtonLeavesSilently)
{
    open(kRules);
    ASSERT_TRUE(step("l123", [&] { return table->m_iOwnerId == 7; }));
    buyIn();
    // ownerId is 7 and the own user is 5, so the button is there because nobody else sits at the
    // table, not because of ownerId.
    EXPECT_TRUE(table->m_pButtonUI->m_pBtnStart->isVisible()) << "the only player may start";
    EXPECT_FALSE(table->m_pButtonUI->m_pBtnStart->isVisible() && XITO_GameScene::isSpec);
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(table->m_aInviteButtons[i]->isVisible()) << "the owner invites to empty seats";
    ASSERT_TRUE(host.tap(table->m_pButtonUI->m_pBtnStart));
    ASSERT_TRUE(waitRequest("102", 1));
    // The start request is the bare command without a data field.
    EXPECT_FALSE(peer.requests("102")[0].hasData);

    // Marks where the requests made so far end, so that the loop below looks at later ones alone.
    const size_t before = peer.requests().size();
    ASSERT_TRUE(host.tap(table->m_pButtonUI->m_pBtnBack));
    ASSERT_NE(box(), nullptr);
    ASSERT_TRUE(host.tap(box()->getOkButton()));
    EXPECT_TRUE(inLobby());
    EXPECT_TRUE(GVariables::m_bBackRoom);
    EXPECT_TRUE(XITO_GameScene::isSpec);
    host.pumpUntil([] { return false; }, 0.2);
    // Adds one for an ext request made since the mark. The keep-alive "108" is left out because it
    // can fall due at any moment without having to do with leaving.
    size_t ext = 0;
    const auto all = peer.requests();
    for (size_t i = before; i < all.size(); ++i)
        ext += all[i].kind == "ext" && all[i].command != "108";
    EXPECT_EQ(ext, 0u) << "leaving sends nothing";
}

// The owner (first listed) may kick and invite; the start button follows ownerId.
TEST_F(XitoTableLifeTest, OwnerControlsAfterAJoinAndAgainAfterTheRestart)
{
    open(kRules);
    ASSERT_TRUE(step("l123", [&] { return table->m_iOwnerId == 7; }));
    buyIn();
    // No hand is running, so the player is seated at once and does not pass through
    // m_vWaitingSeats.
    ASSERT_TRUE(step("s120c", [&] { return table->GetUserBySFS(9) != nullptr; }));
    EXPECT_TRUE(table->GetUserBySFS(9)->m_pBtnKick->isVisible());
    EXPECT_FALSE(seat(0)->m_pBtnKick->isVisible());
    EXPECT_FALSE(table->m_pButtonUI->m_pBtnStart->isVisible()) << "ownerId 7 of the table, and two players";
    ASSERT_TRUE(host.tap(table->GetUserBySFS(9)->m_pBtnKick));
    ASSERT_TRUE(waitRequest("107", 1));
    // The kick names the player by user number, 9 as a four-byte int with the high byte first, not
    // by wire seat 5 or account 900.
    EXPECT_EQ(peer.requests("107")[0].data, (platform::PayloadBuffer::Bytes{0, 0, 0, 9}));
    ASSERT_TRUE(step("s103", [&] { return table->m_dPot == 0; }));
    EXPECT_TRUE(table->GetUserBySFS(9)->m_pBtnKick->isVisible()) << "the restart shows the owner's icons again";
}
