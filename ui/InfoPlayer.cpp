/*
 * Lays out a player's card from the user record and reacts to its two buttons. The constructor
 * just stores the record and the listener; onOpen builds the whole view, sizing everything from
 * the visible screen and the scaled frame, then hands the content to the base popup and fades it
 * in. The avatar is placed before the badge and the text before the top-up button, because each
 * later element reads the earlier one's position and size. Both buttons end in onClose, and the
 * top-up one then calls the listener.
 */
#include "ui/InfoPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/GVariables.h"
#include "core/ImageLoader.h"
#include "core/Utils.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextMetrics.h"
#include "platform/view/Utf8.h"

using namespace platform;

// A null user is replaced by a fresh record, so onOpen can read the fields without a check.
InfoPlayer::InfoPlayer(InfoPlayerDelegate* listener, SFSUserInfoData* user)
    : m_pListener(listener), m_pUser(user ? user : SFSUserInfoData::create())
{
}

InfoPlayer::InfoPlayer(SFSUserInfoData* user) : InfoPlayer(nullptr, user) {}

std::string InfoPlayer::tierText(int32_t tier)
{
    switch (tier) {
    case 1: return "VIP Bạch Kim";
    case 2: return "VIP Kim Cương";
    case 3: return "VIP Vàng";
    case 4: return "VIP Bạc";
    case 5: return "VIP Đồng";
    default: return "Thường";
    }
}

std::string InfoPlayer::tierBadge(int32_t tier)
{
    switch (tier) {
    case 1:  // the platinum tier has always worn the diamond badge
    case 2: return "vipkimcuong.png";
    case 3: return "vipvang.png";
    case 4: return "vipbac.png";
    case 5: return "vipdong.png";
    default: return "";
    }
}

bool InfoPlayer::topUpAllowed()
{
    for (GameServerData* game : *GVariables::m_vGameServerData)
        if (game->id == GVariables::m_idCurrentGame)
            return game->showMoneyADD;  // the first entry of the game decides
    // No entry matches the current game, or the list is empty: top-ups stay off.
    return false;
}

void InfoPlayer::onOpen()
{
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* content = makeContent();

    Picture* frame = Picture::create("gd_khungthongtin.png");
    const Extent2 f = frame->getImageSize();
    // The frame is stretched to 60% of the screen's width and 62.5% of its height, each axis on
    // its own. From here on sx * f.width and sy * f.height are its drawn size.
    const auto sx = static_cast<float>(v.width * 12.0 / 20 / f.width);
    const auto sy = static_cast<float>(v.height * 12.5 / 20 / f.height);
    frame->setScale(sx, sy);
    frame->setPosition(v.width / 2, v.height / 2);
    frame->setAnchorPoint({0.5f, 0.5f});
    content->addChild(frame);

    const float avatarSide = sx * f.width * 0.25f;
    m_pAvatar = ImageLoader::create();
    m_pAvatar->loadImage(m_pUser->accountId, {avatarSide, avatarSide});
    // The centre lies 1.7/5 of the frame's width left of the middle: on a screen 1000 wide the
    // frame is 600, so the avatar sits at 500 - 204 = 296.
    m_pAvatar->setPosition(static_cast<float>(v.width / 2.0 - (sx * f.width) * 1.7 / 5), v.height * 9 / 20);

    m_pClose = PushButton::create("btn_close.png");
    m_pClose->setTouchEnabled(true);
    m_pClose->setPosition(frame->getPosition().x + sx * f.width / 2, frame->getPosition().y + sy * f.height / 2);
    // An anchor beyond 1 pushes the button inwards from the frame's top right corner, leaving half
    // a button's width and height between its edges and the corner.
    m_pClose->setAnchorPoint({1.5f, 1.5f});
    m_pClose->setPressedActionEnabled(true);
    m_pClose->setScale(1.1f);
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTouchCloseBtn();
    });

    const std::string badge = tierBadge(m_pUser->vipTier);
    // A tier without a badge still gets an empty picture, so the placing and adding below need no
    // null check.
    m_pBadge = badge.empty() ? Picture::create() : Picture::create(badge);
    // Worn on the avatar's lower left corner, off the face.
    const Extent2 shown = m_pAvatar->getShownSize();
    m_pBadge->setAnchorPoint({0.5f, 0.5f});
    m_pBadge->setScale(1.5f);
    m_pBadge->setPosition(m_pAvatar->getPosition().x - shown.width / 2, m_pAvatar->getPosition().y - shown.height / 2);

    // The limit counts bytes, so a name with accented letters keeps fewer than 15 characters.
    const std::string name = platform::Utf8::cut(m_pUser->name, 15);
    const std::string money = Utils::AddCommas(m_pUser->money);
    const std::string tier = tierText(m_pUser->vipTier);
    m_sInfo = name + "\nCấp: " + std::to_string(m_pUser->level) + "\nTiền: " + money + "\nThành viên: " + tier;
    // A long membership text ("VIP Kim Cương") would wrap into the top-up
    // button at 3:2: the card's lines are few, so the face shrinks to keep each whole.
    const float textWidth = 2 * sx * f.width / 3;
    // Lines are measured at size 30, the largest the card uses. The level line is left out of the
    // measuring.
    float widest = 0;
    for (const std::string& line : {name, "Thành viên: " + tier, "Tiền: " + money})
        widest = std::max(widest, TextMetrics::current().lineWidth(Utf8::decode(line), "Arial Rounded MT Bold", 30));
    // Shrinks in proportion and rounds down: with 400 available and a widest line of 500, 30 * 400
    // / 500 gives size 24.
    const float size = widest > textWidth ? std::floor(30 * textWidth / widest) : 30.0f;
    m_pText = TextLabel::create(m_sInfo, "Arial Rounded MT Bold", size, {textWidth, 0}, HAlign::Left);
    m_pText->setMaxLineWidth(4 * f.width * sy / 3);
    m_pText->setAnchorPoint({0, 0.5f});
    m_pText->setPosition(v.width / 2 - sx * f.width / 5, v.height * 9 / 20);

    content->addChild(m_pText);
    content->addChild(m_pAvatar);
    content->addChild(m_pClose);
    content->addChild(m_pBadge);
    // selfInfo may be null, in which case no card counts as the player's own and m_pNap stays
    // null.
    const bool own = GVariables::selfInfo && m_pUser->accountId == GVariables::selfInfo->accountId;
    if (own && topUpAllowed()) {
        m_pNap = PushButton::create("gd_naptien.png");
        m_pNap->setTouchEnabled(true);
        // Hangs from the text's foot, so its top half does not cover the last line.
        m_pNap->setAnchorPoint({0.5f, 1.0f});
        // The text is anchored at its vertical middle, so half its height below its position is
        // its foot.
        m_pNap->setPosition(v.width / 2, m_pText->getPosition().y - m_pText->getContentSize().height / 2);
        m_pNap->setScale(sy);
        m_pNap->setPressedActionEnabled(true);
        m_pNap->setTouchCallback([this](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                onTouchNapBtn();
        });
        content->addChild(m_pNap);
    }
    setContent(content);
    fadeInContent(1.0f);
}

void InfoPlayer::onClose() { BasePopup::onClose(); }

void InfoPlayer::onTouchCloseBtn() { onClose(); }

void InfoPlayer::onTouchNapBtn()
{
    // The listener is read after this call, so the popup has to outlive onClose.
    onClose();  // first, so the host can open the store as a popup of its own
    if (m_pListener)
        m_pListener->onNapChipPress();
}
