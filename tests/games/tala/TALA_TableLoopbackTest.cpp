#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GVariables.h"
#include "core/GameServerData.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "core/ZoneData.h"
#include "games/tala/TALA_GameScene.h"
#include "games/tala/TALA_SFSRequest.h"
#include "net/SFSConnection.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/store/DecodedImage.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/TestHost.h"
#include "tests/support/StandInScene.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "tools/peer/GamePeer.h"
#include "tools/peer/PeerScenario.h"
#include "ui/OVFinishPopup.h"

namespace {

constexpr const char* kSid = "sid-tala-1";

// Scenario field helpers: the peer numbers the first signed-in user 1.
std::string i(int v) { return "{\"int\": " + std::to_string(v) + "}"; }
std::string s(int v) { return "{\"short\": " + std::to_string(v) + "}"; }
std::string b(bool v) { return std::string("{\"bool\": ") + (v ? "true" : "false") + "}"; }
// std::to_string prints six decimals, so 5e5 goes out as 500000.000000, still a valid JSON number.
std::string d(double v) { return "{\"double\": " + std::to_string(v) + "}"; }
// The text goes in unescaped: UTF-8 letters are fine, but a quote or a backslash would break the
// JSON.
std::string t(const std::string& v) { return "{\"text\": \"" + v + "\"}"; }
// Puts separators between the values only, so the result fits into a longer field list. An empty
// list gives an empty string, which would leave two commas in a row there, so pass at least one
// value.
std::string shorts(std::initializer_list<int> v)
{
    std::string out;
    for (int x : v) out += (out.empty() ? "" : ", ") + s(x);
    return out;
}
// One player's row: eleven fields without names, told apart by their position alone. Adding or
// dropping one shifts everything behind it, the next player's row included.
std::string player(int account, int sfsId, const std::string& name, int seat)
{
    return i(account) + "," + i(sfsId) + "," + t(name) + "," + d(5e5) + "," + s(seat) + "," + i(0) + "," + b(false) +
           "," + s(1) + "," + s(0) + "," + t("") + "," + t("");
}
// The fields must already be joined by commas. A "data" list is written even when they are empty.
std::string send(const std::string& command, const std::string& fields, int after = 0)
{
    return "{\"send\": \"" + command + "\", \"after\": " + std::to_string(after) + ", \"data\": [" + fields + "]}";
}

// One hand: we discard KR, the other draws and discards 6C, we eat it and lay down two melds, then the result and a new state.
std::string scenario()
{
    // The last of the three flags after the numbers is true here and brings two more shorts, 0 and
    // 20, before the players. uScenario() sends false and leaves both out.
    const std::string waiting = b(false) + "," + b(false) + "," + b(false) + "," + i(1) + "," + i(1000) + "," + i(10) +
                                "," + b(false) + "," + b(false) + "," + b(true) + "," + s(0) + "," + s(20) + "," +
                                player(1001, 1, "me", 0) + "," + player(1009, 9, "bob", 1);
    // A -1 ends one meld and starts the next: 11, 15, 19, 23 and then 24, 28, 32.
    const std::string melds = shorts({11, 15, 19, 23, -1, 24, 28, 32});
    // Each row closes with a count and that many ints. Ours ends with count 0, so bob's row starts
    // right after it; his ends with count 1 and the single int 3.
    const std::string end = i(1) + "," + t("me") + "," + s(0) + "," + d(2000) + "," + t("Nhất") + "," + s(0) + "," +
                            s(0) + "," + i(9) + "," + t("bob") + "," + s(0) + "," + d(-2000) + "," + t("Móm") + "," +
                            s(35) + "," + s(1) + "," + i(3);
    // A rule is picked by the client's command alone and its answer is fixed. "126" confirms card
    // 50 whatever was discarded, so the test has to discard 50. That one request sets off three
    // messages with a growing "after": our discard, bob's draw, and bob's discard of 23, the card
    // we then eat.
    return std::string("{\"rules\": [") +
           "{\"on\": \"client_joinroom\", \"do\": [{\"join\": \"*\"}, " + send("100", waiting, 30) + "]}," +
           "{\"on\": \"120\", \"do\": [" + send("122", i(1) + "," + shorts({7, 11, 15, 19, 24, 28, 32, 25, 45, 50})) + "]}," +
           "{\"on\": \"126\", \"do\": [" + send("126", i(1) + "," + s(50) + "," + i(9) + "," + b(false) + "," + b(false)) +
           "," + send("128", i(9) + "," + b(false), 10) + "," +
           send("126", i(9) + "," + s(23) + "," + i(1) + "," + b(false) + "," + b(true), 20) + "]}," +
           "{\"on\": \"127\", \"do\": [" + send("127", i(1) + "," + s(23)) + "," +
           send("137", i(1) + "," + b(false) + "," + melds, 10) + "]}," +
           "{\"on\": \"130\", \"do\": [" + send("130", i(1) + "," + b(false) + "," + melds) + "," + send("133", end, 10) +
           "]}," +
           // The next waiting state only once the test has seen the result: a state cancels a summary not yet open.
           "{\"on\": \"next_state\", \"do\": [" + send("100", waiting) + "]}" + "]}";
}

// The same table, but the eat gives an Ù: the server offers it, we claim it, it lays every meld and ends the hand.
std::string uScenario()
{
    const std::string waiting = b(false) + "," + b(false) + "," + b(false) + "," + i(1) + "," + i(1000) + "," + i(10) +
                                "," + b(false) + "," + b(false) + "," + b(false) + "," + player(1001, 1, "me", 0) + "," +
                                player(1009, 9, "bob", 1);
    const std::string end = i(1) + "," + t("me") + "," + s(0) + "," + d(6000) + "," + t("Ù") + "," + s(0) + "," + s(0) +
                            "," + i(9) + "," + t("bob") + "," + s(0) + "," + d(-6000) + "," + t("Đền") + "," + s(0) + "," +
                            s(2) + "," + i(41) + "," + i(47);
    // Up to the eat this is the script of scenario(). Then "127" is followed by "136" instead of
    // "137", and the hand goes on only when the client sends "131"; there is no rule for "130".
    // The "136" step is written by hand because it has no "data" at all, which send() would add.
    return std::string("{\"rules\": [") +
           "{\"on\": \"client_joinroom\", \"do\": [{\"join\": \"*\"}, " + send("100", waiting, 30) + "]}," +
           "{\"on\": \"120\", \"do\": [" + send("122", i(1) + "," + shorts({7, 11, 15, 19, 24, 28, 32, 25, 45, 50})) + "]}," +
           "{\"on\": \"126\", \"do\": [" + send("126", i(1) + "," + s(50) + "," + i(9) + "," + b(false) + "," + b(false)) +
           "," + send("128", i(9) + "," + b(false), 10) + "," +
           send("126", i(9) + "," + s(23) + "," + i(1) + "," + b(false) + "," + b(true), 20) + "]}," +
           "{\"on\": \"127\", \"do\": [" + send("127", i(1) + "," + s(23)) + ", {\"send\": \"136\", \"after\": 10}]}," +
           "{\"on\": \"131\", \"do\": [" + send("140", i(1) + "," + i(9) + "," + s(20) + "," +
                                                   shorts({7, 11, 15, 19, 23, -1, 24, 28, 32, -1, 25, 29, 33})) +
           "," + send("133", end, 10) + "]}" + "]}";
}

class TableLoopbackTest : public ::testing::Test {
protected:
    // Read in SetUp and not in a constructor, so the override of a derived fixture is the one that
    // gets called.
    virtual std::string scenarioText() const { return scenario(); }
    void SetUp() override
    {
        GVariables::m_sSid = kSid;
        GVariables::m_iSfsId = 0;
        GVariables::m_iCurrentGame = 0;
        GVariables::m_iCurrentZone = 0;
        GVariables::m_vGameServerData->clear();
        GameServerData* game = GameServerData::create();
        game->id = "TALA";
        game->lobbyzone = "lobby_tala";
        ZoneData* zone = ZoneData::create();
        zone->zone = "tala_tapsu";
        game->zones.pushBack(zone);
        GVariables::m_vGameServerData->pushBack(game);
        // Grey images with fixed sizes stand in for the picture files, at four bytes a pixel:
        // back.png takes 48 * 48 * 4 = 9216 bytes.
        for (auto [name, w, h] : {std::tuple{"bg_game.jpg", 960, 640}, {"back.png", 48, 48}, {"button_to.png", 110, 40},
                                  {"btn_start.png", 120, 50}, {"player_frame.png", 90, 60}}) {
            platform::DecodedImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 128)};
            platform::TextureStore::instance().addImage(name, std::move(image));
        }
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = kSceneChooseZone;
        // the lobby's part: a joined table room opens the table
        platform::NoticeBoard::instance().addObserver(this, "EVENT_NETWORK_ROOM_JOINING", [](platform::CountedObject*) {
            Singleton<SceneManager>::getInstance()->switchScene(kSceneTala);
        });
        peer::PeerScenario parsed;
        std::string error;
        // A failed ASSERT leaves SetUp at once; the test body is then skipped, while TearDown
        // still runs.
        ASSERT_TRUE(peer::PeerScenario::parse(scenarioText(), parsed, error)) << error;
        peer.setScenario(std::move(parsed));
        // The peer has to know the same session id that went into GVariables::m_sSid above, as
        // that is what the client signs in with.
        peer.addSession(kSid, "Lan");
        const uint16_t port = peer.start();
        ASSERT_NE(port, 0);
        // The observer, the script and the screen are all in place before the connection opens, so
        // no event can arrive ahead of its listener.
        test.runScreen();
        session().initServer();
        session().connectToServer("127.0.0.1", port);
    }
    void TearDown() override
    {
        // The board outlives this fixture and holds the observer under its address, so the entry
        // must be gone before the fixture is.
        platform::NoticeBoard::instance().removeAllObservers(this);
        // The client goes before the peer stops, so the stop cannot reach it as a lost connection.
        SFSConnection::mClient.reset();
        peer.stop();
        GVariables::m_vGameServerData->clear();
        GVariables::m_sSid.clear();
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
    }
    static SFSConnection& session() { return *Singleton<SFSConnection>::getInstance(); }
    // Pumps the session straight while no table runs; the table pumps it itself.
    bool waitFor(const std::function<bool()>& done)
    {
        // The table is looked up again in every round, because the awaited answer may be the one
        // that opens it. From then on the session is left to the table, or events would be pumped
        // twice in a frame. A condition that is not met in time gives false, hence the ASSERT
        // around the calls.
        return test.pumpUntil([&] {
            if (!table())
                session().updateEvent();
            return done();
        });
    }
    // Null while another screen runs. A pointer taken from here is good only as long as that table
    // stays open.
    TALA_GameScene* table() const { return test.findByType<TALA_GameScene>(); }

    platform::testing::TestHost test;
    StandInScene lobby{kSceneLobby};  // the lobby has its own tests
    peer::GamePeer peer;
};

class UTableLoopbackTest : public TableLoopbackTest {
protected:
    std::string scenarioText() const override { return uScenario(); }
    // A picture of that atlas frame on the table now.
    bool showsPicture(const std::string& frame) const
    {
        for (platform::Picture* p : test.findAllOfType<platform::Picture>())
            if (p->getImageName() == frame && p->isVisible())
                return true;
        return false;
    }
    // A count, so that a test can show both that nothing went out yet and that a tap sent one
    // request and not two.
    size_t requestsOf(const std::string& command) const
    {
        size_t n = 0;
        for (const auto& r : peer.requests())
            n += r.command == command;
        return n;
    }
};

}  // namespace

TEST_F(TableLoopbackTest, JoinPlayOneHandAgainstTheServerAndLeave)
{
    ASSERT_TRUE(waitFor([] { return GVariables::m_iSfsId > 0; }));
    ASSERT_EQ(GVariables::m_iSfsId, 1);
    TALA_SFSRequest().tala_Request_JoinRoom("tlb12", "");
    ASSERT_TRUE(waitFor([&] { return table() && table()->getStartButton()->isVisible(); }));
    TALA_GameScene* scene = table();
    // Own seat is view 0. With two players the other one sits opposite, at view 2, though bob's
    // seat number is 1.
    EXPECT_EQ(scene->getPosById(9), 2);

    ASSERT_TRUE(test.tap(scene->getStartButton()));
    ASSERT_TRUE(waitFor([&] { return scene->getHandIds().size() == 10; }));
    test.advance(1.5);   // the deal's motions
    // Ten cards in hand: state 4 is the one in which "Đánh" can be tapped.
    ASSERT_EQ(scene->getButtonState(), 4);

    ASSERT_TRUE(scene->selectCard(50));
    ASSERT_TRUE(test.tap(scene->button("Đánh")));
    // State 3 comes with the last of the three scripted messages, bob's discard, so our own
    // discard and his draw are already handled here.
    ASSERT_TRUE(waitFor([&] { return scene->getButtonState() == 3; }));
    // Fits a deck of 52: ten cards for us, nine for bob and the one he drew leave 32.
    EXPECT_EQ(scene->getDeckCount(), 32);

    ASSERT_TRUE(test.tap(scene->button("Ăn")));
    ASSERT_TRUE(waitFor([&] { return scene->isLayDownMode(); }));
    EXPECT_EQ(scene->getMyEatenIds(), TALA_GameScene::CardList{23});

    ASSERT_TRUE(test.tap(scene->button("Hạ bài")));
    ASSERT_TRUE(waitFor([&] { return scene->finishData().size() == 2; }));
    EXPECT_EQ(scene->laidMelds(0).size(), 2u);
    // The summary opens some time after the result; finishData() is filled well before it.
    test.advance(5.3);
    EXPECT_EQ(test.findAllOfType<OVFinishPopup>().size(), 1u);
    // A command that only this script knows. It lets the test decide when the next state comes.
    session().sendRequest("next_state");
    ASSERT_TRUE(waitFor([&] { return scene->getStartButton()->isVisible(); })) << "the next waiting state";

    // leave: the back button and its confirmation
    scene->onBackConfirm();
    // The checks come one frame after the confirmation. From here the old scene pointer must not
    // be used, so the last check asks table() again.
    test.frame();
    EXPECT_EQ(Singleton<SceneManager>::getInstance()->m_iCurrentScene, kSceneLobby);
    EXPECT_TRUE(GVariables::m_bBackRoom);
    EXPECT_EQ(table(), nullptr);
}

TEST_F(UTableLoopbackTest, TheServerOffersUWeClaimItAndTheHandEndsWithOurMelds)
{
    ASSERT_TRUE(waitFor([] { return GVariables::m_iSfsId > 0; }));
    TALA_SFSRequest().tala_Request_JoinRoom("tlb12", "");
    ASSERT_TRUE(waitFor([&] { return table() && table()->getStartButton()->isVisible(); }));
    TALA_GameScene* scene = table();
    EXPECT_FALSE(scene->getJackpotLabel()->isVisible()) << "a table without a jackpot";

    ASSERT_TRUE(test.tap(scene->getStartButton()));
    ASSERT_TRUE(waitFor([&] { return scene->getHandIds().size() == 10; }));
    test.advance(1.5);
    ASSERT_TRUE(scene->selectCard(50));
    ASSERT_TRUE(test.tap(scene->button("Đánh")));
    ASSERT_TRUE(waitFor([&] { return scene->getButtonState() == 3; }));
    EXPECT_FALSE(scene->button("Ù")->isVisible()) << "nothing offers it yet";
    ASSERT_TRUE(test.tap(scene->button("Ăn")));

    // "136" shows the button; nothing goes out until it is tapped
    ASSERT_TRUE(waitFor([&] { return scene->button("Ù")->isVisible(); }));
    EXPECT_EQ(scene->getMyEatenIds(), TALA_GameScene::CardList{23});
    EXPECT_EQ(requestsOf("131"), 0u);
    ASSERT_TRUE(test.tap(scene->button("Ù")));
    // The tap only sends the request; the melds appear once "140" is back, so by then the peer has
    // surely recorded "131".
    ASSERT_TRUE(waitFor([&] { return !scene->laidMelds(0).empty(); }));
    ASSERT_EQ(requestsOf("131"), 1u);
    EXPECT_FALSE(peer.requests("131")[0].hasData);

    // "140": our melds laid, split at every -1, the cards gone from the hand; the pictures at both seats
    EXPECT_EQ(scene->laidMelds(0), (std::vector<TALA_GameScene::CardList>{{7, 11, 15, 19, 23}, {24, 28, 32}, {25, 29, 33}}));
    // The order of the hand is not part of this check, so a sorted copy is compared. After the
    // discard of 50 the dealt cards left were 7, 11, 15, 19, 24, 28, 32, 25 and 45; the laid ids
    // take all but 45.
    TALA_GameScene::CardList rest = scene->getHandIds();
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, TALA_GameScene::CardList{45}) << "the winner's cards leave the hand";
    EXPECT_TRUE(showsPicture("spr_u.png"));
    EXPECT_TRUE(showsPicture("spr_den.png")) << "bob pays for everybody";

    // "133": the result for both rows, the money texts and one summary
    ASSERT_TRUE(waitFor([&] { return scene->finishData().size() == 2; }));
    for (const char* title : {"Sắp xếp", "Bốc", "Đánh", "Ăn", "Gửi", "Ù", "Hạ bài"})
        EXPECT_FALSE(scene->button(title)->isVisible()) << title;
    EXPECT_EQ(scene->finishData()[0]->detail, "Ù");
    EXPECT_EQ(scene->finishData()[1]->detail, "Đền");
    // The money texts are looked for early, while they are still on the table. 6000 is shown with
    // its sign and a dot for the thousands. Together with the next step this makes 5.3, the wait
    // for the summary in the other test.
    test.advance(0.3);
    EXPECT_NE(test.findByText("+6.000"), nullptr);
    EXPECT_NE(test.findByText("-6.000"), nullptr);
    test.advance(5);
    EXPECT_EQ(test.findAllOfType<OVFinishPopup>().size(), 1u);
    EXPECT_FALSE(showsPicture("spr_u.png")) << "the pictures fade and go";
}
