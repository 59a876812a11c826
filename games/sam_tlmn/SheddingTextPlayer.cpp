/*
 * Shows a seat's announcements as children of the seat text, placed by the anchor that setAlign()
 * last stored. Both public show() forms end in showItem(), which sends a money code to showMoney()
 * and looks up a picture for the others. Pictures stay until they are cleared, while a money text
 * runs its own fade and rise and then calls onDeleteNode(). The money text's starting height is
 * measured from the pictures pictureOf() can return, so the two stay in step.
 */
#include "games/sam_tlmn/SheddingTextPlayer.h"

#include <algorithm>

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Parallel.h"
#include "platform/motion/Sequence.h"
#include "platform/view/BitmapText.h"
#include "platform/view/Picture.h"

namespace {

constexpr const char* kWinFont = "BINH_Resource/WinmoneyFont.fnt";
constexpr const char* kLoseFont = "BINH_Resource/LosemoneyFont.fnt";
constexpr double kRiseSeconds = 5.0;  // outlasts the text: it is removed while still rising
constexpr float kRise = 60.0f;
constexpr double kFadeSeconds = 0.5;
// A result or pass picture is drawn at its art's size, made for the seat: at twice it covered
// the avatar and the first cards.
constexpr float kPictureScale = 1.0f;
// A money text starts this far above the top of the tallest picture the seat may show at the
// same spot, and rises from there: the picture comes after the money and must not cover it.
constexpr float kMoneyGap = 4.0f;

// Keypad digits: 2 and 4 put the item's bottom or left edge at the origin, 8 and 6 the top or right.
float anchorOf(int digit, int low, int high, float other)
{
    // Unlike a fixed centre, the fallback is the caller's choice: digit 5 returns `other`
    // unchanged.
    return digit == low ? 0.0f : digit == high ? 1.0f : other;
}

}  // namespace

template <class Rules>
SheddingTextPlayer<Rules>* SheddingTextPlayer<Rules>::create()
{
    auto* text = new SheddingTextPlayer();
    text->init();
    text->autorelease();
    return text;
}

template <class Rules>
void SheddingTextPlayer<Rules>::setAlign(int vertical, int horizontal)
{
    // Rules that keep the other value leave an axis as it was on an unknown digit; the rest centre
    // it, so setAlign(5, 4) then gives the anchor (0, 0.5). Items already shown do not move.
    m_fAnchorY = anchorOf(vertical, 2, 8, Rules::kSeatAlignKeepsOther ? m_fAnchorY : 0.5f);
    m_fAnchorX = anchorOf(horizontal, 4, 6, Rules::kSeatAlignKeepsOther ? m_fAnchorX : 0.5f);
}

template <class Rules>
void SheddingTextPlayer<Rules>::show(int code, float width, float height, const std::string& text)
    requires(!Rules::kFinishFlags)
{
    // These rules have no result flags, so both go in as false and pictureOf() picks the plain
    // pictures.
    showItem(code, false, false, width, height, text);
}

template <class Rules>
void SheddingTextPlayer<Rules>::show(int code, bool firstFlag, bool secondFlag, float width, float height,
                                     const std::string& text) requires(Rules::kFinishFlags)
{
    showItem(code, firstFlag, secondFlag, width, height, text);
}

template <class Rules>
void SheddingTextPlayer<Rules>::showItem(int code, bool firstFlag, bool secondFlag, float width, float height,
                                         const std::string& text)
{
    // Money must branch off before the picture lookup, which has no entry for it and would show
    // nothing.
    if (code == kMoney) {
        showMoney(width, height, text);
        return;
    }
    const std::string image = pictureOf(code, firstFlag, secondFlag);
    if (image.empty())
        return;
    platform::Picture* picture = platform::Picture::create(image);
    picture->setAnchorPoint({m_fAnchorX, m_fAnchorY});
    const platform::Extent2 size = picture->getContentSize();
    // A zero in either dimension means natural size. Otherwise each axis is stretched on its own,
    // and only if the rules ask for it; the size test keeps an empty picture from dividing by
    // zero.
    if (width == 0 || height == 0)
        picture->setScale(kPictureScale);
    else if (Rules::kSeatTextFitsSize && size.width > 0 && size.height > 0)
        picture->setScale(width / size.width, height / size.height);
    // Nothing is removed first, so a second picture joins the one already shown.
    addChild(picture);
}

template <class Rules>
void SheddingTextPlayer<Rules>::showMoney(float width, float height, const std::string& text)
{
    // The table signs a gain with "+"; zero and losses come unsigned or with "-".
    const bool gain = text.find('+') != std::string::npos;
    // With the test above, "+500" gets the win font, while "0" and "-500" get the lose font.
    platform::BitmapText* money = platform::BitmapText::create(text, gain ? kWinFont : kLoseFont);
    money->setAnchorPoint({m_fAnchorX, m_fAnchorY});
    const platform::Extent2 size = money->getContentSize();
    if (Rules::kSeatTextFitsSize && width != 0 && height != 0 && size.width > 0 && size.height > 0)
        money->setScale(width / size.width, height / size.height);
    // Starts invisible, since the first fade below brings it up to 255.
    money->setOpacity(0);
    // The first term is how far a picture's top lies above the origin, the second how far the text
    // reaches below its own position. With a tallest picture of 60, a text of 30 and anchor 0.5
    // this is 30 + 15 + 4 = 49, so the text's lower edge is at 34, 4 above the picture.
    money->setPosition(0, tallestPicture() * (1 - m_fAnchorY) + money->getContentSize().height * money->getScaleY() * m_fAnchorY +
                              kMoneyGap);
    addChild(money);

    const platform::CancelToken::Watch watch = m_token.watch();
    // The rise and the fades run side by side. With a hold of 3 s the fades end at 0.5 + 3 + 0.5 =
    // 4 s, and the removal then cuts the 5 s rise short.
    money->runMotion(platform::Parallel::create({
        platform::MoveMotion::by(kRiseSeconds, {0, kRise}),
        platform::Sequence::create({
            platform::FadeMotion::to(kFadeSeconds, 255),
            platform::DelayMotion::create(Rules::kMoneyHoldSeconds),
            platform::FadeMotion::to(kFadeSeconds, 0),
            platform::CallbackStep::create([this, watch] {
                if (watch.alive())
                    onDeleteNode();
            }),
        }),
    }));
}

template <class Rules>
std::string SheddingTextPlayer<Rules>::pictureOf(int code, bool firstFlag, bool secondFlag)
{
    const std::string folder = Rules::kPictureFolder;
    switch (code) {
    case kWin:
        // The special win needs both flags and the special loss only the first: a loss with both
        // set still gets "bet.png", and a win with the first alone the ordinary win picture.
        return Rules::kFinishFlags && firstFlag && secondFlag ? folder + "txt_success_3.png" : Rules::kWinPicture;
    case kLose:
        return Rules::kFinishFlags && firstFlag && !secondFlag ? folder + "txt_fail_3.png" : folder + "bet.png";
    case kCong:
        return folder + "txt_cong.png";
    case kPass:
        return folder + "bo_luot.png";
    default:
        return {};
    }
}

template <class Rules>
float SheddingTextPlayer<Rules>::tallestPicture()
{
    float tallest = 0;
    // Measures all 4 x 2 x 2 = 16 combinations, repeats included, on each money text. A new
    // picture code must be added to this list too, or the money may start behind its picture.
    for (int code : {kWin, kLose, kCong, kPass})
        for (bool first : {false, true})
            for (bool second : {false, true})
                tallest = std::max(tallest, platform::Picture::create(pictureOf(code, first, second))->getContentSize().height);
    // Scaled as showItem() draws a picture when it is given no size.
    return tallest * kPictureScale;
}

template <class Rules>
void SheddingTextPlayer<Rules>::clearAll()
{
    removeAllChildren();
}

template <class Rules>
void SheddingTextPlayer<Rules>::onDeleteNode()
{
    removeAllChildren();
}

// A member whose requires clause fails is left out, so each instantiation has exactly one show().
template class SheddingTextPlayer<SamRules>;
template class SheddingTextPlayer<TlmnRules>;
