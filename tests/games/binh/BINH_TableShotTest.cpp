// The Mậu binh table drawn headless at the two moments a player looks at it longest: the
// own rows being arranged, and the rows of four hands compared at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/host/ScreenHost.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/ScreenShot.h"
#include "platform/view/TextLabel.h"
#include "tests/games/binh/BinhTable.h"

using namespace binh_test;

namespace {

// Hands of the other three seats, none sharing a card with plainHand().
const std::vector<int32_t> kLanHand = {4, 10, 25, 20, 21, 33, 38, 42, 0, 8, 16, 28, 44};
// The four hands are pairwise disjoint, 13 ids each, so together they account for 52 different
// cards when the results are laid out.
const std::vector<int32_t> kBaoHand = {1, 5, 6, 11, 12, 13, 15, 17, 18, 22, 23, 26, 27};
const std::vector<int32_t> kMaiHand = {29, 30, 32, 34, 35, 37, 39, 41, 43, 46, 48, 49, 50};

// The frame size is a constructor argument, so a subclass can run the same checks on a screen of
// another shape.
class BinhShotTest : public BinhTableTest {
public:
    explicit BinhShotTest(platform::Extent2 frame = {960, 640}) : BinhTableTest(frame) {}
    void SetUp() override
    {
        platform::RenderServices::install();  // before the table asks for its pictures
        BinhTableTest::SetUp();
        // The base SetUp has to run first, because the offscreen renderer is built from the view
        // of the host it prepares.
        renderer = platform::TreeRenderer::offscreen(*test.host().view());
        // A fatal failure leaves SetUp here, so a null renderer is not handed to the host as if it
        // were a working one.
        ASSERT_TRUE(renderer);
        test.host().setRenderer(renderer);
        dir = platform::testing::shotFolder("binh");
    }
    // The steps undo SetUp roughly backwards: the renderer leaves the host before the render
    // services go, and the table itself is torn down last.
    void TearDown() override
    {
        // The capture object is reached through instance() and outlives this fixture, so it is
        // reset while the renderer is still attached.
        platform::ScreenCapture::instance().reset();
        // The host drops its reference here, while the fixture's own shared pointer keeps the
        // renderer alive until the fixture is destroyed.
        test.host().setRenderer(nullptr);
        platform::RenderServices::uninstall();
        if (!platform::testing::keepShots())
            std::filesystem::remove_all(dir);
        BinhTableTest::TearDown();
    }
    // Hands back the number from captureScreen. The tests want it above 8 as the sign that
    // something was really drawn.
    size_t shoot(const char* name) { return platform::testing::captureScreen(test, (dir / name).string()); }

    // Four players, the own one hosting seat 0, and the own hand dealt.
    void fourSeatsDealt()
    {
        // The balances run from 4500 to 1250000 and one name is long and accented, so the seats
        // carry labels of clearly different widths.
        seatAndDeal(plainHand(), {{kOwn, 0, "Hồng", 1250000, 1},
                                  {kLan, 1, "Lan", 98000, 3},
                                  {kBao, 2, "Nguyễn Văn Bảo", 4500, 0},
                                  {kMai, 3, "Mai", 310000, 5}});
    }

    // The own rows being arranged: the buttons hold their titles on the table, and each row's label
    // covers neither a card nor a button.
    void arrange(const char* picture)
    {
        // A failed ASSERT inside a helper returns from the helper alone. The tests that use
        // arrange call nothing after it, so nothing runs on from a broken table.
        fourSeatsDealt();
        // An empty hand would let the card loop below pass without comparing anything, so the
        // count is pinned first.
        ASSERT_EQ(scene()->ownHand().size(), 13u);
        ASSERT_TRUE(scene()->canArrange());
        // The limits come from the visible size and not from the frame, because the two differ on
        // the wide screen: a 1280 wide frame shows 1137.8 units.
        const platform::Extent2 visible = platform::ScreenHost::instance().getVisibleSize();
        for (const char* name : {"done", "swap", "sort"}) {
            SCOPED_TRACE(name);
            platform::PushButton* button = scene()->button(name);
            // Boxes are taken in world coordinates, since the elements compared here hang under
            // different parents.
            const platform::Rect2 title = button->getTitleLabel()->getWorldBoundingBox();
            EXPECT_LE(title.size.width, button->getWorldBoundingBox().size.width) << "the title fits its button";
            EXPECT_LE(title.origin.x + title.size.width, visible.width) << "and stays on the table";
        }
        int labels = 0;
        for (const char* name : {"bfTypeHand1", "bfTypeHand2", "bfTypeHand3"}) {
            SCOPED_TRACE(name);
            platform::ViewElement* label = scene()->cardLayer()->getChildByName(name);
            // A missing label is skipped here so the other rows still get checked. The count after
            // the loop turns it into a failure.
            if (!label)
                continue;
            ++labels;
            const platform::Rect2 box = label->getWorldBoundingBox();
            EXPECT_GE(box.origin.x, 0);
            EXPECT_LE(box.origin.x + box.size.width, visible.width);
            for (BINH_Card* card : scene()->ownHand())
                EXPECT_FALSE(card->getWorldBoundingBox().intersects(box)) << "card " << card->id;
            for (const char* button : {"done", "swap", "sort", "declare"}) {
                const platform::PushButton* b = scene()->button(button);
                ASSERT_NE(b, nullptr) << button;
                // A hidden button still has a box, so overlap counts only for buttons the player
                // can see.
                if (b->isVisibleInTree()) {
                    EXPECT_FALSE(b->getWorldBoundingBox().intersects(box)) << button;
                }
            }
            for (BINH_UserLayout* seat : scene()->seats())
                for (const char* element : {"frame", "infoButton", "ownerMark"}) {
                    // A seat need not have each of these parts. The owner mark, for one, is absent
                    // on a guest's seat, so null is accepted.
                    const platform::ViewElement* e = seat->getChildByName(element);
                    if (e && e->isVisibleInTree()) {
                        EXPECT_FALSE(e->getWorldBoundingBox().intersects(box)) << seat->getName() << " " << element;
                    }
                }
        }
        EXPECT_EQ(labels, 3) << "the plain hand names every row";
        EXPECT_GT(shoot(picture), 8u) << "a real picture, not a blank frame";
    }

    // Shared with the host, which receives the same pointer in SetUp.
    std::shared_ptr<platform::TreeRenderer> renderer;
    std::filesystem::path dir;
};

class BinhWideShotTest : public BinhShotTest {
public:
    // The height is scaled to 640, and the width follows as 1280 * 640 / 720.
    BinhWideShotTest() : BinhShotTest({1280, 720}) {}  // 1137.8 x 640
};

}  // namespace

TEST_F(BinhShotTest, WhileArranging) { arrange("binh-arrangement.png"); }

TEST_F(BinhWideShotTest, WhileArranging) { arrange("binh-arrangement-wide.png"); }

TEST_F(BinhShotTest, WhileTheResultsShow)
{
    fourSeatsDealt();
    // The own gain of 3000 balances three losses of 1000, and the texts agree with it: three rows
    // won, one from each rival.
    deliver("133", end133({{kOwn, 3000, "Thắng 3 chi"}, {kLan, -1000, "Thua 1 chi"}, {kBao, -1000, "Thua 1 chi"},
                           {kMai, -1000, "Thua 1 chi"}}));
    // Each entry pairs 11 with one rival and gives a 1 in a different place of soChi, so each of
    // the three rows has exactly one winning comparison and the sum matches the three rows
    // announced above.
    const std::string compares = R"([{"idx1":11,"idx2":12,"soChi":"0, 0, 1"},{"idx1":11,"idx2":13,"soChi":"0, 1, 0"},)"
                                 R"({"idx1":11,"idx2":14,"soChi":"1, 0, 0"}])";
    // Kind 2 is the kind whose rows are compared, so all four hands are laid out and the compares
    // text applies to them.
    deliver("134", end134({{kOwn, ints(plainHand()), 2}, {kLan, ints(kLanHand), 2}, {kBao, ints(kBaoHand), 2},
                           {kMai, ints(kMaiHand), 2}},
                          compares));
    test.advance(12);  // the back rows have opened and their words have faded in
    // By now the cards on the table belong to the result display, so the own hand is empty
    // although the card layer is full.
    EXPECT_TRUE(scene()->ownHand().empty());
    // A lower bound, because the layer also holds elements that are no cards, such as the row
    // words looked up below.
    EXPECT_GE(scene()->cardLayer()->getChildrenCount(), 52u) << "four hands of 13";
    for (platform::ViewElement* e : scene()->cardLayer()->getChildren())
        if (auto* card = dynamic_cast<BINH_Card*>(e)) {
            // A card caught in the middle of its turn would have unequal scales, and the picture
            // would show it squeezed.
            EXPECT_FLOAT_EQ(card->getScaleX(), card->getScaleY()) << "card " << card->id << " is pictured turning";
        }
    ASSERT_NE(scene()->cardLayer()->getChildByName("chiResult3"), nullptr);
    // A threshold and not the full opacity, so the check does not depend on the exact end of the
    // fade.
    EXPECT_GT(scene()->cardLayer()->getChildByName("chiResult3")->getOpacity(), 150) << "the back rows' words show";
    // No result card covers a seat's frame, chips or info button.
    for (BINH_UserLayout* seat : scene()->seats())
        for (const char* element : {"frame", "chips", "infoButton"}) {
            const platform::Rect2 box = seat->getChildByName(element)->getWorldBoundingBox();
            for (platform::ViewElement* e : scene()->cardLayer()->getChildren()) {
                // The layer mixes cards with words, so anything that is not a card is left out of
                // the overlap check.
                auto* card = dynamic_cast<BINH_Card*>(e);
                if (!card)
                    continue;
                EXPECT_FALSE(card->getWorldBoundingBox().intersects(box))
                    << seat->getName() << " " << element << ", card " << card->id;
            }
        }
    EXPECT_GT(shoot("binh-results.png"), 8u);
}

TEST_F(BinhShotTest, WhileWaitingForTheOwnCards)
{
    // The table state is delivered directly and not through seatAndDeal, so the seats are filled
    // while the own cards stay unknown.
    deliver("100", table100({{kOwn, 0, "Hồng", 1250000, 1},
                             {kLan, 1, "Lan", 98000, 3},
                             {kBao, 2, "Nguyễn Văn Bảo", 4500, 0},
                             {kMai, 3, "Mai", 310000, 5}},
                            startedBy(kOwn)));
    deliverEmpty("122");  // thirteen cards the player cannot see
    test.advance(2.5);
    platform::ViewElement* status = test.findByText("Đang chờ bài từ máy chủ…");
    ASSERT_NE(status, nullptr);
    // A label that exists but is hidden would pass the overlap checks below while the player sees
    // no message.
    ASSERT_TRUE(status->isVisibleInTree());
    // The word stands clear of the face-down hand and of every seat.
    const platform::Rect2 word = status->getWorldBoundingBox();
    // Face-down cards cannot be told apart by their faces, so a failure names the slot by its z
    // order.
    for (BINH_Card* card : scene()->ownHand())
        EXPECT_FALSE(card->getWorldBoundingBox().intersects(word)) << "card slot " << card->getZOrder();
    for (BINH_UserLayout* seat : scene()->seats())
        for (const char* element : {"frame", "name", "chips", "infoButton"})
            EXPECT_FALSE(seat->getChildByName(element)->getWorldBoundingBox().intersects(word))
                << seat->getName() << " " << element;
    EXPECT_GT(shoot("binh-waiting.png"), 8u);
}
