/*
 * Plays the Mau Binh table end to end against a game server running in the same process. SetUp
 * signs in, joins the room and leaves the table scene on screen. Each test then pushes server
 * messages, works the buttons and cards, and reads the requests that reached the peer. Pushing
 * waits on a per-notice counter and reading waits on the peer's request list, so steps follow one
 * another without fixed delays for the network. The test clock is advanced separately for what
 * happens on screen.
 */
#include <gtest/gtest.h>

#include "tests/support/StandInScene.h"

#include <map>

#include "games/binh/BINH_BaoMauBinhLayer.h"
#include "games/binh/BINH_ItemBaoMB.h"
#include "games/binh/BINH_SettingLayer.h"
#include "platform/room/MessageCodec.h"
#include "platform/room/RoomProtocol.h"
#include "platform/room/RoomServerClient.h"
#include "platform/view/BitmapText.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextInput.h"
#include "platform/view/TickBox.h"
#include "tests/games/binh/BinhNotices.h"
#include "tests/games/binh/BinhTable.h"
#include "tools/peer/GamePeer.h"
#include "tools/peer/PeerScenario.h"
#include "ui/AlertPopup.h"

using namespace binh_test;
using P = platform::RoomProtocol;

namespace {
// The same id is registered with the peer and used at login, which is how the peer knows the
// player as Hồng.
constexpr const char* kSid = "sid-binh-table";
}

// The table against the local game server: every message comes over loopback and every
// request reaches the peer.
class BinhPeerTest : public ::testing::Test {
public:
    // The order matters: the peer must be listening and know the session before the client
    // connects, and the observers and the table scene are in place before the first message can
    // arrive. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        GVariables::m_sSid = kSid;
        GVariables::m_iSfsId = 0;
        GVariables::m_iCurrentZone = 1;
        GVariables::m_sPassJoinRoom.clear();
        GVariables::m_bBackRoom = false;
        peer::PeerScenario scenario;
        std::string error;
        // On sign-in the peer puts the player into room binh_12 by itself, so no test has to send
        // a join request.
        ASSERT_TRUE(peer::PeerScenario::parse(R"({"onSignIn": [{"join": "binh_12"}]})", scenario, error)) << error;
        m_peer.setScenario(std::move(scenario));
        m_peer.addSession(kSid, "Hồng");
        const uint16_t port = m_peer.start();
        ASSERT_NE(port, 0);
        for (const std::string& name : noticeNames())
            platform::NoticeBoard::instance().addObserver(this, name, [this, name](platform::CountedObject*) { ++m_seen[name]; });
        // Notes the current scene at the moment of the event. Reading it later could not tell
        // whether the lobby was already current when the kick was announced.
        platform::NoticeBoard::instance().addObserver(this, "EVENT_KICK", [this](platform::CountedObject* o) {
            auto* e = dynamic_cast<ErrorData*>(o);
            m_kick = e ? e->message : "?";
            m_kickScene = Singleton<SceneManager>::getInstance()->m_iCurrentScene;
        });

        test.runScreen();
        Singleton<SceneManager>::getInstance()->switchScene(kSceneBinh);
        session().initServer();
        session().connectToServer("127.0.0.1", port);
        ASSERT_TRUE(test.pumpUntil([] { return SFSConnection::mClient && SFSConnection::mClient->isConnected(); }));
        session().login(kSid, "orvanta", "binh_vip");
        // SetUp cleared the id to 0, so a positive one can only come from this login. The room is
        // awaited too, because the join follows the sign-in.
        ASSERT_TRUE(test.pumpUntil([] { return GVariables::m_iSfsId > 0 && GVariables::m_sCurrentTable == "binh_12"; }));
        own = GVariables::m_iSfsId;
    }
    void TearDown() override
    {
        // The observers capture this object, so they go first. The client is dropped before the
        // peer stops, and the shared globals are then reset for the next test.
        platform::NoticeBoard::instance().removeAllObservers(this);
        SFSConnection::mClient.reset();
        m_peer.stop();
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
        GVariables::m_sSid.clear();
        GVariables::m_iCurrentZone = 0;
        GVariables::m_sCurrentTable.clear();
        GVariables::m_sPassJoinRoom.clear();
        GVariables::m_iNumUser = 0;
    }

    static SFSConnection& session() { return *Singleton<SFSConnection>::getInstance(); }
    BINH_GameScene* scene() const { return test.findByType<BINH_GameScene>(); }

    // The server sends a message; returns once the table's decoder has posted it.
    void push(const std::string& command, const Wire& wire, const std::string& notice)
    {
        platform::ParamObject frame;
        frame.putText(P::kKind, P::kExtension);
        frame.putText(P::kCmd, command);
        auto params = platform::ParamObject::create();
        params->putBuffer(platform::ParamObject::kData, platform::PayloadBuffer::create(wire.bytes()));
        frame.putObject(P::kParams, params);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(platform::MessageCodec::encodeFrame(frame, bytes));
        // The count is taken before sending, so a notice already seen does not satisfy the wait;
        // two pushes of 128 in a row each wait for their own. The notice must be one of
        // noticeNames(), or its counter never moves.
        const int before = m_seen[notice];
        m_peer.sendRawToAll(bytes);
        ASSERT_TRUE(test.pumpUntil([&] { return m_seen[notice] > before; })) << command;
    }
    // Waits for the n-th request of a command at the peer.
    std::vector<peer::PeerRequest> requests(const std::string& command, size_t n)
    {
        // n is a minimum, and the list returned may hold more. Waiting is needed because a request
        // crosses the loopback connection after the tap that caused it.
        EXPECT_TRUE(test.pumpUntil([&] { return m_peer.requests(command).size() >= n; })) << command;
        return m_peer.requests(command);
    }
    std::vector<int> handIds() const
    {
        std::vector<int> ids;
        for (BINH_Card* c : scene()->ownHand())
            ids.push_back(c->id);
        return ids;
    }
    // Looks the card up in the current order of the hand, so the point must be asked for again
    // after each move.
    platform::Point2 at(int k) const { return scene()->ownHand().at(static_cast<size_t>(k))->getWorldCenter(); }
    // Only the own player is signed in at the peer. The neighbour, own + 1, exists solely in the
    // pushed messages.
    std::vector<Seat> seats() const { return {{own, 0, "Hồng"}, {own + 1, 1, "Lan"}}; }

    platform::testing::TestHost test;

    StandInScene lobby{kSceneLobby};  // the lobby has its own tests
    int32_t own = 0;
    std::string m_kick;
    int m_kickScene = -1;

private:
    peer::GamePeer m_peer;
    std::map<std::string, int> m_seen;
};

TEST_F(BinhPeerTest, OneWholeHandThenLeaving)
{
    push("100", table100(seats(), startedBy(own)), "NOTI_BINH_USERDATA");
    ASSERT_TRUE(test.tap(scene()->button("start")));
    requests("120", 1);

    push("122", deal122(plainHand()), "NOTI_BINH_SENDCARDLIST");
    test.advance(2.5);
    // A plain copy of the hand goes through the same moves as the screen: tapping two cards swaps
    // them, and dragging one onto another does the same.
    std::vector<int> expected = ints(plainHand());
    test.tapAt(at(0));
    test.tapAt(at(10));
    std::swap(expected[0], expected[10]);
    test.drag(at(1), at(7));
    std::swap(expected[1], expected[7]);
    test.advance(0.2);
    ASSERT_TRUE(test.tap(scene()->button("swap")));
    // The swap button exchanges the two rows of five: places 3 to 7 trade with 8 to 12, and the
    // front three stay.
    std::swap_ranges(expected.begin() + 3, expected.begin() + 8, expected.begin() + 8);
    EXPECT_EQ(handIds(), expected);
    ASSERT_TRUE(test.tap(scene()->button("sort")));
    test.advance(0.6);
    const std::vector<int> arranged = handIds();
    // Sorting may choose any arrangement, so only the set of cards is compared: none may be lost
    // or doubled. The arrangement itself is kept to check the request sent later.
    std::vector<int> dealt = ints(plainHand()), sortedIds = arranged;
    std::sort(dealt.begin(), dealt.end());
    std::sort(sortedIds.begin(), sortedIds.end());
    EXPECT_EQ(sortedIds, dealt);

    scene()->onXinThoiPress(true);  // the public line goes to the room and comes back
    ASSERT_TRUE(test.pumpUntil([&] { return !scene()->chatHistory().empty(); }));
    EXPECT_EQ(scene()->chatHistory().back(), "[Hồng]:Hết ván xin thôi!");

    ASSERT_TRUE(test.tap(scene()->button("done")));
    const auto done = requests("128", 1);
    Sent asSent{"128", done[0].data};
    // The first byte says the hand is finished, and the card ids start at offset 1. They must go
    // out in the order shown on screen.
    EXPECT_EQ(done[0].data.at(0), 1);
    EXPECT_EQ(asSent.ids(1), arranged);
    push("128", xepXong128(own, true), "NOTI_BINH_XEPXONG");
    EXPECT_TRUE(scene()->button("redo")->isVisibleInTree());
    push("128", xepXong128(own + 1, true), "NOTI_BINH_XEPXONG");

    push("133", end133({{own, -1, "Thua 1 chi"}, {own + 1, 1, "Thắng 1 chi"}}), "NOTI_BINH_SHOWENDGAME");
    // Built at run time because the ids come from the login; they must match those in the end
    // blocks pushed below.
    const std::string compares = R"([{"idx1":)" + std::to_string(own) + R"(,"idx2":)" + std::to_string(own + 1) +
                                 R"(,"soChi":"1, 1, 0"}])";
    push("134", end134({{own, arranged, 2}, {own + 1, ints(threeStraights()), 2}}, compares), "NOTI_BINH_USERDATAEND");
    // The end of a hand plays out over time, so it is checked at two moments: the money label
    // after 14.3 seconds and the summary after 19.3.
    test.advance(14.3);
    auto* loss = dynamic_cast<platform::BitmapText*>(scene()->getChildByName("money0"));
    ASSERT_NE(loss, nullptr);
    EXPECT_EQ(loss->getString(), "-1");
    test.advance(5.0);
    EXPECT_NE(scene()->getChildByTag(100), nullptr) << "the summary";

    // The next table state ends the visit: the player asked to leave after this hand.
    push("100", table100(seats(), startedBy(own)), "NOTI_BINH_USERDATA");
    EXPECT_EQ(Singleton<SceneManager>::getInstance()->m_iCurrentScene, kSceneLobby);
    EXPECT_TRUE(GVariables::m_bBackRoom);
    // The switch makes the lobby current at once, but the old table is only gone after another
    // frame.
    test.frame();
    EXPECT_EQ(scene(), nullptr);
}

TEST_F(BinhPeerTest, DeclarationAndSettings)
{
    push("100", table100(seats(), startedBy(own)), "NOTI_BINH_USERDATA");
    push("122", deal122(plainHand()), "NOTI_BINH_SENDCARDLIST");
    test.advance(2.5);

    scene()->onSettingPress();
    test.frame();
    ASSERT_NE(test.findByType<AlertPopup>(), nullptr);
    EXPECT_EQ(test.findByType<AlertPopup>()->getMessage(), "Không thể cài đặt khi ván chơi đang diễn ra!");
    // The refusal is closed, and a frame run, before the table's own buttons are used again.
    test.findByType<AlertPopup>()->onClose();
    test.frame();

    ASSERT_TRUE(test.tap(scene()->button("declare")));
    test.advance(0.4);
    BINH_BaoMauBinhLayer* popup = test.findByType<BINH_BaoMauBinhLayer>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(test.tap(popup->getItems()[0]->getTickBox()));  // "Sảnh Rồng Đồng Hoa"
    ASSERT_TRUE(test.tap(popup->getOkButton()));
    const auto claim = requests("131", 1);
    platform::PayloadBuffer b(claim[0].data);
    // The first item of the list stands for code 37, sent as a short. The server's reply with the
    // same code is what marks the hand as declared and hides the done button.
    EXPECT_EQ(b.readShort(), 37);
    push("131", mauBinh131(own, 37), "NOTI_BINH_MAUBINH");
    EXPECT_TRUE(scene()->isDeclared());
    EXPECT_FALSE(scene()->button("done")->isVisibleInTree());

    // Between hands the host may change the table.
    Wire range;
    range.i32(1000).i32(50000);
    push("115", range, "NOTI_BINH_MINMAX");
    push("100", table100(seats()), "NOTI_BINH_USERDATA");
    scene()->onSettingPress();
    test.advance(0.4);
    BINH_SettingLayer* settings = test.findByType<BINH_SettingLayer>();
    ASSERT_NE(settings, nullptr);
    // 90000 is above the maximum of 50000 pushed with 115, so the request must carry 50000. The
    // second number, 60, was not touched in the dialog.
    settings->m_pBetInput->setString("90000");
    settings->m_pPasswordInput->setString("1234");
    ASSERT_TRUE(test.tap(settings->m_pBtnOk));
    const auto config = requests("110", 1);
    platform::PayloadBuffer c(config[0].data);
    EXPECT_EQ(c.readInt(), 50000);
    EXPECT_EQ(c.readInt(), 60);
    EXPECT_EQ(GVariables::m_sPassJoinRoom, "1234");
}

TEST_F(BinhPeerTest, KickReachesTheLobby)
{
    // The neighbour is listed first and so owns the table, which leaves the own player as the one
    // who can be sent away.
    push("100", table100({{own + 1, 0, "Lan"}, {own, 1, "Hồng"}}), "NOTI_BINH_USERDATA");
    Wire error;
    error.flag(true).text("106").text("Bạn đã bị chủ bàn mời ra");
    push("error_rs", error, "NOTI_BINH_ERORR");
    EXPECT_EQ(m_kick, "Bạn đã bị chủ bàn mời ra");
    // The lobby must already be current when the kick is announced, so that the message appears
    // there and not on the table being left.
    EXPECT_EQ(m_kickScene, kSceneLobby);
    test.frame();
    EXPECT_EQ(scene(), nullptr);
}
