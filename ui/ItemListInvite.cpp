/*
 * Lays out one invite row from a name, an amount and a server user id, and sends the invitation
 * when its button is released. The id is stored during set-up and read again in onBtInvite, which
 * then switches the button off. ListInviteLayer builds these rows and adds up their content
 * heights to size its scroll area.
 */
#include "ui/ItemListInvite.h"

#include <algorithm>

#include "core/Utils.h"
#include "net/SFSConnection.h"
#include "net/SharedRequests.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextWidget.h"
#include "platform/view/Utf8.h"

using namespace platform;

ItemListInvite::ItemListInvite(const std::string& name, double money, int32_t serverUserId)
{
    // The qualified call runs this class's init; an override in a derived class could not be
    // reached from this constructor anyway.
    ItemListInvite::init(name, money, serverUserId);
}

void ItemListInvite::init(const std::string& name, double money, int32_t serverUserId)
{
    initLayout(name, money, serverUserId);
}

void ItemListInvite::initLayout(const std::string& name, double money, int32_t serverUserId)
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    m_iServerUserId = serverUserId;

    Picture* chip = Picture::create("chip_logo.png");
    chip->setAnchorPoint({0, 0});
    // Columns are fractions of the screen's width: at 1000 wide the name starts at 50, the chip at
    // 250, and the invite button's right edge is at 550.
    chip->setPosition(v.width * 5 / 20, 0);

    m_pName = TextWidget::create(platform::Utf8::cut(name, 10), "Arial Rounded MT Bold", 22);
    m_pName->setAnchorPoint({0, 0});
    m_pName->setPosition(v.width / 20, 0);

    m_pMoney = TextWidget::create(Utils::AddCommas(money), "Arial Rounded MT Bold", 22);
    m_pMoney->setAnchorPoint({0, 0});
    // Starts 5 units past the chip's right edge, so the chip has to be placed first.
    m_pMoney->setPosition(chip->getPosition().x + chip->getImageSize().width + 5, 0);

    m_pInvite = PushButton::create("button_done.png");
    m_pInvite->setTitleText("Mời");
    m_pInvite->setTitleFontSize(m_pInvite->getNormalTextureSize().height * 0.65f);
    m_pInvite->setAnchorPoint({1, 0});
    m_pInvite->setPosition(m_pName->getPosition().x + v.width * 0.5f, 0);
    m_pInvite->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onBtInvite();
    });

    addChild(m_pName, 2);
    addChild(m_pMoney, 2);
    addChild(chip, 2);
    addChild(m_pInvite, 0);
    // As tall as its taller part: rows of the chip's height laid the invite buttons over each other.
    setContentSize({0, std::max(chip->getImageSize().height, m_pInvite->getNormalTextureSize().height)});
}

void ItemListInvite::onBtInvite()
{
    SFSConnection::getInstance()->sendRequest(SharedRequests::kInvite, SharedRequests::invite(m_iServerUserId));
    // Nothing in this class turns touches back on, but reopening the list builds new rows whose
    // buttons work again.
    m_pInvite->setTouchEnabled(false);  // a row invites once
    m_pInvite->setOpacity(80);
}
