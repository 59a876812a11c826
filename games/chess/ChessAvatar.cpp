/*
 * Lays out a player's panel once, in shares of its own size, and afterwards changes only texts,
 * pictures and visibility. The setters use the child pointers untested, which works because create
 * runs build before handing the panel out. initDataAvatar fills in a player and updateDataAvatar
 * refreshes money and experience; both leave stars and step text to showLevel. A kick tap reports
 * the stored user id to the delegate, and a chat line lives in a tagged group that fades and
 * removes itself.
 */
#include "games/chess/ChessAvatar.h"

#include <cstdio>

#include "core/GVariables.h"
#include "core/ImageLoader.h"
#include "core/Utils.h"
#include "games/chess/ChessTableTraits.h"
#include "games/chess/ChessText.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"
#include "platform/view/Utf8.h"

using namespace platform;

namespace {
constexpr const char* kFont = "Arial Rounded MT Bold";

// Scales a picture evenly to a share of the given width: width 400, share 0.1 and a picture 80
// wide give 0.5, so it is drawn 40 wide. A picture without width keeps its scale, which avoids a
// division by zero.
void scaleToOwnWidth(Picture* p, float width, float share)
{
    const float own = p->getContentSize().width;
    if (own > 0)
        p->setScale(width / own * share);
}
}  // namespace

template <class Traits>
ChessAvatar<Traits>* ChessAvatar<Traits>::create(int side)
{
    auto* panel = new ChessAvatar();
    panel->build(side);
    panel->autorelease();
    return panel;
}

template <class Traits>
void ChessAvatar<Traits>::build(int side)
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    m_iSide = side;
    setAnchorPoint({0, 0.5f});
    setContentSize({v.width * 0.3f, v.height * 0.2f});
    // The anchor is the left middle, so on a view 720 high side 0 is centred at 486 and the other
    // side at 324.
    setPosition(v.width * 13.8f / 20, v.height * (side == 0 ? 13.5f : 9.0f) / 20);
    const float w = getContentSize().width, h = getContentSize().height;

    Picture* frame = Picture::create("coup_box_avatar.png");
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(w / 2, h / 2);
    const Extent2 fs = frame->getContentSize();
    if (fs.width > 0 && fs.height > 0)
        frame->setScale(w / fs.width, h / fs.height);
    addChild(frame, 0);

    m_pAvatar = ImageLoader::create();
    m_pAvatar->setAnchorPoint({0, 0.5f});
    m_pAvatar->setPosition(w * 3.65f / 20, h * 10 / 20);

    m_pName = TextWidget::create("", kFont, 20);
    m_pName->setAnchorPoint({0, 0});
    m_pName->setPosition(w * 7 / 20, h * 14.4f / 20);

    m_pOwnerMark = Picture::create("coup_owner.png");
    m_pOwnerMark->setAnchorPoint({0, 0.5f});
    m_pOwnerMark->setPosition(w * 17.5f / 20, h * 16.5f / 20);
    scaleToOwnWidth(m_pOwnerMark, w, 0.1f);

    m_pCoin = Picture::create("coup_xu.png");
    m_pCoin->setAnchorPoint({0, 0.5f});
    m_pCoin->setPosition(w * 7 / 20, h * 11.6f / 20);
    scaleToOwnWidth(m_pCoin, w, 0.1f);
    m_pMoney = TextWidget::create("", kFont, 16);
    m_pMoney->setAnchorPoint({0, 0.5f});
    // getContentSize ignores scaling, so the coin's right edge needs the scale factor; the coin
    // must therefore be scaled before this.
    m_pMoney->setPosition(m_pCoin->getPosition().x + m_pCoin->getContentSize().width * m_pCoin->getScaleX(), h * 11.6f / 20);
    if (GVariables::m_iCurrentZone == 3)
        m_pMoney->setTextColor({0, 255, 0, 255});

    m_pStars = Picture::create("coup_pc_3sao.png");
    m_pStars->setAnchorPoint({0, 0.5f});
    m_pStars->setPosition(w * 7 / 20, h * 7.8f / 20);
    scaleToOwnWidth(m_pStars, w, 0.225f);
    m_pLevel = TextWidget::create("", kFont, 16);
    m_pLevel->setAnchorPoint({0, 0.5f});
    // Measured from the star picture loaded above; a later change of stars does not move this
    // text.
    m_pLevel->setPosition(m_pStars->getPosition().x + m_pStars->getContentSize().width * m_pStars->getScaleX() + 8,
                          h * 7.8f / 20);

    m_pWinRate = TextWidget::create("", kFont, 16);
    m_pWinRate->setAnchorPoint({0, 0.5f});
    m_pWinRate->setPosition(w * 7 / 20, h * 4.3f / 20);

    m_pKick = PushButton::create("coup_icon_kick.png", "coup_icon_kick.png");
    m_pKick->setPressedActionEnabled(true);
    m_pKick->setAnchorPoint({0.5f, 0.5f});
    m_pKick->setPosition(10, 110);
    m_pKick->setScale(0.75f);
    m_pKick->setVisible(false);
    // Delegate and user id are read at the tap, so both may be set after build; without a delegate
    // the tap does nothing.
    m_pKick->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended && m_pDelegate)
            m_pDelegate->onAvatarItemLayerIdx(m_iUserId);
    });

    m_pReadyMark = Picture::create("coup_san_sang.png");
    m_pReadyMark->setAnchorPoint({0, 0.5f});
    m_pReadyMark->setPosition(10, 70);
    m_pReadyMark->setScale(0.8f);
    m_pReadyMark->setVisible(false);

    m_pSideIcon = Picture::create("light_general.png");
    m_pSideIcon->setAnchorPoint({0.5f, 0.5f});
    fitSideIcon();
    m_pSideIcon->setPosition(w / 20, h * 2 / 20);

    // Order 5 puts these over the frame at 0 and under the kick button and marks at 6.
    for (ViewElement* e : std::initializer_list<ViewElement*>{m_pAvatar, m_pName, m_pOwnerMark, m_pCoin, m_pMoney,
                                                              m_pStars, m_pLevel, m_pWinRate})
        addChild(e, 5);
    addChild(m_pKick, 6);
    addChild(m_pReadyMark, 6);
    addChild(m_pSideIcon, 6);
}

// The upper bounds are exclusive and must match getNextExp: 99 gives one star and a next step of
// 100, while 100 gives two stars and 400. The result goes into a picture name, so each number from
// 0 to 5 needs its picture.
template <class Traits>
int ChessAvatar<Traits>::getNumberStart(int32_t exp)
{
    if (exp < 5)
        return 0;
    if (exp < 100)
        return 1;
    if (exp < 400)
        return 2;
    if (exp < 1000)
        return 3;
    if (exp < 2000)
        return 4;
    return 5;
}

template <class Traits>
int32_t ChessAvatar<Traits>::getNextExp(int32_t exp)
{
    if (exp < 5)
        return 5;
    if (exp < 100)
        return 100;
    if (exp < 400)
        return 400;
    if (exp < 1000)
        return 1000;
    if (exp < 2000)
        return 2000;
    return 3000;  // the top step stays 3000, past it too
}

// Experience 150 shows "(150/400)" and loads "coup_pc_2sao.png".
template <class Traits>
void ChessAvatar<Traits>::showLevel(int32_t exp)
{
    m_pLevel->setString("(" + std::to_string(exp) + "/" + std::to_string(getNextExp(exp)) + ")");
    m_pStars->setImage("coup_pc_" + std::to_string(getNumberStart(exp)) + "sao.png");
}

template <class Traits>
void ChessAvatar<Traits>::initDataAvatar(int32_t accountId, const std::string& name, double money, int32_t exp,
                                         float winRate, int isOwner, int32_t userId)
{
    m_dMoney = money;
    m_iExp = exp;
    m_iUserId = userId;
    const float h = getContentSize().height;
    m_pAvatar->loadImage(accountId, {h * 0.72f, h * 0.83f});
    m_pName->setString(platform::Utf8::cut(name, 10));
    m_pMoney->setString(Utils::AddCommas(money));
    showLevel(exp);
    m_pWinRate->setString("Tỷ lệ thắng: " + Utils::printDecimal(winRate, 0) + "%");
    // Only 0 and 1 are acted on; another value leaves the marks as they were. The owner's panel
    // loses its kick button, but a non-owner's is not shown here: that takes setKickVisible.
    if (isOwner == 0)
        m_pOwnerMark->setVisible(false);
    if (isOwner == 1) {
        m_pOwnerMark->setVisible(true);
        m_pKick->setVisible(false);
    }
}

template <class Traits>
void ChessAvatar<Traits>::updateDataAvatar(double money, int32_t exp)
{
    m_dMoney = money;
    m_iExp = exp;
    m_pMoney->setString(Utils::AddCommas(money));
    // A negative experience is displayed as 0, while m_iExp and getLevel keep the value given.
    showLevel(exp < 0 ? 0 : exp);
}

template <class Traits>
void ChessAvatar<Traits>::setSideIcon(const std::string& picture)
{
    m_pSideIcon->setImage(picture);
    // The new picture may have another width, so the scale is worked out again.
    fitSideIcon();
}

template <class Traits>
void ChessAvatar<Traits>::fitSideIcon()
{
    // Laid out for 40-pixel piece art at three quarters; larger art is drawn as wide.
    constexpr float kArtWidth = 40.0f;
    // Art 40 wide gets 0.75 and art 80 wide gets 0.375, both drawn 30 wide. Without a width the
    // plain 0.75 is used.
    const float width = m_pSideIcon->getContentSize().width;
    m_pSideIcon->setScale(width > 0 ? 0.75f * kArtWidth / width : 0.75f);
}

template <class Traits>
void ChessAvatar<Traits>::setReady(bool ready)
{
    m_pReadyMark->setVisible(ready);
}

template <class Traits>
void ChessAvatar<Traits>::setKickVisible(bool visible)
{
    m_pKick->setVisible(visible);
}

template <class Traits>
void ChessAvatar<Traits>::onPublicMsg(const std::string& text)
{
    removeChildByTag(kBubbleTag);
    const float w = ScreenHost::instance().getVisibleSize().width;
    ViewElement* group = ViewElement::create();
    group->setTag(kBubbleTag);
    TextLabel* label = TextLabel::create(text, "", 20, {w * Traits::kBubbleWrap / 20, 0});
    label->setTextColor({0, 0, 0, 255});
    Picture* bubble = Picture::create("SAM/frame_chat.png");
    bubble->setPosition(130, 90);
    // The label is measured first because the frame is stretched to the wrapped text's size.
    const Extent2 ls = label->getContentSize(), bs = bubble->getContentSize();
    if (bs.width > 0 && bs.height > 0)
        bubble->setScale(ls.width / bs.width, ls.height / bs.height);
    label->setAnchorPoint({0.5f, 0.5f});
    bubble->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(bubble->getPosition());
    Picture* pointer = Picture::create("SAM/arrow_chat.png");
    const Extent2 ps = pointer->getContentSize();
    pointer->setAnchorPoint({0.5f, 0.5f});
    // The pointer hangs at the bubble's lower right. For a bubble drawn 200 x 40 and a pointer 20
    // x 10 its centre is (220, 70): right edges meet at 230, and the 5 added at the end tucks its
    // top into the bubble.
    pointer->setPosition(130 + bs.width * bubble->getScaleX() * 0.5f - ps.width * 0.5f,
                         90 - bs.height * bubble->getScaleY() * 0.5f - ps.height * 0.5f + 5);
    group->addChild(bubble, 10);
    group->addChild(label, 10);
    group->addChild(pointer, 10);
    group->setOpacity(0);
    addChild(group, 10);
    group->runMotion(Sequence::create({FadeMotion::to(0.3, 255), DelayMotion::create(3.0), FadeMotion::to(0.3, 0),
                                       CallbackStep::create([group] { group->removeFromParent(); })}));
}

// The bodies are in this source file, so a further traits type needs its own line here to link.
template class ChessAvatar<CoTuongTableTraits>;
template class ChessAvatar<CoUpTableTraits>;
