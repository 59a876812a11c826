/*
 * Builds one invite row from left to right, placing each text after the measured width of what
 * precedes it, and wires the button to a single invitation. The button's touch-enabled flag is the
 * row's only memory that the invitation went out.
 */
#include "games/chess/CT_ItemListInvite.h"

#include <algorithm>

#include "core/Singleton.h"
#include "core/Utils.h"
#include "games/chess/CT_SFSRequest.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextWidget.h"

using namespace platform;

namespace {
constexpr float kRowGap = 4;  // between the buttons of two rows
}  // namespace

CT_ItemListInvite* CT_ItemListInvite::create(const std::string& name, double money, int32_t userId, float rowPad)
{
    auto* row = new CT_ItemListInvite();
    row->build(name, money, userId, rowPad);
    row->autorelease();
    return row;
}

// Items sit on y 0 with a left-middle anchor, so the row's origin is its left middle. The height
// is the larger need: chip 40 with pad 10 asks for 50, a button 52 high asks for 56, so the row is
// 56.
void CT_ItemListInvite::build(const std::string& name, double money, int32_t userId, float rowPad)
{
    const float w = ScreenHost::instance().getVisibleSize().width;
    m_iUserId = userId;
    Picture* chip = Picture::create("chip_logo.png");
    chip->setAnchorPoint({0, 0.5f});
    chip->setPosition(0, 0);
    const float chipWidth = chip->getContentSize().width;

    m_pName = TextWidget::create(name, "Arial Rounded MT Bold", 22);
    m_pName->setTextColor({0, 0, 0, 255});
    m_pName->setAnchorPoint({0, 0.5f});
    m_pName->setPosition(chipWidth + 15, 0);

    m_pMoney = TextWidget::create(Utils::AddCommas(money), "Arial Rounded MT Bold", 22);
    m_pMoney->setTextColor({0, 0, 0, 255});
    m_pMoney->setAnchorPoint({0, 0.5f});
    // The money follows the measured name and so shifts from row to row; the button starts a fixed
    // share of the screen after the name's left edge and lines up.
    m_pMoney->setPosition(m_pName->getPosition().x + m_pName->getContentSize().width + 25, 0);

    m_pInvite = PushButton::create("button_done.png");
    m_pInvite->setTitleFontSize(m_pInvite->getNormalTextureSize().height * 0.65f);
    m_pInvite->setTitleText("Mời");
    m_pInvite->setAnchorPoint({0, 0.5f});
    m_pInvite->setPosition(m_pName->getPosition().x + w / 3.1f, 0);
    m_pInvite->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onBtInvite();
    });

    addChild(m_pName, 2);
    addChild(m_pMoney, 2);
    addChild(chip, 2);
    addChild(m_pInvite);
    // As tall as the chip the rows' buttons ran into each other: a row holds its button too.
    setContentSize({0, std::max(chip->getContentSize().height + rowPad, m_pInvite->getNormalTextureSize().height + kRowGap)});
}

void CT_ItemListInvite::onBtInvite()
{
    if (!m_pInvite->isTouchEnabled())
        return;  // a row invites once
    Singleton<CT_SFSRequest>::getInstance()->sendInvite(m_iUserId);
    // This is what the guard at the top tests, so direct calls are stopped as well; the opacity
    // only shows it.
    m_pInvite->setTouchEnabled(false);
    m_pInvite->setOpacity(80);
}
