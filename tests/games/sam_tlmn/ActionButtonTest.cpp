/*
 * Runs one set of tests over the action buttons of two card games, Sâm and TLMN, which share three
 * turn buttons while Sâm has two more. The table sets a status, which decides the buttons shown,
 * and a completed press goes to the delegate. A recording delegate stands in for the table and
 * keeps the order of the calls. The tests cover visibility after changes of status, presses that
 * are broken off, a missing delegate and the layout.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "games/sam_tlmn/SAM_ActionButtonDelegate.h"
#include "games/sam_tlmn/TLMN_ActionButtonDelegate.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "tests/games/sam_tlmn/ShedWidgets.h"

using namespace shedtest;
using platform::testing::TestHost;

namespace {

using Titles = std::set<std::string>;

// Holds the three callbacks both delegates have, so it can derive from either one. The Sâm
// recorder adds its two to the same list, which keeps the order across the five.
template <class Delegate>
struct TurnRecorder : Delegate {
    std::vector<std::string> heard;
    void onSendDanh() override { heard.push_back("danh"); }
    void onSendBo() override { heard.push_back("bo"); }
    void onHa() override { heard.push_back("ha"); }
};

struct SamRecorder : TurnRecorder<SAM_ActionButtonDelegate> {
    void onSendBao() override { heard.push_back("bao"); }
    void onSendHuyBao() override { heard.push_back("huybao"); }
};

template <class Twin>
using Recorder = std::conditional_t<Twin::kSam, SamRecorder, TurnRecorder<TLMN_ActionButtonDelegate>>;

// Since the fixture is a template, the typed tests must reach its members through this.
template <class Twin>
struct ActionButtons : ::testing::Test {
    using Widget = typename Twin::ActionButton;
    TestHost host{{1280, 720}};  // a wide screen: 1137.8 x 640, so width and height never mix
    Widget* buttons = nullptr;
    Recorder<Twin> table;
    // The two images are registered before the widget is created, as its buttons use them. Their
    // heights differ, so a title of 0.6 times the height comes to 48 or 60.
    void SetUp() override
    {
        addImage("button_to_hide.png", 200, 80);
        addImage("button_choingay.png", 300, 100);
        buttons = Widget::create();
        host.runScreen(buttons);
        buttons->setActionDelegate(&table);
    }
    // Finds a button whether it is visible or not, and returns null if the game has no button with
    // that title.
    platform::PushButton* button(const std::string& title) const
    {
        for (platform::ViewElement* child : buttons->getChildren())
            if (auto* b = dynamic_cast<platform::PushButton*>(child); b && b->getTitleText() == title)
                return b;
        return nullptr;
    }
    Titles shown() const
    {
        Titles titles;
        for (platform::ViewElement* child : buttons->getChildren())
            if (auto* b = dynamic_cast<platform::PushButton*>(child); b && b->isVisible())
                titles.insert(b->getTitleText());
        return titles;
    }
};

using Twins = ::testing::Types<SamTwin, TlmnTwin>;
TYPED_TEST_SUITE(ActionButtons, Twins, TwinNames);

const Titles kNone;
const Titles kHa = {"Bỏ chọn"};
const Titles kTurn = {"Đánh bài", "Bỏ lượt", "Bỏ chọn"};
const Titles kBao = {"Báo sâm", "Bỏ báo", "Bỏ chọn"};

}  // namespace

TYPED_TEST(ActionButtons, StatusShowsItsButtonsAndHidesTheRest)
{
    // A newly created widget shows no buttons until a status is set.
    EXPECT_EQ(this->shown(), kNone);  // before the table says anything
    // In this order on one widget, so each status starts from the previous one's buttons.
    const struct { int status; Titles sam, tlmn; } cases[] = {
        {3, kTurn, kTurn}, {1, kHa, kHa},     {2, kBao, kNone}, {3, kTurn, kTurn}, {2, kBao, kNone},
        {0, kNone, kNone}, {3, kTurn, kTurn}, {4, kNone, kNone}, {3, kTurn, kTurn}, {-1, kNone, kNone},
        {1, kHa, kHa},     {99, kNone, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Status 2 is where the games differ: TLMN has to hide the turn buttons left from status 3
        // although it has none to show instead. The values 0, 4, -1 and 99 show nothing in both.
        this->buttons->setStatus(c.status);
        EXPECT_EQ(this->shown(), TypeParam::kSam ? c.sam : c.tlmn);
    }
}

TYPED_TEST(ActionButtons, EachCompletedPressReportsOnceAndNothingElseDoes)
{
    struct Press { const char* title; const char* op; int status; };
    std::vector<Press> presses = {{"Đánh bài", "danh", 3}, {"Bỏ lượt", "bo", 3}, {"Bỏ chọn", "ha", 1}};
    if (TypeParam::kSam) {
        presses.push_back({"Báo sâm", "bao", 2});
        presses.push_back({"Bỏ báo", "huybao", 2});
    }
    for (const Press& p : presses) {
        SCOPED_TRACE(p.title);
        this->table.heard.clear();
        // The status is the one that shows this button, because the test presses at a place on the
        // screen and not on the object.
        this->buttons->setStatus(p.status);
        platform::PushButton* b = this->button(p.title);
        ASSERT_NE(b, nullptr);
        const platform::Point2 at = b->getWorldCenter();

        // A cancelled press and one released elsewhere must both stay silent. The third press is
        // held while the list is checked, so its report can come only from the release.
        this->host.press(at);
        this->host.cancel(at);
        this->host.press(at);
        const platform::Point2 away{at.x + 400, 620};
        this->host.move(away);
        this->host.release(away);  // let go off the button
        this->host.press(at);      // only begun
        EXPECT_TRUE(this->table.heard.empty());
        this->host.release(at);

        this->host.tapAt(at);  // never disabled by its own press
        // One report is from the held press once released and one from the tap after it.
        EXPECT_EQ(this->table.heard, (std::vector<std::string>{p.op, p.op}));
        EXPECT_TRUE(b->isEnabled());
    }
}

TYPED_TEST(ActionButtons, PressWithoutListenerDoesNothing)
{
    this->buttons->setActionDelegate(nullptr);
    // Statuses 3 and 2 together show the five Sâm buttons. Hidden children are tapped too, and
    // without a delegate a press must simply end.
    for (const int status : {3, 2}) {
        this->buttons->setStatus(status);
        for (platform::ViewElement* child : this->buttons->getChildren())
            this->host.tap(child);
    }
    EXPECT_TRUE(this->table.heard.empty());
}

TYPED_TEST(ActionButtons, LayoutInFractionsOfTheScreen)
{
    const float w = 1280.0f * 640 / 720, h = 640;  // the visible size of this host
    // With h at 640 a row is 57.6 high and starts 5 above the edge, so the centres lie at 33.8,
    // 96.4 and 159.
    const float rowW = w * 3.3f / 20, rowH = h * 1.8f / 20, colX = w - 5 - rowW / 2, rowY = 5 + rowH / 2;
    const float pairW = w * 3.5f / 20, pairH = h * 2 / 20;
    struct Spot { const char* title; float x, y, width, height; };
    std::vector<Spot> spots = {  // a column in the bottom-right corner, one gap apart
        {"Bỏ chọn", colX, rowY, rowW, rowH},
        {"Bỏ lượt", colX, rowY + rowH + 5, rowW, rowH},
        {"Đánh bài", colX, rowY + 2 * (rowH + 5), rowW, rowH},
    };
    if (TypeParam::kSam) {
        spots.push_back({"Báo sâm", w / 2, h / 2, w * 5 / 20, h * 2.5f / 20});
        // The upper button is 80 high around 320 and ends at 280. This one is 64 high around 320 -
        // 40 - 32 - 5 = 243, so its top is at 275, one gap of 5 below.
        spots.push_back({"Bỏ báo", w / 2, h / 2 - h / 16 - h / 20 - 5, pairW, pairH});
    }
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.title);
        platform::PushButton* b = this->button(s.title);
        ASSERT_NE(b, nullptr);
        const platform::Rect2 box = b->getWorldBoundingBox();
        EXPECT_NEAR(box.midX(), s.x, 0.01);
        EXPECT_NEAR(box.midY(), s.y, 0.01);
        EXPECT_NEAR(box.size.width, s.width, 0.01);
        EXPECT_NEAR(box.size.height, s.height, 0.01);
        EXPECT_FLOAT_EQ(b->getTitleFontSize(), 0.6f * b->getNormalTextureSize().height);
    }
    EXPECT_NEAR(this->button("Bỏ chọn")->getWorldBoundingBox().minY(), 5, 0.01);
    if (TypeParam::kSam) {  // the pair stacks with one gap between them
        EXPECT_NEAR(this->button("Báo sâm")->getWorldBoundingBox().minY() -
                        this->button("Bỏ báo")->getWorldBoundingBox().maxY(), 5, 0.01);
    }
}
