/*
 * Draws one player's seat round its own origin and turns touches on it into requests or drag
 * reports. initLayout builds the pictures, labels and buttons and keeps pointers to some of them;
 * it removes nothing, so a seat that is drawn again has to go through clearUserLayout first. The
 * name and money labels leave a band between them, measured by avatarBand, and both the avatar and
 * the turn ring take their size from it. A drag moves the whole seat and ends with a report to the
 * delegate, while the info and kick buttons send their requests with the stored player id.
 */
#include "games/tala/TALA_UserLayout.h"

#include <algorithm>
#include <string>

#include "core/GVariables.h"
#include "core/OVImageLoader.h"
#include "core/Utils.h"
#include "games/tala/TALA_PlayerData.h"
#include "games/tala/TALA_SFSRequest.h"
#include "games/tala/TALA_UserLayoutDelegate.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/ProgressMotion.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/RadialTimer.h"
#include "platform/view/TextLabel.h"
#include "platform/view/Utf8.h"

using namespace platform;

namespace {
constexpr int kTourZone = 3;
constexpr float kAvatarGap = 1.0f;  // between the avatar and either text
constexpr float kRingRoom = 3.0f;   // the turn ring's width round the avatar, and a point to spare
}

TALA_UserLayout* TALA_UserLayout::create()
{
    auto* seat = new TALA_UserLayout();
    seat->init();
    seat->autorelease();
    return seat;
}

std::string TALA_UserLayout::shownName(const std::string& name)
{
    // The limit counts bytes, not characters, so an accented name may be shortened although it
    // looks short: ten bytes stay whole, eleven become at most eight and the two dots.
    if (name.size() <= 10)
        return name;
    return platform::Utf8::cut(name, 8) + "..";
}

std::string TALA_UserLayout::vipBadge(int tier)
{
    switch (tier) {
    case 1:
    case 2: return "vipkimcuong.png";
    case 3: return "vipvang.png";
    case 4: return "vipbac.png";
    case 5: return "vipdong.png";
    default: return "";
    }
}

void TALA_UserLayout::initLayout(TALA_PlayerData* player, bool leftHanded)
{
    if (!player)
        return;
    const bool tour = GVariables::m_iCurrentZone == kTourZone;
    m_iAvatarId = player->accountId;
    m_iPlayerId = player->sfsId;
    m_iViewPos = player->position;

    Picture* frame = Picture::create("player_frame.png");
    const Extent2 f = frame->getContentSize();
    // The frame is centred on the seat's origin, so setPosition on the seat moves everything and
    // the offsets below run half a frame each way.
    const Point2 p{0, 0};

    m_pDragButton = PushButton::create("player_frame.png");
    m_pDragButton->setPosition(p);
    m_pDragButton->setContentSize(f);
    // Made invisible by opacity and not by setVisible, because it still has to take the touches
    // that start a drag.
    m_pDragButton->setOpacity(0);
    m_pDragButton->setTouchCallback([this](Widget* sender, TouchPhase phase) { onDragPlayer(sender, phase); });
    addChild(m_pDragButton, 7);

    m_pName = TextLabel::create(shownName(player->name), "Helvetica", 16);
    m_pName->setAnchorPoint({0.5f, 1});
    m_pName->setPosition(p.x, p.y + f.height / 2);
    addChild(m_pName, 3);

    // the font name is the one the table has always asked for
    m_pMoney = TextLabel::create(Utils::AddCommas(tour ? player->tourMoney : player->money), "Helvertica", 16);
    m_pMoney->setAnchorPoint({0.5f, 0});
    m_pMoney->setPosition(p.x, p.y - f.height / 2);
    if (tour)
        m_pMoney->setTextColor({0, 255, 0, 255});
    addChild(m_pMoney, 3);

    // Created for every player, since its size and place also position the kick and info buttons;
    // only an owner outside the tour zone gets it added to the seat.
    Picture* mark = Picture::create("chuBan.png");
    const float mw = mark->getContentSize().width;
    const float mx = leftHanded ? p.x + f.width / 2 + mw / 2 : p.x - f.width / 2 - mw / 2;
    mark->setPosition(mx, p.y + f.height / 4);
    if (player->isOwner && !tour) {
        addChild(mark, 5);
        m_pDragButton->setTouchEnabled(false);   // the owner's own seat stays put
    }

    m_pInfoButton = PushButton::create("chamthan.png");
    m_pInfoButton->setScale(1.3f);
    // Down from the frame's middle as far as it takes to stand whole below the mark and the kick button.
    const float markHalf = std::max(mark->getContentSize().height, Picture::create("gv_kick.png")->getContentSize().height) / 2;
    const float infoHalf = m_pInfoButton->getContentSize().height * m_pInfoButton->getScaleY() / 2;
    // With the mark at 25, markHalf 15 and infoHalf 13 this gives min(0, -4) = -4; with smaller
    // pictures the button stays level with the frame's middle.
    m_pInfoButton->setPosition(mx, std::min(p.y, mark->getPosition().y - markHalf - infoHalf - 1));
    m_pInfoButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            showPlayerInfo();
    });
    addChild(m_pInfoButton, 4);

    m_pKickButton = PushButton::create("gv_kick.png");
    m_pKickButton->setPosition(mark->getPosition());
    m_pKickButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onKickPlayer();
    });
    m_pKickButton->setVisible(!player->isOwner);
    addChild(m_pKickButton, 4);

    // The avatar keeps to the band between the name and the balance, inside the room the turn
    // ring takes round it, so neither text covers it and the ring crosses neither text.
    const float band = avatarBand();
    auto* avatar = OVImageLoader::create();
    // In a frame 100 high with texts 20 high the band is 30 - (-30) - 2 = 58, which leaves the
    // avatar 52. The labels must already be in place, or the band is 0.
    avatar->setMaxSize({f.width, std::max(band - 2 * kRingRoom, 0.0f)});
    avatar->loadImage(std::to_string(m_iAvatarId), 0);
    avatar->setPosition(f.width / 2, f.height / 2);
    frame->addChild(avatar, 5);

    const std::string badge = vipBadge(player->vipTier);
    if (!badge.empty()) {
        Picture* vip = Picture::create(badge);
        vip->setAnchorPoint({1, 0.5f});
        vip->setPosition(p.x + f.width / 2, p.y);
        addChild(vip, 4);
    }

    frame->setPosition(p);
    addChild(frame, 2);

    // Comes last because it overrides what was set above: in the tour zone nobody is dragged or
    // kicked, owner or not.
    if (tour) {
        m_pDragButton->setEnabled(false);
        m_pKickButton->setVisible(false);
    }
}

// The pointers are cleared together with the children, which may be destroyed here; avatarBand,
// checkDrag and showProgressTime test for null and so still work on an emptied seat.
void TALA_UserLayout::clearUserLayout()
{
    removeAllChildren(true);
    m_pKickButton = m_pDragButton = m_pInfoButton = nullptr;
    m_pName = m_pMoney = nullptr;
}

void TALA_UserLayout::showProgressTime(float seconds)
{
    // Removing by name keeps a single ring on the seat, so a new turn restarts the countdown at
    // full.
    removeChildByName(kTimerName);
    RadialTimer* ring = RadialTimer::create("time_line.png");
    ring->setReverseDirection(true);
    ring->setPercentage(100);
    if (m_pDragButton)
        ring->setPosition(m_pDragButton->getPosition());
    // Round the avatar, in the band between the name and the balance.
    if (const float side = ring->getContentSize().height; side > 0 && avatarBand() > 0)
        ring->setScale(avatarBand() / side);
    addChild(ring, 7, kTimerName);
    ring->runMotion(ProgressMotion::fromTo(seconds, 100, 0));
}

float TALA_UserLayout::avatarBand() const
{
    if (!m_pName || !m_pMoney)
        return 0;
    return m_pName->getBoundingBox().minY() - m_pMoney->getBoundingBox().maxY() - 2 * kAvatarGap;
}

// Tests the four corners of a box of the button's size centred at the point. Two upright boxes of
// equal size that overlap always have a corner of one inside the other, so four tests are enough.
bool TALA_UserLayout::checkDrag(const Point2& point) const
{
    if (!m_pDragButton)
        return false;
    const Extent2 b = m_pDragButton->getContentSize();
    const Rect2 mine = m_pDragButton->getWorldBoundingBox();
    for (float dx : {-b.width / 2, b.width / 2})
        for (float dy : {-b.height / 2, b.height / 2})
            if (mine.contains({point.x + dx, point.y + dy}))
                return true;
    return false;
}

void TALA_UserLayout::onDragPlayer(Widget*, TouchPhase phase)
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    switch (phase) {
    case TouchPhase::Began:
        m_ptHome = getPosition();
        m_bDragging = true;
        if (m_pDelegate)
            m_pDelegate->onStartDragPlayer(m_iPlayerId);
        break;
    case TouchPhase::Moved: {
        if (!m_bDragging || !m_pDragButton)
            break;
        const Point2 at = m_pDragButton->getTouchMovePosition();
        // Outside the visible area the seat jumps back home instead of stopping at the edge, so
        // letting go there reports the home position.
        if (at.x > 0 && at.x < v.width && at.y > 0 && at.y < v.height)
            setPosition(at);
        else
            setPosition(m_ptHome);
        break;
    }
    case TouchPhase::Ended: {
        if (!m_bDragging)
            break;
        m_bDragging = false;
        // Read before the seat goes home, as this is what the delegate gets. A plain tap also ends
        // here and reports the home position.
        const Point2 dropped = getPosition();
        setPosition(m_ptHome);   // first: the listener may redraw every seat
        if (m_pDelegate)
            m_pDelegate->onEndDragPlayer(dropped);
        break;
    }
    case TouchPhase::Cancelled:
        // a cancelled drag must not leave the seat where the finger was
        if (m_bDragging)
            setPosition(m_ptHome);
        m_bDragging = false;
        break;
    }
}

void TALA_UserLayout::showPlayerInfo() { TALA_SFSRequest().tala_Request_GetUserInfo(m_iPlayerId); }

void TALA_UserLayout::onKickPlayer() { TALA_SFSRequest().tala_Request_KickUser(m_iPlayerId); }
