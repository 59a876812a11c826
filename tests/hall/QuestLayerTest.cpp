/*
 * Follows QuestLayer from the JSON mission list it is built with, through the rows it shows, to
 * the claim sent when a row's button is tapped. The constructor parses the body into quests,
 * opening the popup gives the rows, and a claim goes to the fixture's web peer, whose reply
 * decides what the row shows next. Tests choose that reply before the tap and call settleWeb()
 * afterwards to let it arrive. The notices collected in posted show the order of the steps:
 * START_REQUEST when a claim leaves, END_REQUEST when its reply is handled, and
 * EVENT_REQUEST_MY_INFO only after a granted one.
 */
#include "hall/QuestLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/Settings.h"
#include "hall/QuestOne.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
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

// Builds one mission in the mix of types the popup reads: bid, value and cost are quoted texts,
// status and accum bare numbers. Changing the quoting here would make the reader fall back to its
// defaults.
std::string mission(int bid, int status, const std::string& unit = "ván", int accum = 2)
{
    return R"({"bid":")" + std::to_string(bid) + R"(","name":"Nhiệm vụ )" + std::to_string(bid) +
           R"(","desc":"d","value":"1000","status":)" + std::to_string(status) + R"(,"cost":"5","unit":")" + unit +
           R"(","accum":)" + std::to_string(accum) + "}";
}

// Builds a body of n missions with bids from 30 upwards, so row i can be recognised by bid 30 + i.
// All have status 0, so none can be claimed.
std::string missions(size_t n)
{
    std::string out = R"({"data":[)";
    for (size_t i = 0; i < n; ++i)
        out += (i ? "," : "") + mission(static_cast<int>(30 + i), 0);
    return out + "]}";
}

class QuestLayerTest : public halltest::RewardsFixture {
protected:
    void SetUp() override
    {
        RewardsFixture::SetUp();
        // All three names feed one vector, so a test can check the order of the notices as well as
        // their presence.
        for (const char* name : {"START_REQUEST", "END_REQUEST", "EVENT_REQUEST_MY_INFO"})
            NoticeBoard::instance().addObserver(this, name, [this, name](CountedObject*) { posted.emplace_back(name); });
    }

    QuestLayer* open(const std::string& body) { return show(new QuestLayer(body)); }
    // Built, not opened; the pool takes it at the end of the frame.
    static QuestLayer& parsed(const std::string& body)
    {
        // The reference stays good only until the pool drains, so callers must read the quests
        // before they let a frame run.
        auto* popup = new QuestLayer(body);
        popup->autorelease();
        return *popup;
    }
    // A touch that lands on the claim button and stays down.
    void pressClaim(QuestOne* row, int finger = 0) { test.press(row->claimButton->getWorldCenter(), finger); }
    void lift(QuestOne* row, int finger = 0) { test.release(row->claimButton->getWorldCenter(), finger); }
    // Counts from the last clearLog() on, or from the start of the test if there was none.
    size_t claims() const { return web->requestsTo("/v1/box/mission").size(); }

    std::vector<std::string> posted;
};

}  // namespace

TEST_F(QuestLayerTest, TheListReadsEveryMissionWithDefaultsForWhatIsMissing)
{
    QuestLayer& popup = parsed(R"({"data":[)" + mission(21, 1) +
                               R"(,{"name":"Trống"},7,{"bid":21,"value":1000,"cost":"x","status":"1","accum":"3"}]})");
    ASSERT_EQ(popup.quests.size(), 3u) << "an element that is no object is skipped";
    const QuestData* full = popup.quests[0];
    EXPECT_EQ(full->bid, 21);
    EXPECT_EQ(full->name, "Nhiệm vụ 21");
    EXPECT_EQ(full->desc, "d");
    EXPECT_EQ(full->value, 1000);
    EXPECT_EQ(full->status, 1);
    EXPECT_EQ(full->cost, 5);
    EXPECT_EQ(full->unit, "ván");
    EXPECT_EQ(full->accum, 2);
    // A missing number reads as -1 and a missing text as empty, so a mission with only a name is
    // still listed.
    const QuestData* empty = popup.quests[1];
    EXPECT_EQ(empty->name, "Trống");
    EXPECT_EQ(empty->bid, -1);
    EXPECT_EQ(empty->value, -1);
    EXPECT_EQ(empty->status, -1);
    EXPECT_EQ(empty->cost, -1);
    EXPECT_EQ(empty->accum, -1);
    EXPECT_EQ(empty->unit, "");
    const QuestData* odd = popup.quests[2];  // numbers where texts belong and the other way round
    EXPECT_EQ(odd->bid, -1);
    EXPECT_EQ(odd->value, -1);
    // cost is a text, as expected, so it is converted and "x" gives 0. bid is a bare 21 where a
    // text belongs, so it is not converted at all and keeps -1.
    EXPECT_EQ(odd->cost, 0) << "a text that holds no number reads as 0";
    EXPECT_EQ(odd->status, -1);
    EXPECT_EQ(odd->accum, -1);

    // No text at all, an array at the top, an object in place of the list, and JSON that breaks
    // off: each one gives an empty list instead of an error.
    for (const char* body : {"", "[]", R"({"data":{}})", R"({"data":)"}) {
        SCOPED_TRACE(body);
        EXPECT_TRUE(parsed(body).quests.empty());
    }
}

TEST_F(QuestLayerTest, RowsStackFirstOnTopAndAShortListStartsAtTheTopOfFiveRows)
{
    // 640 * 0.125 makes a row 80 units high.
    const float rowHeight = 640 * 0.125f;
    const struct {
        size_t n;
        // A list shorter than five is laid out as if it had five rows. With 3 missions the first
        // sits at 4 * 80 = 320, the next at 240 and 160, and the two lowest slots stay empty. With
        // 8 missions the first sits at 7 * 80 = 560.
        std::vector<float> slots;  // row heights from the bottom of the list
    } cases[] = {
        {3, {4, 3, 2}},
        {5, {4, 3, 2, 1, 0}},
        {8, {7, 6, 5, 4, 3, 2, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        QuestLayer* popup = open(missions(c.n));
        ASSERT_EQ(popup->rows.size(), c.n);
        for (size_t i = 0; i < c.n; ++i) {
            EXPECT_FLOAT_EQ(popup->rows[i]->getPosition().y, c.slots[i] * rowHeight) << i;
            EXPECT_EQ(popup->rows[i]->bid, static_cast<int32_t>(30 + i));
            EXPECT_FLOAT_EQ(popup->rows[i]->getContentSize().height, rowHeight);
        }
        const float view = popup->list->getContentSize().height;
        const float inner = popup->list->getInnerContainerSize().height;
        EXPECT_EQ(inner > view, c.n > 5) << "only a long list scrolls";
        // Five rows take 400 units and must fit the pane, eight take 640 and must not. Below that
        // limit the inner height is that of the pane.
        EXPECT_FLOAT_EQ(inner, std::max(view, c.n * rowHeight));
        // The first mission is in view at the top.
        const Rect2 first = popup->rows[0]->claimButton->getParent()->getWorldBoundingBox();
        const Rect2 pane = popup->list->getWorldBoundingBox();
        // The button's parent stands for the row: its lower edge plus one row height must not rise
        // above the pane's upper edge. Half a unit is allowed for rounding.
        EXPECT_LE(first.origin.y + rowHeight, pane.origin.y + pane.size.height + 0.5f);
        EXPECT_GE(first.origin.y, pane.origin.y - 0.5f);
        popup->onClose();
        // Gives the closed popup time to leave the screen before the next case opens another.
        test.advance(1.0);
    }
}

TEST_F(QuestLayerTest, ARowShowsRewardProgressAndStatusByItsState)
{
    // The count in accum is shown only while a mission is not done: 2 of 5 reads "2/5" with status
    // 0, but "5/5" with status 1 or 2, where the cost stands on both sides. A mission counted in
    // login days shows no progress line.
    const struct {
        const char* why;
        std::string json;
        const char* status;
        bool claimable;
        const char* progress;
    } cases[] = {
        {"not done", mission(1, 0, "ván", 2), "Chưa xong", false, "Đã thực hiện: 2/5 ván"},
        {"claimable", mission(2, 1, "ván", 2), "", true, "Đã thực hiện: 5/5 ván"},
        {"claimed", mission(3, 2, "ván", 2), "Đã Nhận", false, "Đã thực hiện: 5/5 ván"},
        {"login days", mission(4, 1, "ngày đăng nhập", 1), "", true, ""},
        {"large counts", R"({"bid":"5","name":"Thắng lớn","value":"2500000","status":0,"cost":"1500000","unit":"chip","accum":1234})",
         "Chưa xong", false, "Đã thực hiện: 1,234/1,500,000 chip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QuestLayer* popup = open(R"({"data":[)" + c.json + "]}");
        ASSERT_EQ(popup->rows.size(), 1u);
        QuestOne* row = popup->rows[0];
        EXPECT_EQ(row->statusLabel->getString(), c.status);
        // The button is there for status 1 alone. In that state the status text is empty, so the
        // two never show together.
        EXPECT_EQ(row->claimButton->isVisible(), c.claimable);
        EXPECT_EQ(row->progressLabel->getString(), c.progress);
        popup->onClose();
        test.advance(1.0);
    }
    QuestLayer* popup = open(R"({"data":[)" + mission(6, 0) + "]}");
    EXPECT_EQ(popup->rows[0]->titleLabel->getString(), "Nhiệm vụ 6");
    EXPECT_EQ(popup->rows[0]->rewardLabel->getString(), "Mức thưởng: 1,000") << "grouped by commas";
}

TEST_F(QuestLayerTest, AGrantedClaimMarksTheRowAndAsksForTheOwnRecord)
{
    const struct {
        const char* why;
        // The verdict is taken from the body and not from the HTTP status, so a 500 that carries
        // status 1 is still a granted claim.
        WebPeer::Reply reply;
    } cases[] = {
        {"granted", {200, R"({"status":1})"}},
        {"granted with a server error", {500, R"({"status":1})"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        web->setReply("/v1/box/mission", c.reply);
        // The peer's log and the notices are emptied for each case, since the counts and sequences
        // below start from zero.
        web->clearLog();
        posted.clear();
        // Two missions, of which only the second can be claimed, so a change to the wrong row
        // would show.
        QuestLayer* popup = open(R"({"data":[)" + mission(21, 0) + "," + mission(22, 1) + "]}");
        QuestOne* row = popup->rows[1];
        pressClaim(row);
        EXPECT_TRUE(posted.empty()) << "nothing as the finger lands";
        lift(row);
        EXPECT_EQ(posted, std::vector<std::string>{"START_REQUEST"}) << "as it lifts";
        // settleWeb() has not run yet, so the first claim is still waiting for its reply. This tap
        // must neither send a request nor post a notice.
        pressClaim(row, 1);  // a second tap while the first claim runs
        lift(row, 1);
        settleWeb();
        ASSERT_EQ(claims(), 1u) << "one claim in flight";
        // bid=22 names the mission of the tapped row, and the session id is read from GVariables
        // when the check runs.
        EXPECT_EQ(web->requestsTo("/v1/box/mission")[0].target,
                  "/v1/box/mission?uid=1002&aid=30&sid=" + GVariables::m_sSid + "&bid=22");
        EXPECT_EQ(posted, (std::vector<std::string>{"START_REQUEST", "END_REQUEST", "EVENT_REQUEST_MY_INFO"}));
        // The row changes in place on the strength of the reply.
        EXPECT_EQ(row->statusLabel->getString(), "Đã Nhận");
        EXPECT_FALSE(row->claimButton->isVisible());
        EXPECT_EQ(popup->rows[0]->statusLabel->getString(), "Chưa xong") << "the other row is as it was";
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(claims(), 1u) << "no new list request";
        popup->onClose();
        test.advance(1.0);
    }
}

TEST_F(QuestLayerTest, AFailedClaimLiftsTheOverlayAndLeavesTheButtonForARetry)
{
    const struct {
        const char* why;
        // A refusal, a reply without a status, one that is not JSON and an empty one all have to
        // end in the same way.
        WebPeer::Reply reply;
    } cases[] = {
        {"refused", {200, R"({"status":0})"}},
        {"no verdict", {200, "{}"}},
        {"not JSON", {502, "<html>Bad gateway</html>"}},
        {"empty", {200, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        web->setReply("/v1/box/mission", c.reply);
        web->clearLog();
        posted.clear();
        QuestLayer* popup = open(R"({"data":[)" + mission(22, 1) + "]}");
        QuestOne* row = popup->rows[0];
        pressClaim(row);
        lift(row);
        settleWeb();
        EXPECT_EQ(posted, (std::vector<std::string>{"START_REQUEST", "END_REQUEST"})) << "no refresh for nothing won";
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0]->getMessage(), kTryAgain);
        EXPECT_EQ(boxes()[0]->getParent(), popup) << "above the rows, gone with the popup";
        EXPECT_EQ(row->statusLabel->getString(), "");
        EXPECT_TRUE(row->claimButton->isVisible());

        // The alert lies above the rows and has to be dismissed before the claim button can be
        // touched again.
        ASSERT_TRUE(test.tap(boxes()[0]->getOkButton()));
        test.frame();
        // The same popup and row are used again, so the retry also proves that a failed claim no
        // longer blocks the next one.
        web->setReply("/v1/box/mission", {200, R"({"status":1})"});
        pressClaim(row);
        lift(row);
        settleWeb();
        // The log was not cleared in between, so this is the failed claim plus the retry.
        EXPECT_EQ(claims(), 2u) << "the retry goes out";
        EXPECT_EQ(row->statusLabel->getString(), "Đã Nhận");
        popup->onClose();
        test.advance(1.0);
    }
}

TEST_F(QuestLayerTest, AClaimReplyAfterTheCloseIsDropped)
{
    QuestLayer* popup = open(R"({"data":[)" + mission(22, 1) + "]}");
    // The claim goes out first and its reply is held back until settleWeb(), so the popup is
    // closed while the request is under way.
    pressClaim(popup->rows[0]);
    lift(popup->rows[0]);
    test.press(popup->closeButton->getWorldCenter());
    EXPECT_FALSE(popup->isClosed()) << "nothing as the finger lands";
    test.release(popup->closeButton->getWorldCenter());
    // The popup counts as closed as soon as the finger lifts, though its view is only checked to
    // be gone after the second that passes below.
    EXPECT_TRUE(popup->isClosed());
    settleWeb();
    test.advance(1.0);
    // The request did reach the peer, so it is only the reply that has no effect: neither
    // END_REQUEST nor a refresh follows, and no alert opens.
    EXPECT_EQ(claims(), 1u);
    EXPECT_EQ(posted, std::vector<std::string>{"START_REQUEST"});
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(test.findAllOfType<QuestLayer>().empty());
}
