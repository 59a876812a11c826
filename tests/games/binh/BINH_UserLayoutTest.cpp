/*
 * Checks a single player's seat: where it stands, what it shows, whether its parts overlap and
 * what its buttons send. The seat helper fills player data, initialises a layout from it and adds
 * it to the running screen; the tests then look up children by name or tap the buttons.
 * GVariables::m_iCurrentZone affects what a seat shows, so it is set before the seat is built.
 * Tests that build seats in a loop detach each one before making the next.
 */
#include <gtest/gtest.h>

#include "core/ResourceManager.h"
#include "core/Singleton.h"
#include "games/binh/BINH_PlayerData.h"
#include "games/binh/BINH_UserLayout.h"
#include "platform/host/Screen.h"
#include "platform/media/SkeletonAnimation.h"
#include "platform/media/SkeletonPlayer.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "tests/games/binh/BinhNotices.h"

using namespace binh_test;

class BinhSeatTest : public BinhProtocolTest {
public:
    // Builds one seat per call. Everything a test does not pass is fixed, so a text or an id that
    // appears later can be traced to its field.
    BINH_UserLayout* seat(const std::string& name, int position, bool owner, int16_t vip = 0, double money = 1000)
    {
        BINH_PlayerData* p = BINH_PlayerData::create();
        p->name = name;
        p->position = position;
        p->isOwner = owner;
        p->vipTier = vip;
        p->money = money;
        // Differs from the default money of 1000, so the chips text reveals which of the two
        // balances was used.
        p->tourMoney = 750;
        // The two ids differ on purpose: the request test can then tell that 42 was sent and not
        // 9042.
        p->sfsId = 42;
        p->accountId = 9042;
        BINH_UserLayout* s = BINH_UserLayout::create();
        s->initLayout(*p, true);
        // The screen holds the seat from here on, and the raw pointer is used by the tests until
        // removeFromParent.
        screen->addChild(s);
        return s;
    }
    // Runs while the fixture is constructed. The host it uses is a base class member and therefore
    // already exists.
    platform::Screen* screen = test.runScreen();
};

TEST_F(BinhSeatTest, PlacesOnA960By640Screen)
{
    // The numbers hold for this screen size alone. The card places are plain shares of it: 768,
    // 320 is 0.8 of the width and 0.5 of the height.
    const platform::Point2 frames[4] = {{55.2f, 73.6f}, {912, 352}, {492, 586}, {55.2f, 352}};
    const platform::Point2 states[4] = {{480, 48}, {768, 320}, {624, 512}, {192, 320}};
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        // A tolerance is needed because values such as 55.2 have no exact binary form.
        EXPECT_NEAR(BINH_UserLayout::getPositionWithPos(p).x, frames[p].x, 0.01);
        EXPECT_NEAR(BINH_UserLayout::getPositionWithPos(p).y, frames[p].y, 0.01);
        EXPECT_NEAR(BINH_UserLayout::getPositionCardWithPos(p).x, states[p].x, 0.01);
        EXPECT_NEAR(BINH_UserLayout::getPositionCardWithPos(p).y, states[p].y, 0.01);
    }
    // Positions run from 0 to 3; one past the end yields the origin.
    EXPECT_EQ(BINH_UserLayout::getPositionCardWithPos(4), (platform::Point2{0, 0}));
}

TEST_F(BinhSeatTest, ShowsNameChipsBadgeAndButtonsByRole)
{
    // Names are measured in bytes: 13 fit, and a longer one is cut to at most 10 bytes plus two
    // dots. In "Nguyễn T.." the kept part has 8 characters but 10 bytes, because ễ takes three.
    // Tiers 0 and 6 lie just outside the badge range. In zone 3 even the owner gets neither mark
    // nor kick button, and the chips come from tourMoney.
    const struct {
        const char* why;
        int zone;
        bool owner;
        int16_t vip;
        std::string name;
        const char* shownName;
        const char* chips;
        bool mark, kick;
        const char* badge;
    } cases[] = {
        {"owner, 13 bytes", 1, true, 1, "Abcdefghijklm", "Abcdefghijklm", "1.000", true, false, "vipkimcuong.png"},
        {"guest, 14 bytes", 1, false, 2, "Abcdefghijklmn", "Abcdefghij..", "1.000", false, true, "vipkimcuong.png"},
        {"multi-byte name cut whole", 1, false, 3, "Nguyễn Thị Hồng", "Nguyễn T..", "1.000", false, true, "vipvang.png"},
        {"tier 0", 1, false, 0, "Lan", "Lan", "1.000", false, true, nullptr},
        {"tier 6", 1, false, 6, "Lan", "Lan", "1.000", false, true, nullptr},
        {"tournament owner", 3, true, 5, "Lan", "Lan", "750", false, false, "vipdong.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Has to precede seat(), since the layout decides on balance, mark and kick button while
        // it is initialised.
        GVariables::m_iCurrentZone = c.zone;
        BINH_UserLayout* s = seat(c.name, 1, c.owner, c.vip);
        EXPECT_EQ(static_cast<platform::TextLabel*>(s->getChildByName("name"))->getString(), c.shownName);
        EXPECT_EQ(static_cast<platform::TextLabel*>(s->getChildByName("chips"))->getString(), c.chips);
        EXPECT_EQ(s->getChildByName("ownerMark") != nullptr, c.mark);
        EXPECT_EQ(s->kickButton->isVisible(), c.kick);
        // The cast passes a missing badge through as null, and the next line compares that as an
        // empty name.
        auto* vip = dynamic_cast<platform::Picture*>(s->getChildByName("vip"));
        EXPECT_EQ(vip ? vip->getImageName() : std::string(), c.badge ? c.badge : "");
        s->removeFromParent();
    }
    GVariables::m_iCurrentZone = 1;
    // The balance is 50331651, which a float cannot hold: it would round to 50331652 and the last
    // digit shown would be wrong.
    BINH_UserLayout* rich = seat("Lan", 2, false, 0, 16777217.0 * 3);
    EXPECT_EQ(static_cast<platform::TextLabel*>(rich->getChildByName("chips"))->getString(), "50.331.651");
}

// The seat's parts stand clear of each other with the table's own art: the avatar between the
// name and the balance, the info button below the owner mark and the kick button.
TEST_F(BinhSeatTest, PartsStandClearOfEachOther)
{
    GVariables::m_iCurrentZone = 1;
    for (bool owner : {false, true}) {
        SCOPED_TRACE(owner ? "owner" : "guest");
        BINH_UserLayout* s = seat("Nguyễn Văn Bảo", 0, owner);
        auto* frame = s->getChildByName("frame");
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->getChildrenCount(), 1u);
        // The avatar sits two levels down: the frame has one child, and that child's first child
        // is the picture.
        const platform::Rect2 avatar = frame->getChildren()[0]->getChildren()[0]->getWorldBoundingBox();
        EXPECT_NEAR(avatar.size.width, avatar.size.height, 0.01) << "the square placeholder stays square";
        for (const char* text : {"name", "chips"})
            EXPECT_FALSE(s->getChildByName(text)->getWorldBoundingBox().intersects(avatar)) << text;
        const platform::Rect2 info = s->infoButton->getWorldBoundingBox();
        // Also checked for the owner, whose kick button is hidden but still has a box.
        EXPECT_FALSE(s->kickButton->getWorldBoundingBox().intersects(info)) << "kick";
        if (owner) {
            EXPECT_FALSE(s->getChildByName("ownerMark")->getWorldBoundingBox().intersects(info)) << "mark";
        }
        // The arrange-time ring goes round the avatar and crosses neither text.
        s->showProgressTime(30);
        // The ring exists as a child only after showProgressTime, so it cannot be measured
        // earlier.
        const platform::Rect2 ring = s->getChildByName("progressTime")->getWorldBoundingBox();
        EXPECT_TRUE(ring.contains(avatar.center()));
        EXPECT_GE(ring.size.height, avatar.size.height);
        for (const char* text : {"name", "chips"})
            EXPECT_FALSE(s->getChildByName(text)->getWorldBoundingBox().intersects(ring)) << text << " and the ring";
        s->removeFromParent();
    }
    // Tier 3 is chosen because it has a badge; with tier 0 there would be no "vip" child to
    // measure.
    for (int position = 0; position < 4; ++position) {
        SCOPED_TRACE(position);
        BINH_UserLayout* s = seat("Lan", position, false, 3);
        for (const char* part : {"frame", "vip"}) {
            const platform::Rect2 box = s->getChildByName(part)->getWorldBoundingBox();
            EXPECT_GE(box.minX(), 0) << part;
            EXPECT_LE(box.maxX(), 960) << part << " stays on the screen";
        }
        s->removeFromParent();
    }
}

TEST_F(BinhSeatTest, SortStatePlaysTheCachedSkeletonWithoutLoadingIt)
{
    // The cache must be filled before the seat asks for its animation, otherwise there would be
    // nothing to reuse.
    Singleton<ResourceManager>::getInstance()->cacheSpine();
    platform::SkeletonData* cached = ResourceManager::m_aSkeletonRendererCache[0].get();
    ASSERT_NE(cached, nullptr);
    platform::SkeletonPlayer::instance().clear();  // any load from here on shows up in the player's cache
    BINH_UserLayout* s = seat("Lan", 2, false);
    // The sequence goes to done and back again, so both directions of the change are covered.
    for (bool done : {false, true, false}) {
        SCOPED_TRACE(done);
        s->setSortState(done, 2);
        auto* deck = dynamic_cast<platform::SkeletonAnimation*>(s->statePanel->getChildByName("sortState"));
        ASSERT_NE(deck, nullptr);
        // Comparing addresses proves that the cached data itself is played and not an equal copy
        // loaded anew.
        EXPECT_EQ(deck->data(), cached);
        EXPECT_EQ(deck->currentAnimation(0), done ? "deck0" : "deck1");
    }
    EXPECT_EQ(platform::SkeletonPlayer::instance().cachedCount(), 0u) << "no skeleton files read per state change";
}

TEST_F(BinhSeatTest, SortStateReplacesAndButtonsSend)
{
    BINH_UserLayout* s = seat("Lan", 2, false);
    s->setSortState(false, 2);
    // The repeated call must replace what the first one added. If it piled up, the panel would
    // hold more than the two children expected next.
    s->setSortState(false, 2);
    EXPECT_EQ(s->statePanel->getChildrenCount(), 2u) << "one animation and its badge";
    EXPECT_FALSE(s->statePanel->getChildByName("sortDone")->isVisible());
    s->setSortState(true, 2);
    EXPECT_TRUE(s->statePanel->getChildByName("sortDone")->isVisible());

    s->kickButton->setVisible(false);  // placeholder pictures overlap the two buttons
    ASSERT_TRUE(test.tap(s->infoButton));
    s->kickButton->setVisible(true);
    // The info button stays disabled after its tap, so a second tap at once would not send the
    // request again.
    EXPECT_FALSE(s->infoButton->isEnabled());
    ASSERT_TRUE(test.tap(s->kickButton));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].command, "info_player");
    EXPECT_EQ(sent[1].command, "106");
    // Both requests carry the same payload start: the seat's sfsId as the first integer.
    for (const auto& r : sent) {
        platform::PayloadBuffer b(r.params->getBuffer(platform::ParamObject::kData)->bytes());
        EXPECT_EQ(b.readInt(), 42);
    }
}
