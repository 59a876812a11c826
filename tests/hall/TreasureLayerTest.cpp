/*
 * Plays the treasure popup from its list body to the closed layer, on a test clock and against a
 * local web peer. A play shows the amounts, shuts and shuffles the chests, then accepts one tap;
 * the reply to that tap sets the won amount, the openings left and, once the chest is open, the
 * decoys in the others. Tests step time by hand, so their delays are tied to the popup's own: lids
 * shut at 0.75 s, chests ready at 1.75 s, opening done after 0.91 s. Random draws and web replies
 * can be swapped, and each looped case closes its popup before the next begins.
 */
#include "hall/TreasureLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/Settings.h"
#include "hall/TreasureOne.h"
#include "platform/base/RandomSource.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextLabel.h"
#include "platform/web/WebClient.h"
#include "tests/hall/RewardsFixture.h"
#include "tests/support/Dialogs.h"
#include "tools/peer/WebPeer.h"
#include "ui/AlertPopup.h"

using namespace platform;

namespace {

constexpr const char* kTryAgain = "Có lỗi xảy ra, bạn vui lòng thử lại!";
// The amounts a decoy may show; an amount dealt from outside this list fails the decoy test.
const std::vector<std::string> kTable{"50000", "100000", "200000", "500000", "1000000"};

// Draws what the test scripts and notes every bound it was asked for.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<uint32_t> picks) : m_picks(std::move(picks)) {}
    // Notes the bound first, then returns the next scripted pick modulo that bound, so a result is
    // always in range. When the script runs out the pick is 0, and a bound of 0 gives 0 instead of
    // a division by zero.
    uint32_t below(uint32_t k) override
    {
        asked.push_back(k);
        const uint32_t pick = m_next < m_picks.size() ? m_picks[m_next++] : 0;
        return k ? pick % k : 0;
    }
    std::vector<uint32_t> asked;

private:
    std::vector<uint32_t> m_picks;
    size_t m_next = 0;
};

// Writes bid and value as texts and dialNum as a number. One chest {"21", "50000"} with 2 openings
// gives {"data":{"treasures":[{"bid":"21","value":"50000"}],"dialNum":2}}. Nothing is escaped, so
// the texts must not hold quotes or backslashes.
std::string listBody(const std::vector<std::pair<std::string, std::string>>& chests, int dialNum)
{
    std::string out = R"({"data":{"treasures":[)";
    for (size_t i = 0; i < chests.size(); ++i)
        out += (i ? "," : "") + std::string(R"({"bid":")") + chests[i].first + R"(","value":")" + chests[i].second + "\"}";
    return out + "],\"dialNum\":" + std::to_string(dialNum) + "}}";
}

// One chest for each table amount, in table order, with three openings left.
const std::string kFiveChests =
    listBody({{"11", "50000"}, {"12", "100000"}, {"13", "200000"}, {"14", "500000"}, {"15", "1000000"}}, 3);

// Gives an empty name for null and for views that are no Picture, so a missing prize or one
// written as text fails a comparison instead of crashing.
std::string imageOf(const ViewElement* e)
{
    auto* picture = dynamic_cast<const Picture*>(e);
    return picture ? picture->getImageName() : std::string();
}

class TreasureLayerTest : public halltest::RewardsFixture {
protected:
    void SetUp() override
    {
        RewardsFixture::SetUp();
        // Counts how often the popup asks for the player's info to be fetched again; tests that
        // loop over cases set the count back to 0 themselves.
        NoticeBoard::instance().addObserver(this, "EVENT_REQUEST_MY_INFO", [this](CountedObject*) { ++refreshes; });
    }

    TreasureLayer* open(const std::string& body) { return show(new TreasureLayer(body)); }
    // Start, then wait until every chest takes a tap.
    void play(TreasureLayer* popup)
    {
        ASSERT_TRUE(test.tap(popup->startButton));
        test.advance(1.8);
        for (TreasureOne* chest : popup->chests)
            ASSERT_TRUE(chest->selectable);
    }
    // Counts what the peer has logged since its log was last cleared, not what one popup has sent.
    size_t opens() const { return web->requestsTo("/v1/box/treasure").size(); }

    int refreshes = 0;
};

}  // namespace

TEST_F(TreasureLayerTest, APlayShowsTheAmountsThenClosesShufflesAndReadiesTheChests)
{
    TreasureLayer* popup = open(kFiveChests);
    ASSERT_EQ(popup->chests.size(), 5u);
    EXPECT_TRUE(popup->startButton->isVisible());
    EXPECT_EQ(popup->counterLabel->getString(), "3");
    // The home places, recorded before the play, serve as the reference for the shuffle below.
    std::vector<Point2> slots;
    for (TreasureOne* chest : popup->chests) {
        EXPECT_FALSE(chest->chestButton->isVisible()) << "closed until a play";
        EXPECT_EQ(imageOf(chest->chestPicture), "QuaTang/chest0001.png");
        slots.push_back(chest->getPosition());
    }
    EXPECT_LT(slots[0].x, slots[4].x);

    ASSERT_TRUE(test.tap(popup->startButton));
    EXPECT_FALSE(popup->startButton->isVisible());
    const char* pictures[] = {"QuaTang/50k.png", "QuaTang/100k.png", "QuaTang/200k.png", "QuaTang/500k.png",
                              "QuaTang/1m.png"};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        TreasureOne* chest = popup->chests[i];
        EXPECT_EQ(imageOf(chest->chestPicture), "QuaTang/chest0037.png") << "open, showing what it may hold";
        ASSERT_NE(chest->prizePicture, nullptr);
        EXPECT_EQ(imageOf(chest->prizePicture), pictures[i]);
        // The prize sits a third of the way up the chest. Its scale makes 60 units come to a fifth
        // of the chest's height: for a chest 150 high that is a scale of 0.5, or 30 units.
        EXPECT_FLOAT_EQ(chest->prizePicture->getPosition().y, chest->chestHeight() / 3);
        EXPECT_NEAR(60 * chest->prizePicture->getScaleY(), chest->chestHeight() / 5, 0.01);
    }

    test.advance(0.8);
    for (TreasureOne* chest : popup->chests) {
        EXPECT_EQ(imageOf(chest->chestPicture), "QuaTang/chest0001.png") << "the lid is shut after 0.75 s";
        EXPECT_EQ(chest->prizePicture, nullptr);
    }
    // Each chest passes another chest's slot and is home again at once.
    const size_t via[] = {2, 0, 4, 1, 3};
    // The flags latch, since a chest is at the other slot only for a moment. With the table above,
    // chest 0 passes slot 2, chest 1 slot 0, chest 2 slot 4, chest 3 slot 1 and chest 4 slot 3, so
    // each slot is visited once.
    std::vector<bool> passed(5, false);
    // Steps frame by frame from 0.8 s to about 1.4 s; one long advance would jump over the moment
    // when the chests are away from home.
    for (double t = 0.8; t < 1.4; t += platform::testing::TestHost::kFrame) {
        test.frame();
        for (size_t i = 0; i < 5; ++i) {
            const Point2 at = popup->chests[i]->getPosition();
            passed[i] = passed[i] || (std::abs(at.x - slots[via[i]].x) < 0.5f && std::abs(at.y - slots[via[i]].y) < 0.5f);
        }
    }
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(passed[i]);
        EXPECT_FLOAT_EQ(popup->chests[i]->getPosition().x, slots[i].x);
        EXPECT_FALSE(popup->chests[i]->selectable) << "not before 1.75 s";
    }
    // At about 1.4 s the chest is home but can't be tapped yet. The next 0.4 s takes the clock
    // past 1.75 s.
    EXPECT_FALSE(test.tap(popup->chests[0]->chestButton));
    test.advance(0.4);
    for (TreasureOne* chest : popup->chests) {
        EXPECT_TRUE(chest->selectable);
        EXPECT_TRUE(chest->chestButton->isVisible());
        EXPECT_EQ(chest->chestPicture, nullptr) << "the button alone stands for the chest";
    }
    // The whole play is local: nothing is sent until a chest is tapped.
    EXPECT_EQ(opens(), 0u);
}

TEST_F(TreasureLayerTest, ATapOpensTheWonChestAndDealsTheDecoys)
{
    // With 100000 won, 50000, 200000, 500000 and 1000000 are left. Pick 2 of four takes 500000,
    // pick 0 of three takes 50000, pick 1 of two takes 1000000, and 200000 remains for the last
    // chest without a draw.
    auto random = std::make_shared<ScriptedRandom>(std::vector<uint32_t>{2, 0, 1});
    RandomSource::install(random);
    TreasureLayer* popup = open(kFiveChests);
    play(popup);

    ASSERT_TRUE(test.tap(popup->chests[2]->chestButton));  // acts on touch-down
    for (TreasureOne* chest : popup->chests)
        EXPECT_FALSE(chest->selectable) << "all locked at the first tap";
    // The button still takes the touch, so the tap succeeds; the lock shows in the request count,
    // which stays at 1.
    ASSERT_TRUE(test.tap(popup->chests[3]->chestButton));
    settleWeb();
    EXPECT_EQ(opens(), 1u) << "a second tap while the reply is pending sends nothing";
    EXPECT_EQ(web->requestsTo("/v1/box/treasure")[0].target, "/v1/box/treasure?uid=1002&aid=30&sid=" + GVariables::m_sSid);
    // The list gave this chest 200000. The reply decides what it holds, and also replaces the 3
    // openings with 2.
    EXPECT_EQ(popup->chests[2]->value, "100000");
    EXPECT_EQ(popup->dialNum, 2);
    EXPECT_EQ(popup->counterLabel->getString(), "2");
    EXPECT_EQ(refreshes, 0) << "not before the chest has opened";

    // The 13 frames last 0.91 s, so 0.95 s is just past the reveal, where the refresh and the
    // decoys are due.
    test.advance(0.95);  // 13 frames of 0.07 s
    EXPECT_EQ(imageOf(popup->chests[2]->prizePicture), "QuaTang/100k.png");
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(random->asked, (std::vector<uint32_t>{4, 3, 2})) << "three uniform draws from what is left";
    const char* decoys[] = {"500000", "50000", "", "1000000", "200000"};  // the draws, then the one left over
    for (size_t i : {0u, 1u, 3u, 4u})
        EXPECT_EQ(popup->chests[i]->value, decoys[i]) << i;

    EXPECT_FALSE(popup->startButton->isVisible());
    // Brings the clock to 1.85 s after the reply, short of the 1.91 s at which the button returns;
    // the 0.2 s that follows goes past it.
    test.advance(0.9);
    EXPECT_FALSE(popup->startButton->isVisible()) << "back one second after the reveal";
    test.advance(0.2);
    EXPECT_TRUE(popup->startButton->isVisible());
    test.advance(0.3);
    EXPECT_EQ(imageOf(popup->chests[0]->prizePicture), "QuaTang/500k.png");
    EXPECT_EQ(popup->chests[0]->prizePicture->getOpacity(), 255) << "grown into place";

    // The next play shows no list amounts: the last result stays until the lids shut.
    ASSERT_TRUE(test.tap(popup->startButton));
    // The chest was listed with 50000 but still shows its decoy, so the second play has not gone
    // back to the list.
    EXPECT_EQ(imageOf(popup->chests[0]->prizePicture), "QuaTang/500k.png");
    test.advance(0.8);
    EXPECT_EQ(popup->chests[0]->prizePicture, nullptr);
    test.advance(1.0);
    EXPECT_TRUE(popup->chests[4]->selectable);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(TreasureLayerTest, TheDecoysAreTheOtherTableAmountsInAnyOrder)
{
    const struct {
        const char* why;
        std::vector<std::string> bids;
        long tapped;
        std::string won;
        // The first index is the chest that holds the won amount. A win from the table leaves four
        // amounts for four chests; 300000 is not in it, so five are left and one goes unused. With
        // a shared id, four are left for three chests.
        std::vector<size_t> untouched;  // the tapped chest, and any that shares its id
    } cases[] = {
        {"a table amount", {"11", "12", "13", "14", "15"}, 13, "100000", {2}},
        {"an amount outside the table", {"11", "12", "13", "14", "15"}, 11, "300000", {0}},
        {"two chests with the tapped id", {"11", "13", "13", "14", "15"}, 13, "500000", {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::pair<std::string, std::string>> chests;
        for (const std::string& bid : c.bids)
            chests.emplace_back(bid, "50000");
        TreasureLayer* popup = open(listBody(chests, 1));
        std::set<std::vector<std::string>> orders;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            // A new source for every seed, so that the 40 rounds can deal different orders.
            RandomSource::install(std::make_shared<RandomSource>(seed));
            // A marker that shows which chests ShowAll leaves alone; the second chest with the
            // tapped id must still hold it afterwards.
            for (TreasureOne* chest : popup->chests)
                chest->value = "kept";
            // ShowAll gets only the id, and no reply has come in here, so the won amount is placed
            // on the chest by hand.
            popup->chests[c.untouched[0]]->value = c.won;
            popup->ShowAll(c.tapped);
            std::vector<std::string> dealt;
            for (size_t i = 0; i < popup->chests.size(); ++i) {
                const bool tapped = std::find(c.untouched.begin(), c.untouched.end(), i) != c.untouched.end();
                if (!tapped) {
                    dealt.push_back(popup->chests[i]->value);
                    continue;
                }
                EXPECT_EQ(popup->chests[i]->value, i == c.untouched[0] ? c.won : "kept") << "no decoy";
            }
            std::set<std::string> distinct(dealt.begin(), dealt.end());
            EXPECT_EQ(distinct.size(), dealt.size()) << "each amount once";
            EXPECT_EQ(distinct.count(c.won), 0u);
            for (const std::string& amount : dealt)
                EXPECT_NE(std::find(kTable.begin(), kTable.end(), amount), kTable.end()) << amount;
            // Collects the dealt amounts in chest order, so two rounds count as different only if
            // the same chests got different amounts.
            orders.insert(dealt);
        }
        EXPECT_GT(orders.size(), 1u) << "the order is drawn";
        // The closed popup gets 1.5 s to go away before the next case opens its own.
        popup->onClose();
        test.advance(1.5);
    }
}

TEST_F(TreasureLayerTest, AFailedOpeningUnlocksTheChestsAndSaysSo)
{
    // The body alone decides: a reply without a status of 1 is a failure even with status code
    // 200, while a granting body opens the chest even with 500.
    const struct {
        const char* why;
        WebPeer::Reply reply;
        bool opened;
    } cases[] = {
        {"refused", {200, R"({"status":0})"}, false},
        {"no verdict", {200, R"({"data":{"amount":50000}})"}, false},
        {"not JSON", {200, "<html>busy</html>"}, false},
        {"empty", {200, ""}, false},
        {"a server error whose body grants", {500, R"({"status":1,"data":{"amount":200000,"numDial":0}})"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        web->setReply("/v1/box/treasure", c.reply);
        // Without this, opens() would also count the requests of earlier cases, and the retry
        // below would not be the second.
        web->clearLog();
        refreshes = 0;
        TreasureLayer* popup = open(kFiveChests);
        play(popup);
        ASSERT_TRUE(test.tap(popup->chests[1]->chestButton));
        settleWeb();
        test.advance(2.0);
        // The granting body leaves 0 openings, so the start button stays hidden although the
        // opening went well.
        if (c.opened) {
            EXPECT_EQ(popup->chests[1]->value, "200000");
            EXPECT_EQ(refreshes, 1);
            EXPECT_TRUE(boxes().empty());
            EXPECT_FALSE(popup->startButton->isVisible()) << "no openings left";
        } else {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0]->getMessage(), kTryAgain);
            EXPECT_EQ(refreshes, 0);
            // A failed try costs nothing: the counter keeps the 3 from the list and no refresh is
            // asked for.
            EXPECT_EQ(popup->counterLabel->getString(), "3");
            EXPECT_TRUE(popup->startButton->isVisible()) << "the player is not stuck";
            for (TreasureOne* chest : popup->chests)
                EXPECT_TRUE(chest->selectable);
            // The message is dismissed and a frame run before the chest is tapped again.
            ASSERT_TRUE(test.tap(boxes()[0]->getOkButton()));
            test.frame();
            // The retry is made on the same popup without a new play, since the chests were
            // unlocked where they stand.
            web->setReply("/v1/box/treasure", {200, R"({"status":1,"data":{"amount":50000,"numDial":2}})"});
            ASSERT_TRUE(test.tap(popup->chests[1]->chestButton));
            settleWeb();
            EXPECT_EQ(opens(), 2u) << "a second try goes out";
            EXPECT_EQ(popup->chests[1]->value, "50000");
        }
        popup->onClose();
        test.advance(1.5);
    }
}

TEST_F(TreasureLayerTest, AShortOrLongListBuildsOnlyTheChestsItHas)
{
    // Seven entries build five chests and fewer build just what is there. With no usable list
    // there are no chests, no start button and one message, even where dialNum says 2.
    const struct {
        const char* why;
        std::string body;
        size_t chests;
    } cases[] = {
        {"three chests", listBody({{"21", "50000"}, {"22", "100000"}, {"23", "200000"}}, 2), 3},
        {"one chest", listBody({{"21", "50000"}}, 2), 1},
        {"seven chests", listBody({{"1", "50000"}, {"2", "50000"}, {"3", "50000"}, {"4", "50000"}, {"5", "50000"},
                                   {"6", "50000"}, {"7", "50000"}}, 2), 5},
        {"no treasures", R"({"data":{"dialNum":2}})", 0},
        {"treasures of another kind", R"({"data":{"treasures":{"bid":"1"},"dialNum":2}})", 0},
        {"no data", R"({"status":1})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        refreshes = 0;
        TreasureLayer* popup = open(c.body);
        ASSERT_EQ(popup->chests.size(), c.chests);
        if (c.chests == 0) {
            EXPECT_FALSE(popup->startButton->isVisible());
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0]->getMessage(), kTryAgain);
            // Called directly because the hidden button can't be tapped; an empty list of chests
            // must not upset it.
            popup->startPlay();  // nothing to play with, nothing to break
        } else {
            EXPECT_TRUE(boxes().empty());
            play(popup);
            ASSERT_TRUE(test.tap(popup->chests[0]->chestButton));
            settleWeb();
            test.advance(2.0);
            // The peer's own reply grants 100000 with 2 openings left, whatever amount the list
            // gave the chest.
            EXPECT_EQ(popup->chests[0]->value, "100000");
            EXPECT_EQ(refreshes, 1);
            std::set<std::string> dealt;
            for (size_t i = 1; i < popup->chests.size(); ++i)
                dealt.insert(popup->chests[i]->value);
            // The other chests must all differ: three chests leave two decoys, and a single chest
            // leaves none, so 0 is compared with 0.
            EXPECT_EQ(dealt.size(), popup->chests.size() - 1);
            EXPECT_EQ(dealt.count("100000"), 0u);
            EXPECT_TRUE(popup->startButton->isVisible());
        }
        popup->onClose();
        test.advance(1.5);
    }
}

TEST_F(TreasureLayerTest, OpeningsLeftDecideTheStartButton)
{
    // Only a count above zero offers a play; -1 is treated like 0, though the label still prints
    // it as it came.
    const struct {
        int dialNum;
        bool shown;
    } cases[] = {{0, false}, {-1, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialNum);
        TreasureLayer* popup = open(listBody({{"11", "50000"}, {"12", "100000"}, {"13", "200000"}, {"14", "500000"},
                                              {"15", "1000000"}}, c.dialNum));
        EXPECT_EQ(popup->counterLabel->getString(), std::to_string(c.dialNum));
        EXPECT_EQ(popup->startButton->isVisible(), c.shown);
        // This tap does double duty: it is refused when the button is hidden, and otherwise starts
        // the play that makes the chests selectable 1.75 s later.
        EXPECT_EQ(test.tap(popup->startButton), c.shown);
        test.advance(2.0);
        for (TreasureOne* chest : popup->chests)
            EXPECT_EQ(chest->selectable, c.shown) << "chests stay shut without a play";
        popup->onClose();
        test.advance(1.5);
    }

    // The last opening used: the result stays and the button does not come back.
    web->setReply("/v1/box/treasure", {200, R"({"status":1,"data":{"amount":50000,"numDial":0}})"});
    // The list still promises 3 openings, but the reply set above says 0, and the reply must win.
    TreasureLayer* popup = open(kFiveChests);
    play(popup);
    ASSERT_TRUE(test.tap(popup->chests[4]->chestButton));
    settleWeb();
    // Well past the moment, about 1.9 s after the reply, when the start button would come back if
    // openings were left.
    test.advance(3.0);
    EXPECT_EQ(popup->counterLabel->getString(), "0");
    EXPECT_FALSE(popup->startButton->isVisible());
    EXPECT_EQ(imageOf(popup->chests[4]->prizePicture), "QuaTang/50k.png");
}

TEST_F(TreasureLayerTest, PrizePicturesComeOnlyFromTheTable)
{
    // 300000 is missing from the table, so the won amount has to take the written-out path too,
    // not just the listed one.
    web->setReply("/v1/box/treasure", {200, R"({"status":1,"data":{"amount":300000,"numDial":1}})"});
    TreasureLayer* popup = open(listBody(
        {{"11", "../../secret"}, {"12", "300000"}, {"13", "1000000đ"}, {"14", "500000"}, {"15", "QuaTang/bg.png"}}, 1));
    // Tapped directly instead of through play(), because the listed prizes can be seen only until
    // the lids shut at 0.75 s.
    ASSERT_TRUE(test.tap(popup->startButton));
    EXPECT_EQ(popup->chests[0]->prizePicture, nullptr) << "no amount, nothing to show";
    auto* text = dynamic_cast<TextLabel*>(popup->chests[1]->prizePicture);
    ASSERT_NE(text, nullptr) << "an amount the table lacks is written out";
    EXPECT_EQ(text->getString(), "300.000");
    // "1000000đ" begins like a table amount, but the whole text has to be a number, so nothing is
    // shown for it.
    EXPECT_EQ(popup->chests[2]->prizePicture, nullptr);
    EXPECT_EQ(imageOf(popup->chests[3]->prizePicture), "QuaTang/500k.png");
    EXPECT_EQ(popup->chests[4]->prizePicture, nullptr);

    // Together with the tap above this makes the chests ready, as play() would.
    test.advance(1.8);
    ASSERT_TRUE(test.tap(popup->chests[1]->chestButton));
    settleWeb();
    test.advance(2.0);
    // Fetched again, because the view read earlier was removed when the lids shut.
    text = dynamic_cast<TextLabel*>(popup->chests[1]->prizePicture);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "300.000");
    EXPECT_EQ(text->getOpacity(), 255);

    std::set<std::string> allowed{"QuaTang/bg.png", "QuaTang/batDau.png", "QuaTang/btn_close.png",
                                  "QuaTang/icon_huongDan.png", "QuaTang/HuongdanNhiemVu.png",
                                  "theblack_overlay.jpg"};
    // The prize pictures are taken from the popup's own table, so a new prize there is allowed
    // here without a change to this test.
    for (const TreasureOne::Prize& prize : TreasureOne::kPrizes)
        allowed.insert(prize.picture);
    // Looks at every Picture on the screen, not just the chests, so a list value used as a file
    // name anywhere would be caught. The rfind call with position 0 tests whether the name starts
    // with that text.
    for (Picture* picture : test.findAllOfType<Picture>()) {
        const std::string& name = picture->getImageName();
        EXPECT_TRUE(allowed.count(name) || name.rfind("QuaTang/chest00", 0) == 0) << name;
    }
}

TEST_F(TreasureLayerTest, ClosingActsWhenTheTouchEndsOnItAndRefreshesAnOpeningItWillNotShow)
{
    // Once a chest has been tapped, exactly one refresh is due whenever the popup closes. With the
    // reply pending or the chest still opening, closing has to ask for it; at 1.2 s the reveal at
    // 0.91 s has already done so, and closing must not ask again.
    const struct {
        const char* why;
        bool tap;
        bool reply;        // the reply is in before the close
        double opening;    // seconds of the opening seen before the close
        int refreshes;
    } cases[] = {
        {"no tap", false, false, 0, 0},
        {"reply pending", true, false, 0, 1},
        {"reply in, chest still opening", true, true, 0.3, 1},
        {"opened and refreshed", true, true, 1.2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        refreshes = 0;
        TreasureLayer* popup = open(kFiveChests);
        play(popup);
        if (c.tap) {
            ASSERT_TRUE(test.tap(popup->chests[0]->chestButton));
        }
        // Where the reply is to be pending, the web is not settled until after the close further
        // down, so the answer finds a closed popup.
        if (c.reply) {
            settleWeb();
            test.advance(c.opening);
        }
        const Point2 close = popup->closeButton->getWorldCenter();
        test.press(close);
        EXPECT_FALSE(popup->isClosed()) << "nothing as the finger lands";
        // Moves 200 units to the side before letting go, so the touch begins on the button but
        // ends off it.
        test.move({close.x + 200, close.y});
        test.release({close.x + 200, close.y});
        EXPECT_FALSE(popup->isClosed()) << "a touch that left the button does nothing";
        test.press(close);
        test.release(close);
        EXPECT_TRUE(popup->isClosed());
        settleWeb();
        // Long enough for a late reply or an unfinished opening to show up as an extra refresh, a
        // message or a layer still in the tree.
        test.advance(2.0);
        EXPECT_EQ(refreshes, c.refreshes);
        EXPECT_TRUE(test.findAllOfType<TreasureLayer>().empty());
        EXPECT_TRUE(boxes().empty()) << "a late reply is dropped quietly";
    }
}

// Chests stand closer than a chest picture is wide: what each frame draws must keep clear of its
// neighbour, the lid's glow too. The tree cannot see pictures over pictures, so the pixels are read.
TEST_F(TreasureLayerTest, NeighbouringChestsDrawClearOfEachOther)
{
    TreasureLayer* popup = open(kFiveChests);
    ASSERT_EQ(popup->chests.size(), 5u);
    // The chests are evenly compared by this first gap alone, and the button's scale stands for
    // the size at which a chest is drawn.
    const float spacing = popup->chests[1]->getPosition().x - popup->chests[0]->getPosition().x;
    const float scale = popup->chests[0]->chestButton->getScaleX();
    // 0001 is the shut chest and 0037 the open one; 0020 lies between them in the opening.
    for (const char* frame : {"0001", "0020", "0037"}) {
        const std::string name = std::string("QuaTang/chest") + frame + ".png";
        SCOPED_TRACE(name);
        std::ifstream in(TextureStore::instance().getAssetRoot() + "/" + name, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const std::optional<DecodedImage> image = TextureStore::decode(bytes.data(), bytes.size());
        ASSERT_TRUE(image);
        // Starts with the edges crossed over, so a picture without a visible pixel leaves right at
        // -1 and fails the check after the loop.
        int left = image->width, right = -1;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x)
                if (image->rgba[(static_cast<size_t>(y) * image->width + x) * 4 + 3] > 24) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, left);
        // Both edge columns belong to the drawing, hence the + 1: columns 10 to 109 are 100 wide,
        // and at a scale of 0.5 they need a spacing of more than 50.
        EXPECT_LT((right - left + 1) * scale, spacing) << "drawn over the next chest";
    }
    popup->onClose();
    test.advance(1.5);
}
