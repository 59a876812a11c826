/*
 * Builds a modal message box with a confirm and a close button and turns a tap into one outcome.
 * onOpen lays out the content once, scaled to the visible screen, and wires both buttons to their
 * handlers. Each handler ignores a closed box, closes it, and then either sends the kick request
 * or reports a target to the delegate, if one is set.
 */
#include "games/chess/CT_AlertPopup.h"

#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "games/chess/CT_SFSRequest.h"
#include "platform/host/ScreenHost.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"

using namespace platform;

CT_AlertPopup* CT_AlertPopup::create(const std::string& message, int32_t kind)
{
    return platform::autoreleased<CT_AlertPopup>(message, kind);
}

void CT_AlertPopup::onOpen()
{
    CT_BasePopup::onOpen();
    // The base class runs on each opening, but the widgets are built only while there is no
    // content yet.
    if (getContent())
        return;  // opened once
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* content = FramePanel::create();

    Picture* background = Picture::create("bg_notice.png");
    const Extent2 pic = background->getImageSize();
    // Stretches the picture to 11/20 of the visible width: at 1000 wide, a picture of 500 gets 550
    // / 500 = 1.1. A picture without size keeps scale 1, which avoids a division by zero.
    const float sx = pic.width > 0 ? v.width * 11 / 20 / pic.width : 1.0f;
    const float sy = pic.height > 0 ? v.height * 11.5f / 20 / pic.height : 1.0f;
    background->setScale(sx, sy);
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(v.width / 2, v.height / 2);

    m_pClose = PushButton::create("btn_close.png");
    // An anchor beyond 1 puts the whole button below and left of its position, half its own size
    // away, so it sits inside the background's top right corner.
    m_pClose->setAnchorPoint({1.5f, 1.5f});
    m_pClose->setPosition(v.width / 2 + sx * pic.width / 2 - 5, v.height / 2 + sy * pic.height / 2 - 10);
    m_pClose->setPressedActionEnabled(true);

    m_pOk = PushButton::create("button_choingay.png");
    m_pOk->setAnchorPoint({0.5f, 0.5f});
    m_pOk->setPosition(v.width / 2, v.height / 2 - sy * pic.height / 2 + 60);
    m_pOk->setTitleFontSize(m_pOk->getNormalTextureSize().height * 0.6f);
    m_pOk->setScale(sx, sy);
    m_pOk->setPressedActionEnabled(true);
    m_pOk->setTitleText("Đồng Ý");

    m_pText = TextLabel::create(isKick() ? "Bạn có chắc muốn kick người chơi" : m_sMessage, "Arial Rounded MT Bold", 30,
                                {sx * pic.width - 50, 0}, HAlign::Center);
    m_pText->setMaxLineWidth(2 * pic.height * sy);
    m_pText->setAnchorPoint({0.5f, 0.5f});
    m_pText->setPosition(v.width / 2, v.height / 2 - 30);

    m_pOk->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTouchOkBtn();
    });
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTouchCloseBtn();
    });
    content->addChild(background);
    content->addChild(m_pClose);
    content->addChild(m_pOk);
    content->addChild(m_pText);
    setContent(content);
    fadeInContent(1.0f);
}

void CT_AlertPopup::onTouchOkBtn()
{
    if (isClosed())
        return;
    Retained<CT_AlertPopup> keep(this);  // the report may switch scenes under us
    SoundManager::playSound("click", "");
    onClose();
    NoticeBoard::instance().removeAllObservers(this);
    // Tested before the kind is compared, because for a kick the kind is a user id and may itself
    // be 2.
    if (isKick()) {
        Singleton<CT_SFSRequest>::getInstance()->sendKick(m_iKind);
        return;
    }
    if (m_pDelegate)
        m_pDelegate->onAlertPopupDelegate(m_iKind == 2 ? 1 : 6);
}

void CT_AlertPopup::onTouchCloseBtn()
{
    if (isClosed())
        return;
    Retained<CT_AlertPopup> keep(this);
    SoundManager::playSound("click", "");
    onClose();
    // Closing reports only a lost connection; for the other kinds it just dismisses the box and
    // the player stays where they are.
    if (m_iKind == 2 && !isKick() && m_pDelegate)
        m_pDelegate->onAlertPopupDelegate(1);
}
