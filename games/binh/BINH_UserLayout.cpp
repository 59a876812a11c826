#include "games/binh/BINH_UserLayout.h"

#include <algorithm>
#include <string>

#include "core/GVariables.h"
#include "core/OVImageLoader.h"
#include "core/ResourceManager.h"
#include "core/Singleton.h"
#include "core/Utils.h"
#include "games/binh/BINH_PlayerData.h"
#include "games/binh/BINH_SFSRequest.h"
#include "platform/host/ScreenHost.h"
#include "platform/media/SkeletonAnimation.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/ProgressMotion.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/RadialTimer.h"
#include "platform/view/TextLabel.h"

using namespace platform;

namespace {

// In twentieths of the visible width and height, by screen position. The top seat stands a
// little up and right of (10, 18): its frame, tall enough for the avatar between the name and
// the balance, keeps clear of the top hand's result rows, and its info button of the room label.
constexpr Point2 kSeatFactors[4] = {{1.15f, 2.3f}, {19.0f, 11.0f}, {10.25f, 18.3125f}, {1.15f, 11.0f}};
constexpr float kSeatInset = 4.0f;  // the name and the balance just inside the frame's top and bottom edges
constexpr float kAvatarGap = 1.0f;  // between the avatar and either text
constexpr float kRingRoom = 3.0f;   // the turn ring's width round the avatar, and a point to spare

Extent2 visible() { return ScreenHost::instance().getVisibleSize(); }

}  // namespace

BINH_UserLayout* BINH_UserLayout::create() { return autoreleased<BINH_UserLayout>(); }

Point2 BINH_UserLayout::getPositionWithPos(int position)
{
    if (position < 0 || position > 3)
        return {0, 0};
    const Extent2 v = visible();
    return {v.width * kSeatFactors[position].x / 20, v.height * kSeatFactors[position].y / 20};
}

Point2 BINH_UserLayout::getPositionCardWithPos(int position)
{
    const Extent2 v = visible();
    switch (position) {
    case 0: return {v.width * 0.5f, v.width / 20};  // a twentieth of the width, as the table always had it
    case 1: return {v.width * 16 / 20, v.height * 0.5f};
    case 2: return {v.width * 13 / 20, v.height * 4 / 5};
    case 3: return {v.width * 4 / 20, v.height * 0.5f};
    default: return {0, 0};
    }
}

const char* BINH_UserLayout::vipBadge(int tier)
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

void BINH_UserLayout::initLayout(const BINH_PlayerData& player, bool markOnRight)
{
    const Extent2 v = visible();
    setContentSize(v);
    accountId = player.accountId;
    sfsId = player.sfsId;
    const bool tournament = GVariables::m_iCurrentZone == 3;

    Picture* frame = Picture::create("player_frame.png");
    frame->setAnchorPoint({0.5f, 0.5f});
    // The right seat's frame would stand a little past the screen's edge: it stops at it.
    const Point2 seatAt = getPositionWithPos(player.position);
    frame->setPosition(std::min(seatAt.x, v.width - frame->getContentSize().width / 2), seatAt.y);
    frame->setName("frame");
    addChild(frame, 2);
    const Point2 at = frame->getPosition();
    const Extent2 fs = frame->getContentSize();

    TextLabel* name = TextLabel::create(player.seatName(), "Helvetica", 16);
    name->setAnchorPoint({0.5f, 1});
    name->setPosition(at.x, at.y + fs.height / 2 - kSeatInset);
    name->setName("name");
    addChild(name, 3);

    // "Helvertica" is the font name the seat has always asked for; an unknown name falls back.
    TextLabel* chips = TextLabel::create(Utils::AddCommas(tournament ? player.tourMoney : player.money), "Helvertica",
                                         name->getFontSize());
    chips->setAnchorPoint({0.5f, 0});
    chips->setPosition(at.x, at.y - fs.height / 2 + kSeatInset);
    chips->setName("chips");
    if (tournament)
        chips->setTextColor({0, 255, 0, 255});
    addChild(chips, 3);

    Picture* mark = Picture::create("chuBan.png");
    mark->setAnchorPoint({0.5f, 0.5f});
    const float mw = mark->getContentSize().width;
    const Point2 markAt{markOnRight ? at.x + fs.width / 2 + mw / 2 : at.x - fs.width / 2 - mw / 2, at.y + fs.height * 0.25f};
    mark->setPosition(markAt);
    mark->setName("ownerMark");
    if (player.isOwner && !tournament)
        addChild(mark, 5);

    infoButton = PushButton::create("chamthan.png");
    infoButton->setScale(1.3f);
    infoButton->setAnchorPoint({0.5f, 0.5f});
    // Down from the frame's middle as far as it takes to stand whole below the mark and the kick button.
    const float markHalf = std::max(mark->getContentSize().height, Picture::create("gv_kick.png")->getContentSize().height) / 2;
    const float infoHalf = infoButton->getContentSize().height * infoButton->getScaleY() / 2;
    infoButton->setPosition(markAt.x, std::min(at.y, markAt.y - markHalf - infoHalf - 1));
    infoButton->setName("infoButton");
    infoButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            showPlayerInfo();
    });
    addChild(infoButton, 4);

    kickButton = PushButton::create("gv_kick.png");
    kickButton->setAnchorPoint({0.5f, 0.5f});
    kickButton->setPosition(markAt);
    kickButton->setName("kickButton");
    kickButton->setVisible(!player.isOwner && !tournament);
    kickButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onKickPlayer();
    });
    addChild(kickButton, 4);

    // The avatar keeps to the band between the name and the balance, inside the room the turn
    // ring takes round it, so neither text covers it and the ring crosses neither text.
    const float band = avatarBand();
    OVImageLoader* avatar = OVImageLoader::create();
    avatar->setMaxSize({fs.width - 0.2f, std::max(band - 2 * kRingRoom, 0.0f)});
    avatar->loadImage(player.avatarKey(), 0);
    avatar->setAnchorPoint({0.5f, 0.5f});
    avatar->setPosition(fs.width / 2, fs.height / 2);
    frame->addChild(avatar);

    statePanel = FramePanel::create(v);
    statePanel->setAnchorPoint({0.5f, 0});
    statePanel->setPosition(v.width / 2, 0);
    statePanel->setName("statePanel");
    addChild(statePanel, 5);

    if (const std::string badge = vipBadge(player.vipTier); !badge.empty()) {
        Picture* vip = Picture::create(badge);
        vip->setAnchorPoint({1, 0.5f});
        vip->setPosition(at.x + fs.width / 2, at.y);
        vip->setName("vip");
        addChild(vip, 4);
    }
}

float BINH_UserLayout::avatarBand() const
{
    const ViewElement* name = getChildByName("name");
    const ViewElement* chips = getChildByName("chips");
    if (!name || !chips)
        return 0;
    return name->getBoundingBox().minY() - chips->getBoundingBox().maxY() - 2 * kAvatarGap;
}

void BINH_UserLayout::clearUserLayout()
{
    removeAllChildren(true);
    statePanel = nullptr;
    kickButton = nullptr;
    infoButton = nullptr;
}

void BINH_UserLayout::showProgressTime(float seconds)
{
    removeChildByName("progressTime");
    RadialTimer* ring = RadialTimer::create("time_line.png");
    ring->setReverseDirection(true);
    ring->setAnchorPoint({0.5f, 0.5f});
    ring->setPosition(getPositionWithPos(0));
    // Round the avatar, in the band between the name and the balance.
    if (const float side = ring->getContentSize().height; side > 0 && avatarBand() > 0)
        ring->setScale(avatarBand() / side);
    ring->setPercentage(100);
    addChild(ring, 7, "progressTime");
    ring->runMotion(ProgressMotion::fromTo(seconds > 0 ? seconds : 0, 100, 0));
}

void BINH_UserLayout::setSortState(bool isDone, int position)
{
    if (!statePanel)
        return;
    statePanel->removeAllChildren(true);

    Picture* badge = Picture::create("xepBaiXong.png");
    badge->setScale(0.75f);
    badge->setOpacity(200);
    badge->setVisible(false);
    badge->setName("sortDone");

    // The table caches the skeletons once when it opens; a seat shown before that fills the cache.
    if (!ResourceManager::m_aSkeletonRendererCache[0])
        Singleton<ResourceManager>::getInstance()->cacheSpine();
    SkeletonAnimation* deck = SkeletonAnimation::createWithData(ResourceManager::m_aSkeletonRendererCache[0].get());
    if (isDone) {
        deck->setMix("deck0", "deck1", 1.0f);
        deck->setAnimation(0, "deck0", true);
        badge->setVisible(true);
    } else {
        deck->setMix("deck1", "deck1", 1.0f);
        deck->setAnimation(0, "deck1", true);
    }
    deck->setScale(0.8f);
    deck->setPosition(getPositionCardWithPos(position));
    deck->setOpacity(0);
    deck->setName("sortState");
    statePanel->addChild(deck, 10);
    deck->runMotion(FadeMotion::to(0.3, 255));

    badge->setPosition(deck->getPosition());
    statePanel->addChild(badge, 11);
}

void BINH_UserLayout::showPlayerInfo()
{
    if (infoButton)
        infoButton->setEnabled(false);  // the table enables it again on the answer
    Singleton<BINH_SFSRequest>::getInstance()->BINH_Request_GetUserInfo(sfsId);
}

void BINH_UserLayout::onKickPlayer() { Singleton<BINH_SFSRequest>::getInstance()->BINH_Request_KickUser(sfsId); }
