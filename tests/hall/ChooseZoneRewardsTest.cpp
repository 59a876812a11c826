// The zone chooser's side of the treasure and missions popups, against the local peers.
#include "hall/OVChooseZoneScene.h"

#include "core/Loading.h"
#include "hall/QuestLayer.h"
#include "hall/QuestOne.h"
#include "hall/TreasureLayer.h"
#include "hall/TreasureOne.h"
#include "platform/view/TextLabel.h"
#include "platform/web/WebResponse.h"
#include "tests/hall/LobbyRoadFixture.h"

using platform::NoticeBoard;

namespace {

// The login mission's "cost" picks the greeting: "1" gives this text and "2" the next one. Other
// values give none.
constexpr const char* kFirstLogin = "Chào mừng bạn lần đầu tiên đăng nhập game.\n BQT có chút quà nhỏ tặng bạn.";
constexpr const char* kBackAgain = "Chào mừng bạn quay trở lại chơi game. BQT có chút quà nhỏ tặng bạn.";
constexpr const char* kTryAgain = "Có lỗi xảy ra, bạn vui lòng thử lại!";
// The cached list is compared with this text byte for byte, so the screen must keep the body as it
// came.
constexpr const char* kChests =
    R"({"data":{"treasures":[{"bid":"11","value":"50000"},{"bid":"12","value":"100000"},{"bid":"13","value":"200000"},)"
    R"({"bid":"14","value":"500000"},{"bid":"15","value":"1000000"}],"dialNum":3}})";

// Builds a list of two missions. The arguments shape the first; the second has status 1 whatever
// is passed, so its row can be claimed in every test. The arguments go into the JSON unescaped and
// must hold no quotes.
std::string loginMission(const std::string& unit, int status, const std::string& cost)
{
    return R"({"data":[{"bid":"3","name":"Đăng nhập","value":"2000","unit":")" + unit + R"(","status":)" +
           std::to_string(status) + R"(,"cost":")" + cost + R"(","accum":1},)" +
           R"({"bid":"4","name":"Thắng 3 ván","value":"1000","unit":"ván","status":1,"cost":"3","accum":3}]})";
}

// Adds web replies for the treasure and mission calls to the lobby fixture. They stand for
// success; a test that needs a refusal sets another reply for the same path before the request
// goes out.
class ChooseZoneRewardsTest : public LobbyRoadFixture {
protected:
    void SetUp() override
    {
        LobbyRoadFixture::SetUp();
        web->setReply("/v1/box/treasure/list", {200, kChests});
        web->setReply("/v1/box/treasure", {200, R"({"status":1,"data":{"amount":100000,"numDial":2}})"});
        web->setReply("/v1/box/mission", {200, R"({"status":1})"});
    }
    // Looked up afresh on each call, because entering a scene again replaces the screen. The
    // result is null when another scene is showing, and overlay() reads through it unchecked.
    OVChooseZoneScene* zones() const { return test.findByType<OVChooseZoneScene>(); }
    bool overlay() const { return zones()->loading->isVisible(); }
    // Signed in to the lobby zone, the sign-in overlay gone.
    void enterSignedIn()
    {
        signInToLobbyZone();
        // Waiting for the sign-in to lift the overlay lets a test put any later change of the
        // overlay down to its own action.
        ASSERT_TRUE(pumpUntil([this] { return !overlay(); }));
    }
    // Each "info_player" names the own server user id.
    void expectInfoRequests(size_t count)
    {
        // The count covers the whole test so far, not just the requests since the last call.
        // Expecting 1 twice therefore proves that nothing was asked in between.
        const auto sentInfo = sent("info_player");
        ASSERT_EQ(sentInfo.size(), count);
        for (const auto& r : sentInfo) {
            ASSERT_TRUE(r.hasData);
            platform::PayloadBuffer buffer(r.data);
            EXPECT_EQ(buffer.readInt(), GVariables::selfInfo->serverUserId);
        }
    }
    // Presses the treasure button and waits for the list. It uses EXPECT because ASSERT cannot be
    // used in a function that returns a value, so callers must check the result for null
    // themselves.
    TreasureLayer* openTreasure()
    {
        zones()->onBtnKhoBauPress();
        EXPECT_TRUE(overlay());
        settleWeb();
        EXPECT_FALSE(overlay());
        return test.findByType<TreasureLayer>();
    }
};

}  // namespace

TEST_F(ChooseZoneRewardsTest, OnlyAReadyLoginMissionGreetsAndEachPressOpensThePopup)
{
    enterSignedIn();
    // A greeting needs all three at once: unit "logintype", status 1 and a cost of "1" or "2".
    // Each refusing row breaks one of these.
    const struct {
        const char* why;
        std::string body;
        const char* greeting;  // nullptr: none
    } cases[] = {
        {"first login", loginMission("logintype", 1, "1"), kFirstLogin},
        {"back again", loginMission("logintype", 1, "2"), kBackAgain},
        {"another day count", loginMission("logintype", 1, "3"), nullptr},
        {"not yet done", loginMission("logintype", 0, "1"), nullptr},
        {"already claimed", loginMission("logintype", 2, "1"), nullptr},
        {"another kind of mission", loginMission("ván", 1, "1"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        zones()->questCache.clear();  // as a fresh screen has it
        // The reply goes straight to the handler instead of through the web peer, so its effects
        // can be checked at once without settling.
        platform::WebResponse* reply = platform::WebResponse::create(platform::WebRequest::create());
        reply->setResponseData(c.body);
        const size_t popups = test.findAllOfType<QuestLayer>().size();
        zones()->onGetQuestComplete(reply);
        EXPECT_EQ(zones()->questCache, c.body);
        EXPECT_EQ(test.findAllOfType<QuestLayer>().size(), popups) << "the first list opens no popup";
        if (c.greeting) {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(lastBox()->getMessage(), c.greeting);
            EXPECT_EQ(lastBox()->getKind(), 4);
            ASSERT_TRUE(tapOk(lastBox()));
            test.frame();
            // OK on the greeting opens the popup from the list already received, which is why its
            // body must equal the one just handed in.
            ASSERT_EQ(test.findAllOfType<QuestLayer>().size(), popups + 1);
            QuestLayer* quests = test.findAllOfType<QuestLayer>().back();
            EXPECT_EQ(quests->getBody(), c.body);
            ASSERT_EQ(quests->rows.size(), 2u);
            EXPECT_EQ(quests->rows[0]->titleLabel->getString(), "Đăng nhập");
            quests->onClose();
            test.frame();
        } else {
            EXPECT_TRUE(boxes().empty());
        }
    }

    // After the first list every press opens the popup; no second greeting.
    setMissions(loginMission("logintype", 1, "2"));
    // This list would earn the second greeting if it came first. The cache still holds the last
    // case's list, so the absence of a box shows that later lists do not greet.
    zones()->onBtnNhiemVuPress();
    EXPECT_TRUE(overlay());
    settleWeb();
    EXPECT_FALSE(overlay());
    EXPECT_TRUE(boxes().empty());
    ASSERT_NE(test.findByType<QuestLayer>(), nullptr);
}

TEST_F(ChooseZoneRewardsTest, TheWelcomeBoxOpensTheMissionsAndAClaimRefreshesTheChips)
{
    setMissions(loginMission("logintype", 1, "1"));
    enter(kSceneChooseZone);
    settleWeb();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(lastBox()->getMessage(), kFirstLogin);
    // Both conditions matter below: the overlay must be down for the claim to be seen raising it,
    // and the server id must be known because the info request is compared with it.
    ASSERT_TRUE(pumpUntil([this] { return !overlay() && GVariables::selfInfo->serverUserId > 0; }));
    ASSERT_TRUE(tapOk(lastBox()));
    test.advance(0.5);
    QuestLayer* quests = test.findByType<QuestLayer>();
    ASSERT_NE(quests, nullptr);
    ASSERT_EQ(quests->rows.size(), 2u);

    QuestOne* login = quests->rows[0];
    ASSERT_TRUE(login->claimButton->isVisible());
    test.press(login->claimButton->getWorldCenter());
    test.release(login->claimButton->getWorldCenter());
    EXPECT_TRUE(overlay()) << "\"START_REQUEST\" raises the overlay";
    settleWeb();
    EXPECT_FALSE(overlay()) << "\"END_REQUEST\" takes it down";
    EXPECT_EQ(login->statusLabel->getString(), "Đã Nhận");
    // Bid "3" belongs to the first row, so the claim names the mission whose button was pressed.
    EXPECT_EQ(web->requestsTo("/v1/box/mission").back().params.find("bid")->second, "3");
    ASSERT_TRUE(waitSent("info_player"));
    expectInfoRequests(1);
    // The money arrives with the answer to "info_player", not with the claim, whose reply holds
    // just a status. That is why this waits on the peer after the web has settled.
    ASSERT_TRUE(pumpUntil([] { return GVariables::selfInfo->money == 180000; })) << "the reply refreshes the chips";
}

TEST_F(ChooseZoneRewardsTest, RequestNoticesDriveTheOverlayAndAFailedClaimLiftsIt)
{
    enterSignedIn();
    // The notices act during the post, so the overlay is checked without advancing time.
    NoticeBoard::instance().post("START_REQUEST");
    EXPECT_TRUE(overlay());
    NoticeBoard::instance().post("END_REQUEST");
    EXPECT_FALSE(overlay());
    NoticeBoard::instance().post("EVENT_REQUEST_MY_INFO");
    ASSERT_TRUE(waitSent("info_player"));
    expectInfoRequests(1);

    // The request itself succeeds with code 200; the refusal is in the body's status.
    web->setReply("/v1/box/mission", {200, R"({"status":0})"});
    setMissions(loginMission("ván", 1, "1"));
    zones()->onBtnNhiemVuPress();
    settleWeb();
    QuestLayer* quests = test.findByType<QuestLayer>();
    ASSERT_NE(quests, nullptr);
    test.advance(0.5);
    // The second row is used because its status is 1 and its unit is not the login one, so no
    // greeting gets in the way.
    ASSERT_TRUE(test.tap(quests->rows[1]->claimButton));
    EXPECT_TRUE(overlay());
    settleWeb();
    EXPECT_FALSE(overlay()) << "at once, not after the give-up";
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(lastBox()->getMessage(), kTryAgain);
    EXPECT_TRUE(quests->rows[1]->claimButton->isVisible());
    // Time runs on long enough for a give-up timer left behind by the claim to fire; it would add
    // a second box.
    test.advance(11.0);
    EXPECT_EQ(boxes().size(), 1u) << "no give-up box follows";
    // Still the one request from the notice above: a refused claim does not ask for the record
    // again.
    expectInfoRequests(1);
}

TEST_F(ChooseZoneRewardsTest, AnOpenedChestAsksForTheOwnRecord)
{
    enterSignedIn();
    TreasureLayer* treasure = openTreasure();
    ASSERT_NE(treasure, nullptr);
    EXPECT_EQ(treasure->getParent(), zones());
    EXPECT_EQ(zones()->treasureCache, kChests);
    ASSERT_EQ(treasure->chests.size(), 5u);
    test.advance(0.5);
    ASSERT_TRUE(test.tap(treasure->startButton));
    test.advance(1.8);
    ASSERT_TRUE(test.tap(treasure->chests[3]->chestButton));
    settleWeb();
    test.advance(1.0);
    // The opened chest takes the amount from the opening's reply, not its place in the list: the
    // fourth entry there is worth 500000, yet the chest shows 100000.
    EXPECT_EQ(treasure->chests[3]->value, "100000");
    ASSERT_TRUE(waitSent("info_player"));
    expectInfoRequests(1);
    ASSERT_TRUE(pumpUntil([] { return GVariables::selfInfo->money == 180000; }));
}

TEST_F(ChooseZoneRewardsTest, AnOpeningAnsweredAfterThePopupClosedIsDroppedAndTheChipsStillRefresh)
{
    enterSignedIn();
    TreasureLayer* treasure = openTreasure();
    ASSERT_NE(treasure, nullptr);
    test.advance(0.5);
    ASSERT_TRUE(test.tap(treasure->startButton));
    test.advance(1.8);
    ASSERT_TRUE(test.tap(treasure->chests[0]->chestButton));
    // Closing comes before settleWeb, so the answer arrives when the popup that asked for it is
    // gone. It must neither touch that popup nor show a box, while the record is still requested.
    ASSERT_TRUE(test.tap(treasure->closeButton));  // before the reply is handled
    settleWeb();
    test.advance(2.0);
    EXPECT_TRUE(test.findAllOfType<TreasureLayer>().empty());
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(web->requestsTo("/v1/box/treasure").size(), 1u);
    ASSERT_TRUE(waitSent("info_player"));
    expectInfoRequests(1);

    // The screen carries on: the next opening of the popup works.
    TreasureLayer* again = openTreasure();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->chests.size(), 5u);
    EXPECT_TRUE(again->startButton->isVisible());
}

TEST_F(ChooseZoneRewardsTest, APressOpensTheMissionsEvenWhenTheEntryListFailed)
{
    // An empty body stands for the failed list and leaves the cache empty, so the press below
    // brings the first usable list of this screen.
    setMissions("");
    enterSignedIn();
    EXPECT_TRUE(zones()->questCache.empty());
    // Its login mission would greet at entry; asked for by a press, it must open the popup
    // directly.
    setMissions(loginMission("logintype", 1, "2"));
    zones()->onBtnNhiemVuPress();
    settleWeb();
    EXPECT_FALSE(overlay()) << "nothing left waiting for the give-up";
    EXPECT_TRUE(boxes().empty()) << "a press is no greeting";
    ASSERT_NE(test.findByType<QuestLayer>(), nullptr);
    EXPECT_EQ(test.findByType<QuestLayer>()->rows.size(), 2u);
}
