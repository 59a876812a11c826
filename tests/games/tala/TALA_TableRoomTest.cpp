/*
 * Checks what surrounds the play at a table: chat, server errors, password and reconnect prompts,
 * invites, seats, owner controls and the ways out. No connection is used: a test feeds encoded
 * messages into the scene or posts on the notice board, taps what appears, and compares the
 * recorded requests byte by byte. The seat widget also has a fixture of its own, which puts one
 * seat on an empty screen and listens to its drags. Screen factories are replaced by counting
 * ones, so leaving the table can be seen without opening the real next screen. Global variables
 * carry the table name, the password and the back flag between the steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "games/tala/TALA_CheckReconnectData.h"
#include "games/tala/TALA_PlayerData.h"
#include "games/tala/TALA_UserLayout.h"
#include "games/tala/TALA_UserLayoutDelegate.h"
#include "net/PublicMsgData.h"
#include "platform/host/Screen.h"
#include "platform/view/NativeEditBox.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "tests/games/tala/TalaTable.h"
#include "tests/support/Dialogs.h"
#include "ui/AlertPopup.h"
#include "ui/ChatLayer.h"
#include "ui/ChatToast.h"
#include "ui/InfoPlayer.h"
#include "ui/ListInviteLayer.h"
#include "ui/OVPassLockLayer.h"
#include "ui/TALA_SettingMenu.h"

using namespace tala_test;
using platform::Point2;

namespace {

constexpr float kW = 960, kH = 640;   // the test host's visible size
constexpr float kRingW = 100, kRingH = 80;

// Turns twentieths of the screen into points: (2, 4.5) is (96, 144), and (0.75, 18.75) is (36,
// 600), near the top left corner since y grows upwards.
Point2 at20(float a, float b) { return {a / 20 * kW, b / 20 * kH}; }

bool near(const Point2& a, const Point2& b) { return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f; }

// Only the encoded fields are wanted here, for comparison with a recorded request, so the message
// gets an empty command.
Bytes texts(std::initializer_list<std::string> values)
{
    Msg m("");
    for (const std::string& v : values) m.t(v);
    return m.bytes();
}
Bytes anInt(int32_t v)
{
    Msg m("");
    m.i(v);
    return m.bytes();
}
// The text after the flag names the command that failed. The table chooses its reaction by it: a
// bubble, the password prompt or a plain box.
Msg error(const std::string& command, const std::string& message)
{
    Msg m("error_rs");
    m.b(false).t(command).t(message);
    return m;
}

// The table with the turn ring's picture at a known size: the seats are laid out by it.
class RoomTest : public ::testing::Test, public TableFixture {
protected:
    // The base classes are built first, so the ring's picture is added after TableFixture is
    // complete but before a test feeds its first state, which is when the seats get their places.
    RoomTest()
    {
        platform::DecodedImage ring{static_cast<int>(kRingW), static_cast<int>(kRingH),
                                    std::vector<uint8_t>(static_cast<size_t>(kRingW * kRingH * 4), 90)};
        platform::TextureStore::instance().addImage("time_line.png", std::move(ring));
        GVariables::m_sTableName = "tlb12";
    }
    // The factory from watchLobby() captures this fixture, so it has to go with it, also after a
    // test that stopped early.
    ~RoomTest() override { SceneManager::overrideFactory(6, nullptr); }
    // Takes the way of a public message from the network. The listeners run inside post(), so
    // callers can check the result on the next line.
    void say(const std::string& name, const std::string& text)
    {
        PublicMsgData* msg = PublicMsgData::create();
        msg->userName = name;
        msg->message = text;
        platform::NoticeBoard::instance().post("EVENT_NETWORK_GET_MSR", msg);
    }
    platform::Picture* jackpotPicture() const
    {
        for (platform::Picture* p : test.findAllOfType<platform::Picture>())
            if (p->getImageName() == "jackpot.png")
                return p;
        return nullptr;
    }
    // Bubbles stay for a while and several may be up together, so they are told apart by their
    // whole text. Texts used within one test must differ; "chào" does not match "xin chào".
    ChatToast* toastOf(const std::string& text) const
    {
        for (ChatToast* t : test.findAllOfType<ChatToast>())
            if (t->getMessage() == text)
                return t;
        return nullptr;
    }
    std::vector<AlertPopup*> boxes() const { return testsupport::openBoxes(test); }
    int lobbies = 0;
    // From here on scene 6 is an empty screen, and each switch to it adds one to the counter.
    void watchLobby()
    {
        SceneManager::overrideFactory(6, [this] {
            ++lobbies;
            return platform::Screen::create();
        });
    }
};

// Four players in seat order, with us (id 7) in seat 0, so seat numbers and views are the same:
// Lan right, Hà on top, the long name left. That name is longer than 12 bytes on purpose.
const std::vector<Seat> kFour{{1007, 7, "me", 0}, {1009, 9, "Lan", 1}, {1011, 11, "Hà", 2}, {1013, 13, "Nguyễn Văn Bảo", 3}};

}  // namespace

// The bubble goes to the seat whose name equals the sender's name cut to 12 bytes (whole
// characters): a seated player with a longer name is not found, as at the other tables.
TEST_F(RoomTest, ChatKeepsFiftyLinesAndBubblesAtTheSeatOfTheCutName)
{
    feed(waitingState(7, 1000, 10, 20, kFour));
    platform::Picture* jackpot = jackpotPicture();
    ASSERT_NE(jackpot, nullptr);
    // Where a bubble goes when no seat matches: at the jackpot label's x, half the jackpot
    // picture's height below it.
    const Point2 noSeat{scene->getJackpotLabel()->getPosition().x,
                        scene->getJackpotLabel()->getPosition().y - jackpot->getContentSize().height * 0.5f};
    const struct {
        const char* sender;
        const char* text;
        const char* line;
        Point2 at;
        float anchorX;   // 0 grows right, 1 left, 0.5 centred
    } cases[] = {
        {"me", "chào", "[me]:chào", at20(2, 4.5f), 0},
        {"Lan", "ok", "[Lan]:ok", at20(18, 12.5f), 1},
        {"Hà", "ừ", "[Hà]:ừ", at20(10, 17), 0.5f},
        {"Nguyễn Văn Bảo", "ê", "[Nguyễn Vă]:ê", noSeat, 0},          // seated, but cut to 12 bytes
        {"Lê Thị Hồng Nhung", "hi", "[Lê Thị H]:hi", noSeat, 0},      // the 12th byte is inside "ồ"
        {"Mai", "xin chào", "[Mai]:xin chào", noSeat, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sender);
        say(c.sender, c.text);
        EXPECT_EQ(scene->chatHistory().back(), c.line);
        ChatToast* toast = toastOf(c.text);
        ASSERT_NE(toast, nullptr);
        EXPECT_TRUE(near(toast->getPosition(), c.at)) << toast->getPosition().x << "," << toast->getPosition().y;
        ASSERT_NE(toast->getBubble(), nullptr);
        EXPECT_FLOAT_EQ(toast->getBubble()->getAnchorPoint().x, c.anchorX);
    }

    // the chat popup from the menu shows the history, and what arrives while it is open
    ASSERT_TRUE(test.tap(scene->getMenu()->getChatButton()));
    // The popup hangs on the scene under a fixed tag; the cast turns a missing or different child
    // into null.
    auto* chat = dynamic_cast<ChatLayer*>(scene->getChildByTag(TALA_GameScene::kTagChat));
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(chat->getHistoryLabel(), nullptr);
    EXPECT_NE(chat->getHistoryLabel()->getString().find("[Mai]:xin chào"), std::string::npos);
    say("Lan", "mới");
    EXPECT_NE(chat->getHistoryLabel()->getString().find("[Lan]:mới"), std::string::npos);

    // Seven lines came before, six from the table above and "mới". With these 60 that makes 67, of
    // which the oldest 17 go: those seven and "dòng 0" to "dòng 9".
    for (int i = 0; i < 60; ++i) say("Lan", "dòng " + std::to_string(i));
    ASSERT_EQ(scene->chatHistory().size(), 50u);
    EXPECT_EQ(scene->chatHistory().front(), "[Lan]:dòng 10");
    EXPECT_EQ(scene->chatHistory().back(), "[Lan]:dòng 59");
    test.advance(ChatToast::kLifetime + 1);
    EXPECT_TRUE(test.findAllOfType<ChatToast>().empty()) << "bubbles go by themselves";
}

TEST_F(RoomTest, ServerErrorsByCommand)
{
    feed(waitingState(7, 1000, 10, 20, kFour));
    watchLobby();
    platform::Picture* jackpot = jackpotPicture();
    ASSERT_NE(jackpot, nullptr);

    // A server announcement comes as an error but is shown as a bubble, at the left edge and a
    // whole picture height below the label, where chat without a seat uses half. No box opens.
    feed(error("SERVER_CHAT", "Bảo trì lúc 23h"));
    ChatToast* toast = toastOf("Bảo trì lúc 23h");
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(near(toast->getPosition(),
                     {0, scene->getJackpotLabel()->getPosition().y - jackpot->getContentSize().height}));
    EXPECT_TRUE(boxes().empty());

    // Each box is closed and a frame run before the next command; otherwise the count of one would
    // fail from the second round on.
    for (const char* command : {"110", "128", "client_invite"}) {
        SCOPED_TRACE(command);
        feed(error(command, std::string("lỗi ") + command));
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0]->getMessage(), std::string("lỗi ") + command);
        boxes()[0]->onClose();
        test.frame();
    }
    EXPECT_EQ(test.findByType<OVPassLockLayer>(), nullptr);
    EXPECT_EQ(lobbies, 0) << "the table stays";
    EXPECT_EQ(scene->players().size(), 4u);
}

TEST_F(RoomTest, ALockedTableAsksForThePasswordAndJoinsWithIt)
{
    // Command "11" is the one error that opens the password prompt instead of a box.
    feed(error("11", "Bàn có mật khẩu"));
    auto* prompt = test.findByType<OVPassLockLayer>();
    ASSERT_NE(prompt, nullptr);
    test.advance(0.5);   // its opening motion
    prompt->getField()->setText("4321");
    ASSERT_TRUE(test.tap(prompt->getOkButton()));
    ASSERT_EQ(sentOf("client_joinroom").size(), 1u);
    // The request carries the table name from the fixture's constructor and the password just
    // typed, in that order.
    EXPECT_EQ(sentOf("client_joinroom")[0].data, texts({"tlb12", "4321"}));
    EXPECT_EQ(GVariables::m_sPassJoinRoom, "4321");
    test.frame();
    EXPECT_EQ(test.findByType<OVPassLockLayer>(), nullptr);

    // closing the prompt gives the table up
    watchLobby();
    // An empty message still opens the prompt, since the command alone decides.
    feed(error("11", ""));
    prompt = test.findByType<OVPassLockLayer>();
    ASSERT_NE(prompt, nullptr);
    test.advance(0.5);
    ASSERT_TRUE(test.tap(prompt->getCloseButton()));
    EXPECT_EQ(lobbies, 1);
    EXPECT_TRUE(GVariables::m_bBackRoom);
    // Still the one request from the first half: giving up sends nothing.
    EXPECT_EQ(sentOf("client_joinroom").size(), 1u);
}

TEST_F(RoomTest, TheReconnectOfferKeepsItsRecordAndRejoinsTheNamedTable)
{
    // An earlier password. The offer brings only a table name, so the rejoin has to send this one
    // with it.
    GVariables::m_sPassJoinRoom = "77";
    Msg offer("check_reconnect");
    offer.t("Bạn có muốn quay lại bàn?").t("tala_12");
    feed(offer);
    ASSERT_EQ(boxes().size(), 1u);
    AlertPopup* box = boxes()[0];
    EXPECT_EQ(box->getMessage(), "Bạn có muốn quay lại bàn?");
    EXPECT_EQ(box->getKind(), 3);
    test.advance(1);   // the decoder's reference is gone by now; the box keeps its own
    auto* record = dynamic_cast<TALA_CheckReconnectData*>(box->getData());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->roomName, "tala_12");
    EXPECT_TRUE(sent.empty()) << "nothing before the player agrees";
    ASSERT_TRUE(test.tap(box->getOkButton()));
    // The name from the offer replaces "tlb12", so later joins aim at the table just rejoined.
    EXPECT_EQ(GVariables::m_sTableName, "tala_12");
    ASSERT_EQ(sentOf("client_joinroom").size(), 1u);
    EXPECT_EQ(sentOf("client_joinroom")[0].data, texts({"tala_12", "77"}));
}

TEST_F(RoomTest, AnInviteButtonAsksForTheWaitingListAndShowsIt)
{
    feed(waitingState(7, 1000, 10, 0, {{1007, 7, "me", 0}, {1009, 9, "Lan", 1}}));
    // With two players the views 1 and 3 are free, so the button at view 3 is there to be tapped.
    ASSERT_TRUE(test.tap(scene->getInviteButton(3)));
    ASSERT_EQ(sentOf("client_listWaitingHandler").size(), 1u);
    EXPECT_TRUE(sentOf("client_listWaitingHandler")[0].data.empty());
    EXPECT_EQ(test.findByType<ListInviteLayer>(), nullptr) << "the list comes with the answer";

    Msg list("client_listWaitingHandlerRs");
    // A row ends with its flag when that is true; when it is false, two more ints follow, as 4 and
    // 6 do for Tú. Both kinds are in the list, so a row read too short or too long would spoil the
    // other one.
    list.t("Hoa").d(500).i(21).i(9021).i(-7).b(true);
    list.t("Tú").d(7500).i(22).i(9022).i(0).b(false).i(4).i(6);
    feed(list);
    test.advance(0.5);
    ASSERT_NE(test.findByType<ListInviteLayer>(), nullptr);
    EXPECT_NE(test.findByText("Hoa"), nullptr);
    EXPECT_NE(test.findByText("Tú"), nullptr);
}

TEST_F(RoomTest, SeatButtonsAskForThatPlayersCardOrItsKick)
{
    feed(waitingState(7, 1000, 10, 0, {{1007, 7, "me", 0}, {1009, 9, "Lan", 1}, {1011, 11, "Hà", 2}}));
    TALA_UserLayout* lan = scene->seatOf(9);
    ASSERT_NE(lan, nullptr);
    ASSERT_TRUE(lan->getKickButton()->isVisible());
    ASSERT_TRUE(test.tap(lan->getKickButton()));
    ASSERT_EQ(sentOf("106").size(), 1u);
    // The request names the player by the room id 9, not by the account 1009.
    EXPECT_EQ(sentOf("106")[0].data, anInt(9));
    EXPECT_FALSE(scene->seatOf(7)->getKickButton()->isVisible()) << "no kick of the owner's own seat";

    // the kick button lies over the info button; a player who does not own the table has none
    feed(waitingState(9, 1000, 10, 0, {{1009, 9, "Lan", 0}, {1007, 7, "me", 1}, {1011, 11, "Hà", 2}}));
    ASSERT_FALSE(scene->seatOf(11)->getKickButton()->isVisible());
    ASSERT_TRUE(test.tap(scene->seatOf(11)->getInfoButton()));
    ASSERT_EQ(sentOf("info_player").size(), 1u);
    EXPECT_EQ(sentOf("info_player")[0].data, anInt(11));
    // Unchanged: the tap reached the info button and not a hidden kick button above it.
    EXPECT_EQ(sentOf("106").size(), 1u);

    Msg card("info_player_rs");
    card.t("Hà").d(150000).i(1).i(3).i(2).i(8).i(1011).i(11).i(2);
    feed(card);
    test.advance(0.5);
    EXPECT_NE(test.findByType<InfoPlayer>(), nullptr);
}

// Where each player's seat stands, and what the owner's controls show, by the number of players.
TEST_F(RoomTest, SeatsStandAtTheirViewForEveryCountAndOwnSeat)
{
    // Centres by view: own seat bottom left at (50, 73.6), then right (910, 352), top (540, 600)
    // and left (50, 352). Half the ring's size keeps the three at the edges inside the screen.
    const Point2 spot[4] = {{kRingW / 2, 2.3f / 20 * kH}, {kW - kRingW / 2, 11.0f / 20 * kH},
                            {11.25f / 20 * kW, kH - kRingH / 2}, {kRingW / 2, 11.0f / 20 * kH}};
    const struct {
        const char* name;
        std::vector<int16_t> seats;   // of ids 7 (own), 9, 11, 13 in the server's order
        bool watching;
        std::vector<int> views;       // by id, in the same order
        std::vector<int> invites;     // views 1..3 with an invite button
        bool kicks;                   // the others' kick buttons
        // Views count on from our own seat around the table. With own seat 1 of four, seat 3 is at
        // view 2 and seat 0 at view 3. With two players the step of one becomes view 2, opposite
        // us. A watcher's views start from seat 0.
        bool drags;                   // the others' drag buttons take touches
    } cases[] = {
        {"alone, owner", {0}, false, {0}, {1, 2, 3}, false, false},
        {"two, owner", {0, 1}, false, {0, 2}, {1, 3}, true, false},
        {"two, own seat 1", {1, 0}, false, {0, 2}, {}, false, false},
        {"three, owner", {0, 1, 2}, false, {0, 1, 2}, {3}, true, true},
        {"three, own seat 2", {2, 0, 1}, false, {0, 1, 2}, {}, false, false},
        {"four, own seat 1", {1, 2, 3, 0}, false, {0, 1, 2, 3}, {}, false, false},
        {"four, owner", {0, 1, 2, 3}, false, {0, 1, 2, 3}, {}, true, true},
        {"two, watching", {0, 1}, true, {-1, 0, 2}, {}, false, false},
        {"three, watching", {0, 1, 2}, true, {-1, 0, 1, 2}, {}, false, false},
    };
    const int32_t ids[4] = {7, 9, 11, 13};
    // One scene takes all the states in turn, so each row also checks that seats and buttons of
    // the row before are cleared away, such as going from four players to two.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Msg m("100");
        if (c.watching)
            m.b(false).b(true).b(false).i(1000).i(10).b(false).b(false).b(false);   // a watcher gets no starter
        else
            m.b(false).b(false).b(false).i(7).i(1000).i(10).b(false).b(false).b(false);
        // a watcher is not among the players: the views then start at id 9
        const size_t first = c.watching ? 1 : 0;
        // For a watcher the ids shift by one: the seats {0, 1} belong to 9 and 11, while id 7 gets
        // no row and is expected at view -1.
        for (size_t k = 0; k < c.seats.size(); ++k)
            player(m, 1000 + ids[k + first], ids[k + first], "p" + std::to_string(k), c.seats[k]);
        feed(m);
        EXPECT_EQ(scene->seats().size(), c.seats.size());
        for (size_t k = 0; k < c.views.size(); ++k) {
            const int32_t id = ids[k];
            SCOPED_TRACE(id);
            EXPECT_EQ(scene->getPosById(id), c.views[k]);
            TALA_UserLayout* seat = scene->seatOf(id);
            if (c.views[k] < 0) {
                EXPECT_EQ(seat, nullptr);
                continue;
            }
            ASSERT_NE(seat, nullptr);
            EXPECT_TRUE(near(seat->getPosition(), spot[c.views[k]]))
                << seat->getPosition().x << "," << seat->getPosition().y;
            // The own seat was checked for its place above; the two flags speak only of the
            // others.
            if (id == 7)
                continue;
            EXPECT_EQ(seat->getKickButton()->isVisible(), c.kicks);
            EXPECT_EQ(seat->getDragButton()->isTouchEnabled(), c.drags);
        }
        for (int view = 1; view <= 3; ++view)
            EXPECT_EQ(scene->getInviteButton(view)->isVisible(),
                      std::find(c.invites.begin(), c.invites.end(), view) != c.invites.end())
                << "invite at view " << view;
        // Ownership follows seat 0, not the id sent ahead of the players.
        EXPECT_EQ(scene->isOwner(), c.seats[0] == 0 && !c.watching);
    }
}

TEST(TALA_TableRoomTour, NoOwnerControlsInTheTournamentZone)
{
    // The zone goes in through the constructor, which is why this test makes its own fixture
    // instead of using RoomTest. The ids sit exactly as in the row "three, owner", so the missing
    // controls come from the zone alone.
    TableFixture t(7, 3);
    GVariables::timeTour = 100;
    Msg m("100");
    m.b(false).b(false).b(false).i(7).i(1000).i(10).b(false).b(false).b(false);
    for (auto [id, seat] : {std::pair{7, 0}, {9, 1}, {11, 2}}) {
        player(m, 1000 + id, id, "p" + std::to_string(id), static_cast<int16_t>(seat));
        // One more field per player than in other zones. The label must show this amount, 2500 as
        // "2.500", and not the usual money.
        m.d(2500);   // the tournament's own money
    }
    t.feed(m);
    ASSERT_EQ(t.scene->seats().size(), 3u);
    EXPECT_FALSE(t.scene->isOwner());
    for (int view = 1; view <= 3; ++view) EXPECT_FALSE(t.scene->getInviteButton(view)->isVisible());
    for (TALA_UserLayout* seat : t.scene->seats()) {
        EXPECT_FALSE(seat->getKickButton()->isVisible());
        EXPECT_FALSE(seat->getDragButton()->isTouchEnabled());
    }
    EXPECT_EQ(t.scene->seatOf(9)->getMoneyLabel()->getString(), "2.500");
    EXPECT_EQ(t.sentOf("timetour").size(), 1u);
    GVariables::timeTour = 0;
}

TEST_F(RoomTest, NoOwnerControlsWhileAHandRuns)
{
    // The waiting state first, so the owner's controls have been on and the running state has to
    // take them away.
    feed(waitingState(7, 1000, 10, 0, {{1007, 7, "me", 0}, {1009, 9, "Lan", 1}, {1011, 11, "Hà", 2}}));
    Msg running("100");
    // With the first flag true the message has an id and a short more before 1000, and every
    // player is followed by two counted lists, left empty here.
    running.b(true).b(false).b(false).i(7).i(9).s(20).i(1000).i(10).b(false).b(false).b(false);
    for (auto [id, seat] : {std::pair{7, 0}, {9, 1}, {11, 2}}) {
        player(running, 1000 + id, id, "p" + std::to_string(id), static_cast<int16_t>(seat));
        running.countedInts({}).countedInts({});
    }
    feed(running);
    ASSERT_TRUE(scene->isPlaying());
    // Still the owner: the controls are hidden because of the running hand, not because the
    // ownership was lost.
    EXPECT_TRUE(scene->isOwner());
    for (TALA_UserLayout* seat : scene->seats()) {
        EXPECT_FALSE(seat->getKickButton()->isVisible());
        EXPECT_FALSE(seat->getDragButton()->isTouchEnabled());
    }
    for (int view = 1; view <= 3; ++view) EXPECT_FALSE(scene->getInviteButton(view)->isVisible());
}

namespace {

// One seat on an empty screen, with a listener that keeps what it heard.
class SeatTest : public ::testing::Test, public TALA_UserLayoutDelegate {
protected:
    void SetUp() override
    {
        GVariables::m_iCurrentZone = 0;
        // The frame picture is registered before the seat is created; its 90 by 60 is the box that
        // the drag cases count with.
        platform::DecodedImage frame{90, 60, std::vector<uint8_t>(90 * 60 * 4, 128)};
        platform::TextureStore::instance().addImage("player_frame.png", std::move(frame));
        platform::Sheet* root = platform::Sheet::create();
        test.runScreen(root);
        // Retained, as create() alone does not keep the record alive over the frames that follow.
        // The seat itself is kept by the root it is added to.
        record = platform::Retained<TALA_PlayerData>(TALA_PlayerData::create());
        record->sfsId = 9;
        record->name = "Lan";
        record->position = 1;
        seat = TALA_UserLayout::create();
        seat->initLayout(record.get(), true);
        seat->setDelegate(this);
        seat->setPosition(home);
        root->addChild(seat);
        test.frame();
    }
    void onStartDragPlayer(int32_t sfsId) override { started.push_back(sfsId); }
    void onEndDragPlayer(const Point2& position) override { dropped.push_back(position); }

    platform::testing::TestHost test;
    platform::Retained<TALA_PlayerData> record;
    TALA_UserLayout* seat = nullptr;
    const Point2 home{300, 300};
    std::vector<int32_t> started;
    std::vector<Point2> dropped;
};

}  // namespace

TEST_F(SeatTest, CheckDragHitsWhenAnyCornerOfTheDroppedBoxIsOnTheSeat)
{
    // Both boxes are 90 by 60, so they meet while the distance is below 90 across and below 60 up
    // or down. (89, 59) leaves one point of overlap at a corner; 91 across misses however well the
    // heights agree.
    const struct {
        float dx, dy;
        bool hit;
    } cases[] = {
        {0, 0, true},     {89, 59, true},   {-89, -59, true}, {89, -59, true},  {-89, 59, true},   // one corner only
        {91, 0, false},   {-91, 0, false},  {0, 61, false},   {0, -61, false},  {91, 59, false},   // just outside
        {45, 30, true},   {200, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(seat->checkDrag({home.x + c.dx, home.y + c.dy}), c.hit);
    }
}

TEST_F(SeatTest, ADragFollowsTheFingerInsideTheScreenAndAlwaysEndsAtHome)
{
    // Taken while the seat is at home. The second press can use the same point because the first
    // drag has brought the seat back there.
    const Point2 grip = seat->getDragButton()->getWorldCenter();
    test.press(grip);
    EXPECT_EQ(started, std::vector<int32_t>{9});
    test.move({500, 400});
    EXPECT_TRUE(near(seat->getPosition(), {500, 400}));
    test.move({kW + 20, 400});   // off the screen: back home while the finger is out
    EXPECT_TRUE(near(seat->getPosition(), home));
    // Leaving the screen did not end the drag: the same touch goes on, and its release still
    // counts as a drop.
    test.move({600, 200});
    test.release({600, 200});
    EXPECT_TRUE(near(seat->getPosition(), home));
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_TRUE(near(dropped[0], {600, 200})) << "the listener hears where it was dropped";

    // a cancelled drag goes home too, and drops nothing
    test.press(grip);
    test.move({450, 350});
    test.cancel({450, 350});
    EXPECT_TRUE(near(seat->getPosition(), home));
    EXPECT_EQ(dropped.size(), 1u);
}

TEST(TALA_UserLayoutRules, NameCutAndVipBadge)
{
    // A different cut from the one in chat: names over 10 bytes keep at most eight and get two
    // dots, while chat keeps up to 12 without any.
    const struct {
        const char* name;
        const char* shown;
    } names[] = {
        {"0123456789", "0123456789"},        // 10 bytes stay whole
        {"01234567890", "01234567.."},       // 11: eight and ".."
        {"Nguyễn Văn Bảo", "Nguyễn.."},      // eight bytes end on a whole character
        {"Lê Thị Hồng", "Lê Th.."},          // the 8th byte is inside "ị": it goes
        {"", ""},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(TALA_UserLayout::shownName(n.name), n.shown);
    }
    // Indexed by tier. Tiers 1 and 2 share a badge; 0 and anything outside 1 to 5 have none.
    const char* badges[] = {"", "vipkimcuong.png", "vipkimcuong.png", "vipvang.png", "vipbac.png", "vipdong.png", ""};
    for (int tier = 0; tier <= 6; ++tier) {
        SCOPED_TRACE(tier);
        EXPECT_EQ(TALA_UserLayout::vipBadge(tier), badges[tier]);
    }
    EXPECT_EQ(TALA_UserLayout::vipBadge(-1), "");
}

TEST_F(RoomTest, TheBackButtonAsksFirstAndLeavesWithoutARequest)
{
    feed(waitingState(7, 1000, 10, 0, {{1007, 7, "me", 0}, {1009, 9, "Lan", 1}}));
    watchLobby();
    test.pressBack();
    EXPECT_TRUE(boxes().empty()) << "the device's back key is not handled at this table";
    // Cleared so that the check for true further down can only come from this leaving.
    GVariables::m_bBackRoom = false;
    // Without this reference the scene could be destroyed when the screen changes, and the last
    // two lines would work on a dead object.
    platform::Retained<TALA_GameScene> keep(scene);   // to see that it hears nothing once left
    test.tapAt(at20(0.75f, 18.75f));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->getMessage(), "Bạn muốn ra khỏi bàn chơi?");
    EXPECT_EQ(lobbies, 0) << "nothing before the player agrees";
    test.advance(0.5);
    ASSERT_TRUE(test.tap(boxes()[0]->getOkButton()));
    EXPECT_EQ(lobbies, 1);
    EXPECT_TRUE(GVariables::m_bBackRoom);
    EXPECT_TRUE(sent.empty()) << "no leave request";
    feed(waitingState(7, 1000, 10, 0, {{1007, 7, "me", 0}}));   // the old table hears nothing more
    // The state just fed has one player. A table still listening would show 1 here and not the 2
    // from before.
    EXPECT_EQ(scene->players().size(), 2u);
}

TEST_F(RoomTest, ALostConnectionAsksAndGoesToTheSignIn)
{
    int signIns = 0;
    // Scene 1 is replaced by a counting factory, so the number of switches to the sign-in can be
    // checked before and after the box is confirmed.
    SceneManager::overrideFactory(1, [&] {
        ++signIns;
        return platform::Screen::create();
    });
    platform::NoticeBoard::instance().post("EVENT_NETWORK_CONNECTION_LOST");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->getMessage(), "Bạn bị mất kết nối!");
    EXPECT_EQ(signIns, 0) << "the table stays until the box is confirmed";
    // Gives the box time for its opening motion before the tap.
    test.advance(0.5);
    ASSERT_TRUE(test.tap(boxes()[0]->getOkButton()));
    EXPECT_EQ(signIns, 1);
    SceneManager::overrideFactory(1, nullptr);
}
