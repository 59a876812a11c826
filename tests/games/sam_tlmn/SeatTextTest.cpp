/*
 * Checks the text and result pictures at a seat and the combination banner, running every case for
 * both Sâm and Tiến lên. A test gets a widget from the fixture, drives it through show and
 * setAlign, and moves time on through the host; it then reads the widget's children, because a
 * picture or text on show is a child of its holder. The order of calls matters, since children are
 * read by index in the order they were shown. Where the two games differ, the expected value is
 * picked by kSam.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TestHost.h"
#include "platform/view/BitmapText.h"
#include "platform/view/Picture.h"
#include "platform/view/Sheet.h"
#include "tests/games/sam_tlmn/ShedWidgets.h"

using namespace shedtest;
using platform::testing::TestHost;

namespace {

// Each test gets its own host and root sheet. The two makers hang a new widget on that sheet, so
// the host's clock drives it; loops that make a seat per case remove it again at the end of the
// case.
template <class Twin>
struct SeatTexts : ::testing::Test {
    using TextPlayer = typename Twin::TextPlayer;
    using TextBoard = typename Twin::TextBoard;
    // Seconds from showing a money text to its removal: a 0.5 s fade in, a hold of 2 s in Sâm or 3
    // s in Tiến lên, then a last 0.5 s.
    static constexpr double kMoneyLife = Twin::kSam ? 3.0 : 4.0;
    TestHost host;
    platform::Sheet* table = nullptr;
    void SetUp() override
    {
        table = platform::Sheet::create();
        host.runScreen(table);
    }
    TextPlayer* seatText()
    {
        TextPlayer* text = TextPlayer::create();
        text->setPosition(100, 100);
        table->addChild(text);
        return text;
    }
    TextBoard* board()
    {
        TextBoard* banner = TextBoard::create();
        banner->setPosition(480, 320);
        table->addChild(banner);
        return banner;
    }
    // The list keeps child order. Children of other types are left out, so an empty list alone
    // does not prove an empty holder; tests that need that check getChildrenCount.
    static std::vector<std::string> shown(platform::ViewElement* holder)  // pictures by file, texts by font
    {
        std::vector<std::string> out;
        for (platform::ViewElement* child : holder->getChildren()) {
            if (auto* text = dynamic_cast<platform::BitmapText*>(child))
                out.push_back(text->getFontFile() + " " + text->getString());
            else if (auto* picture = dynamic_cast<platform::Picture*>(child))
                out.push_back(picture->getImageName());
        }
        return out;
    }
};

using Twins = ::testing::Types<SamTwin, TlmnTwin>;
TYPED_TEST_SUITE(SeatTexts, Twins, TwinNames);

using Shown = std::vector<std::string>;
constexpr const char* kWin = "BINH_Resource/WinmoneyFont.fnt";
constexpr const char* kLose = "BINH_Resource/LosemoneyFont.fnt";

}  // namespace

// ---- seat text

TYPED_TEST(SeatTexts, MoneyFontIsTheWinningOneWheneverThereIsAPlus)
{
    // The plus counts anywhere in the text, as "1+" shows, and a zero without one takes the losing
    // font. The empty string still makes a text child, listed as the font name followed by a
    // space.
    const struct { const char* text; const char* font; } cases[] = {
        {"+0", kWin}, {"+1.000", kWin}, {"1+", kWin}, {"0", kLose}, {"-100", kLose}, {"", kLose},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* seat = this->seatText();
        // Code 1 is the one that shows the money string; the picture codes below are given a
        // string too and do not show it.
        showCode(seat, 1, false, false, 0, 0, c.text);
        EXPECT_EQ(this->shown(seat), Shown{std::string(c.font) + " " + c.text});
        seat->removeFromParent();
    }
}

TYPED_TEST(SeatTexts, MoneyFadesInRisesAndTakesThePicturesWithIt)
{
    const double hold = TypeParam::kSam ? 2.0 : 3.0;
    auto* seat = this->seatText();
    // The picture goes in first, so the money is child 1 below and the picture is there to be
    // removed along with it.
    showCode(seat, 52, false, false, 0, 0);
    showCode(seat, 1, false, false, 0, 0, "+500");
    ASSERT_EQ(seat->getChildrenCount(), 2u);
    platform::ViewElement* money = seat->getChildren()[1];
    EXPECT_EQ(money->getOpacity(), 0);
    const float start = money->getPosition().y;

    this->host.advance(0.5);
    EXPECT_EQ(money->getOpacity(), 255);
    this->host.advance(hold);
    EXPECT_EQ(money->getOpacity(), 255);
    // Stops one frame short of the end: in Sâm 0.5 + 2 + 0.5 = 3 s less a frame, so both children
    // must still be there and the next frame must remove them.
    this->host.advance(this->kMoneyLife - 0.5 - hold - TestHost::kFrame);
    EXPECT_EQ(seat->getChildrenCount(), 2u);
    // The rise runs at 60 units per 5 s, that is 12 a second, so its height depends on how long
    // the text lives.
    EXPECT_NEAR(money->getPosition().y, start + 60 * (this->kMoneyLife - TestHost::kFrame) / 5, 0.01);  // 36 or 48 up at the end
    this->host.frame();
    EXPECT_EQ(seat->getChildrenCount(), 0u);  // the result picture went with the text
}

// The result picture comes after the money text, at the same spot: from its first frame the
// money lies clear above every picture a seat may show, in each alignment the seats use.
TYPED_TEST(SeatTexts, MoneyStartsClearAboveEveryResultPicture)
{
    const struct { int vertical, horizontal; } aligns[] = {{5, 5}, {5, 4}, {5, 6}, {2, 4}};
    for (const auto& a : aligns)
        for (int code : {52, 55, 56, 99})
            for (bool first : {false, true}) {
                SCOPED_TRACE("align " + std::to_string(a.vertical) + std::to_string(a.horizontal) + ", code " +
                             std::to_string(code) + (first ? ", flags" : ""));
                auto* seat = this->seatText();
                seat->setAlign(a.vertical, a.horizontal);
                // Here the money is shown before the picture, which makes it child 0 and the
                // picture child 1.
                showCode(seat, 1, false, false, 0, 0, "+13.000");
                // The second flag stays true, so with first also true code 52 picks
                // txt_success_3.png in Tiến lên.
                showCode(seat, code, first, true, 0, 0);
                ASSERT_EQ(seat->getChildrenCount(), 2u);
                const platform::Rect2 money = seat->getChildren()[0]->getWorldBoundingBox();
                const platform::Rect2 picture = seat->getChildren()[1]->getWorldBoundingBox();
                // An empty money box could pass the next check without anything being drawn, so
                // its height is tested first.
                EXPECT_GT(money.size.height, 0);
                EXPECT_GE(money.minY(), picture.maxY()) << "the picture covers the money";
                seat->removeFromParent();
            }
}

TYPED_TEST(SeatTexts, ClearedMoneyNeverClearsWhatCameAfter)
{
    auto* seat = this->seatText();
    showCode(seat, 1, false, false, 0, 0, "-200");
    this->host.advance(1.0);
    seat->clearAll();  // a new lead
    showCode(seat, 99, false, false, 0, 0);
    // The money had 2 s (Sâm) or 3 s (Tiến lên) left when it was cleared. Waiting 4 or 5 s passes
    // that moment, so a removal still pending from it would take the new picture away and fail the
    // check.
    this->host.advance(this->kMoneyLife + 1.0);
    EXPECT_EQ(this->shown(seat), Shown{std::string(TypeParam::kSam ? "SAM/" : "TLMN/") + "bo_luot.png"});
}

TYPED_TEST(SeatTexts, PictureByCodeAndResultFlags)
{
    // Sâm's file depends on the code alone. In Tiến lên code 52 changes its picture only when both
    // flags are set, and code 55 only when the first is set without the second. A nullptr means
    // that nothing is shown.
    const struct { int code; bool first, second; const char* sam; const char* tlmn; } cases[] = {
        {52, false, false, "SAM/SAM_thang.png", "TLMN/TLMN_thang.png"},
        {52, true, true, "SAM/SAM_thang.png", "TLMN/txt_success_3.png"},
        {52, true, false, "SAM/SAM_thang.png", "TLMN/TLMN_thang.png"},
        {55, false, false, "SAM/bet.png", "TLMN/bet.png"},
        {55, true, false, "SAM/bet.png", "TLMN/txt_fail_3.png"},
        {55, true, true, "SAM/bet.png", "TLMN/bet.png"},
        {56, true, true, "SAM/txt_cong.png", "TLMN/txt_cong.png"},
        {99, false, false, "SAM/bo_luot.png", "TLMN/bo_luot.png"},
        {2, false, false, nullptr, nullptr},
        {53, false, false, nullptr, nullptr},
        {100, false, false, nullptr, nullptr},
        {0, false, false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.first ? " T" : " F") + (c.second ? "T" : "F"));
        auto* seat = this->seatText();
        showCode(seat, c.code, c.first, c.second, 0, 0, "ignored");
        const char* file = TypeParam::kSam ? c.sam : c.tlmn;
        EXPECT_EQ(this->shown(seat), file ? Shown{file} : Shown{});
        if (file) {
            EXPECT_FLOAT_EQ(seat->getChildren()[0]->getScaleX(), 1.0f) << "the art's own size";
            EXPECT_FLOAT_EQ(seat->getChildren()[0]->getScaleY(), 1.0f);
        }
        this->host.advance(this->kMoneyLife + 1.0);  // pictures stay until cleared
        EXPECT_EQ(seat->getChildrenCount(), file ? 1u : 0u);
        seat->removeFromParent();
    }
}

TYPED_TEST(SeatTexts, AGivenSizeStretchesOnlyInSam)
{
    // A known 50 x 40 image makes the scales exact: a size of 100 x 40 gives 100 / 50 = 2 across
    // and 40 / 40 = 1 up.
    addImage(std::string(TypeParam::kSam ? "SAM/" : "TLMN/") + "bo_luot.png", 50, 40);
    const struct { float width, height, samX, samY; } cases[] = {
        {100, 40, 2.0f, 1.0f},
        {100, 0, 1.0f, 1.0f},  // a zero: the callers' case
        {0, 40, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto* seat = this->seatText();
        showCode(seat, 99, false, false, c.width, c.height);
        // One zero drops the whole size, not just its own side: 100 x 0 leaves the width at scale
        // 1, not 2. In Tiến lên the scale is 1 with or without a size.
        const bool sized = c.width != 0 && c.height != 0;
        EXPECT_FLOAT_EQ(seat->getChildren()[0]->getScaleX(), TypeParam::kSam || !sized ? c.samX : 1.0f);
        EXPECT_FLOAT_EQ(seat->getChildren()[0]->getScaleY(), TypeParam::kSam || !sized ? c.samY : 1.0f);
        seat->removeFromParent();
    }

    auto* seat = this->seatText();
    // The same rule for a money text: Sâm stretches it to exactly 120 x 30, while Tiến lên keeps
    // the font's own size.
    showCode(seat, 1, false, false, 120, 30, "+1.000");
    const platform::Rect2 box = seat->getChildren()[0]->getBoundingBox();
    if (TypeParam::kSam) {
        EXPECT_NEAR(box.size.width, 120, 0.01);
        EXPECT_NEAR(box.size.height, 30, 0.01);
    } else {
        EXPECT_FLOAT_EQ(seat->getChildren()[0]->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(seat->getChildren()[0]->getScaleY(), 1.0f);
    }
}

TYPED_TEST(SeatTexts, AlignmentByKeypadDigits)
{
    const bool keeps = TypeParam::kSam;  // an unknown digit: Sâm keeps the side, Tiến lên centres
    // The steps build on each other on one seat, so their order matters. The vertical digit sets y
    // and the horizontal one x: 8 and 6 give {1, 1}. Then 5 and 6 leave y at 1 in Sâm but centre
    // it to 0.5 in Tiến lên, and 2 and 7 set y to 0 while Sâm's x stays 1.
    const struct { int vertical, horizontal; platform::Point2 sam, tlmn; } steps[] = {
        {2, 4, {0, 0}, {0, 0}},
        {8, 6, {1, 1}, {1, 1}},
        {5, 6, {1, 1}, {1, 0.5f}},
        {5, 5, {1, 1}, {0.5f, 0.5f}},
        {2, 7, {1, 0}, {0.5f, 0}},
    };
    auto* seat = this->seatText();
    EXPECT_EQ(seat->getItemAnchor(), (platform::Point2{0.5f, 0.5f}));
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.vertical) + std::to_string(s.horizontal));
        seat->setAlign(s.vertical, s.horizontal);
        // Clearing after setAlign also shows that clearAll leaves the alignment alone; without it
        // the items of earlier steps would add to the count of 2.
        seat->clearAll();
        showCode(seat, 56, false, false, 0, 0);
        showCode(seat, 1, false, false, 0, 0, "-5");
        ASSERT_EQ(seat->getChildrenCount(), 2u);
        for (platform::ViewElement* item : seat->getChildren())
            EXPECT_EQ(item->getAnchorPoint(), keeps ? s.sam : s.tlmn);
    }
}

// ---- combination banner

TYPED_TEST(SeatTexts, BannerPictureByCode)
{
    const char* folder = TypeParam::kSam ? "SAM/" : "TLMN/";
    // These codes have the same file name in both folders. Code 25 is checked apart because its
    // name differs between the games.
    const struct { int code; const char* file; } cases[] = {
        {12, "txt_chat3doithong.png"}, {13, "txt_chattuquy.png"},       {14, "txt_chat4doithong.png"},
        {20, "txt_tuquyba.png"},       {21, "txt_tuquyheo.png"},        {22, "txt_2tuquy.png"},
        {23, "txt_saudoi.png"},        {24, "txt_3doithong3bich.png"},  {26, "txt_5doithong.png"},
        {28, "txt_dongmau.png"},       {29, "txt_sanhrong.png"},        {30, "txt_sanhrongdonghoa.png"},
        {31, "txt_rongdenmatdo.png"},  {32, "txt_rongdomatden.png"},
    };
    // One banner serves all codes, so the single-entry lists also prove that each show replaces
    // the picture before it.
    auto* banner = this->board();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_TRUE(banner->show(c.code, 1.0f, 1.0f, 5, 5, 0));
        EXPECT_EQ(this->shown(banner), Shown{std::string(folder) + c.file});
    }
    EXPECT_TRUE(banner->show(25, 1.0f, 1.0f, 5, 5, 0));
    EXPECT_EQ(this->shown(banner), Shown{TypeParam::kSam ? "SAM/ba_xam.png" : "TLMN/txt_4doithong3bich.png"});

    // Gaps inside the range, values just outside it at 11 and 33, and the seat text's own codes
    // 52, 55 and 99 are all refused.
    for (const int code : {15, 16, 19, 27, 11, 0, -1, 33, 52, 55, 99}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(banner->show(code, 1.0f, 1.0f, 5, 5, 0));  // and the one on show stays
        EXPECT_EQ(this->shown(banner), Shown{TypeParam::kSam ? "SAM/ba_xam.png" : "TLMN/txt_4doithong3bich.png"});
    }
}

TYPED_TEST(SeatTexts, BannerHangsFromTheOriginTheOtherWayToASeatText)
{
    // Anchors mirror the seat text's: 2 and 4 give {1, 1} here but {0, 0} there. The unknown digit
    // 1 centres y in both games, although the step before had left it at 1.
    const struct { int vertical, horizontal; platform::Point2 anchor; } cases[] = {
        {2, 4, {1, 1}}, {8, 6, {0, 0}}, {5, 5, {0.5f, 0.5f}}, {2, 6, {0, 1}}, {1, 4, {1, 0.5f}},
    };
    auto* banner = this->board();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.vertical) + std::to_string(c.horizontal));
        ASSERT_TRUE(banner->show(13, 1.0f, 1.0f, c.vertical, c.horizontal, 0));
        ASSERT_EQ(banner->getChildrenCount(), 1u);
        EXPECT_EQ(banner->getChildren()[0]->getAnchorPoint(), c.anchor);
        // The picture sits on the banner's origin, so the anchor alone decides to which side it
        // hangs.
        EXPECT_EQ(banner->getChildren()[0]->getPosition(), (platform::Point2{0, 0}));
    }
}

TYPED_TEST(SeatTexts, BannerGrowsForASecondAndGoesAfterThree)
{
    auto* banner = this->board();
    ASSERT_TRUE(banner->show(20, 1.0f, 1.0f, 5, 5, 0));
    platform::ViewElement* first = banner->getChildren()[0];
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
    this->host.advance(0.5);
    EXPECT_NEAR(first->getScale(), 1.5f, 0.01);
    this->host.advance(0.5);
    EXPECT_FLOAT_EQ(first->getScale(), 2.0f);
    this->host.advance(1.0);  // 2 s: a second banner replaces it at once and runs its own 3 s

    ASSERT_TRUE(banner->show(21, 1.0f, 1.0f, 5, 5, 0));
    EXPECT_EQ(this->shown(banner), Shown{std::string(TypeParam::kSam ? "SAM/" : "TLMN/") + "txt_tuquyheo.png"});
    EXPECT_FLOAT_EQ(banner->getChildren()[0]->getScale(), 1.0f);
    // The first banner was 2 s old when replaced, so its own end would fall 1 s into this wait.
    // The new one must last until 3 s after its own show.
    this->host.advance(3.0 - TestHost::kFrame);
    EXPECT_EQ(banner->getChildrenCount(), 1u);  // the first one's end, at 3 s, did not take it
    this->host.frame();
    EXPECT_EQ(banner->getChildrenCount(), 0u);
}
