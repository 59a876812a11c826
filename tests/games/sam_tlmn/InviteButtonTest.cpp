/*
 * Checks the invite buttons on the other players' seats: where they lie, when a touch counts, and
 * when they are hidden. The fixture places the widget on a sheet and counts the requests that
 * reach its delegate. Since visibility also depends on the global zone, each test starts in zone 0
 * and the old value is put back afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GVariables.h"
#include "platform/testing/TestHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "tests/games/sam_tlmn/ShedWidgets.h"

using namespace shedtest;
using platform::testing::TestHost;

namespace {

template <class Twin>
struct CountingTable : Twin::InviteButton::Delegate {
    // Only grows, so tests that tap repeatedly compare it before and after.
    int asked = 0;
    void onSendGetListWaiting() override { ++asked; }
};

template <class Twin>
struct InviteButtons : ::testing::Test {
    using Widget = typename Twin::InviteButton;
    TestHost host{{1280, 720}};  // 1137.8 x 640
    platform::Sheet* table = nullptr;
    CountingTable<Twin> listener;
    int savedZone = 0;
    void SetUp() override
    {
        savedZone = GVariables::m_iCurrentZone;
        GVariables::m_iCurrentZone = 0;
        addImage("moi_choi.png", 80, 50);
        table = platform::Sheet::create();
        host.runScreen(table);
    }
    // The zone is a global that outlives the fixture. GoogleTest runs this even after a fatal
    // assertion in the test body, so a failed test cannot leave zone 3 behind for the next one.
    void TearDown() override { GVariables::m_iCurrentZone = savedZone; }
    Widget* placed()
    {
        Widget* invites = Widget::create();
        invites->setDelegate(&listener);
        table->addChild(invites, 1);  // under the seats
        return invites;
    }
    // Keeps the order of the children, which the layout test matches against its list of seats,
    // and passes over children that are not buttons.
    static std::vector<platform::PushButton*> buttonsOf(Widget* invites)
    {
        std::vector<platform::PushButton*> out;
        for (platform::ViewElement* child : invites->getChildren())
            if (auto* b = dynamic_cast<platform::PushButton*>(child))
                out.push_back(b);
        return out;
    }
    int tapEvery(Widget* invites)  // taps at each button's place, seen or not; returns the reports
    {
        const int before = listener.asked;
        for (platform::PushButton* b : buttonsOf(invites))
            host.tapAt(b->getWorldCenter());
        return listener.asked - before;
    }
};

using Twins = ::testing::Types<SamTwin, TlmnTwin>;
TYPED_TEST_SUITE(InviteButtons, Twins, TwinNames);

}  // namespace

TYPED_TEST(InviteButtons, OneButtonATenthOfTheScreenWideOnEachOtherSeat)
{
    using Spots = std::vector<platform::Point2>;
    // Centres in twentieths of the screen. With a width of 1137.8 and a height of 640, {18.5,
    // 14.5} lies at about 1052.4, 464. One twin has four other seats, the other three.
    const Spots expected = TypeParam::kSam ? Spots{{1.3f, 14.5f}, {18.5f, 14.5f}, {1.3f, 8.5f}, {18.5f, 8.5f}}
                                           : Spots{{10, 17}, {18.5f, 13}, {1.3f, 13}};
    auto* invites = this->placed();
    const auto buttons = this->buttonsOf(invites);
    // Fatal on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(buttons.size(), expected.size());
    const float w = 1280.0f * 640 / 720, h = 640;
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        const platform::Rect2 box = buttons[i]->getWorldBoundingBox();
        EXPECT_NEAR(box.midX(), expected[i].x * w / 20, 0.01);
        EXPECT_NEAR(box.midY(), expected[i].y * h / 20, 0.01);
        EXPECT_NEAR(box.size.width, w / 10, 0.01);
        // The image is 80 x 50, so a width of 113.8 gives a height of about 71.1.
        EXPECT_NEAR(box.size.height, w / 10 * 50 / 80, 0.01);  // uniform
        EXPECT_EQ(buttons[i]->getNormalTexture()->getName(), "moi_choi.png");
    }
}

TYPED_TEST(InviteButtons, EveryCompletedPressAsksOnceAndNothingElseDoes)
{
    auto* invites = this->placed();
    for (platform::PushButton* b : this->buttonsOf(invites)) {
        const platform::Point2 at = b->getWorldCenter();
        this->host.press(at);
        this->host.cancel(at);
        this->host.press(at);  // only begun, then let go off the button
        // The button reaches only about 36 below its centre, so 200 lower is well off it. With
        // four seats, a release from an upper button even lands on the one beneath, at 264 against
        // a centre of 272, and that must not count either.
        this->host.release({at.x, at.y - 200});
    }
    EXPECT_EQ(this->listener.asked, 0);
    EXPECT_EQ(this->tapEvery(invites), static_cast<int>(this->buttonsOf(invites).size()));
    // The second round shows that a button still works after it has been used.
    EXPECT_EQ(this->tapEvery(invites), static_cast<int>(this->buttonsOf(invites).size()));
}

TYPED_TEST(InviteButtons, AnOccupiedSeatCoversItsButton)
{
    auto* invites = this->placed();
    platform::PushButton* covered = this->buttonsOf(invites).front();
    // A stand-in seat: a touchable panel over the button, one z above it.
    auto* seat = platform::FramePanel::create({150, 150});
    // Needed for the panel to catch the tap; it is also larger than the button, so it covers it
    // completely.
    seat->setTouchEnabled(true);
    seat->setAnchorPoint({0.5f, 0.5f});
    seat->setPosition(covered->getWorldCenter());
    this->table->addChild(seat, 2);

    this->host.tapAt(covered->getWorldCenter());
    EXPECT_EQ(this->listener.asked, 0);
    seat->removeFromParent();  // the player left: the button shows again, untouched
    this->host.tapAt(covered->getWorldCenter());
    EXPECT_EQ(this->listener.asked, 1);
}

TYPED_TEST(InviteButtons, HiddenWhileAGameRunsAndAlwaysInTheTournamentZone)
{
    auto* invites = this->placed();
    const int all = static_cast<int>(this->buttonsOf(invites).size());
    const struct { const char* why; bool running; bool visible; } steps[] = {
        {"deal", true, false},
        {"reset", false, true},
        {"joined a game in progress", true, false},
        {"reset again", false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.why);
        invites->setGameRunning(s.running);
        EXPECT_EQ(invites->isVisible(), s.visible);
        // A hidden button must ignore a tap at its place, not merely be out of sight.
        EXPECT_EQ(this->tapEvery(invites), s.visible ? all : 0);
    }

    // Set before the next widget is created, so that it starts out hidden without any call to
    // setGameRunning().
    GVariables::m_iCurrentZone = 3;
    auto* tour = this->placed();
    // The first widget is still visible after the last reset, and its buttons share these places.
    // Left on the table, it would answer the taps meant for the new one.
    invites->removeFromParent();
    EXPECT_FALSE(tour->isVisible());
    tour->setGameRunning(false);  // a reset in the tournament zone
    EXPECT_FALSE(tour->isVisible());
    // Even a direct request to show the widget must have no effect in this zone.
    tour->setVisible(true);
    EXPECT_FALSE(tour->isVisible());
    EXPECT_EQ(this->tapEvery(tour), 0);
}
