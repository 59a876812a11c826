/*
 * Lays out the message box on the dimmed base popup and turns a press of OK into the one listener
 * operation its kind selects. Opening builds the picture, buttons and text at sizes taken from the
 * visible area, hands them to the base as its content, then starts the pop-in. Both buttons end in
 * onClose, where the base takes the box down, except that OK leaves a kind 16 box open.
 */
#include "ui/AlertPopup.h"

#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"

using namespace platform;

// The listener is held as a bare pointer, so it must still exist when OK is pressed; the data is
// retained.
AlertPopup::AlertPopup(const std::string& message, int32_t kind, AlertDelegate* listener, CountedObject* data)
    : m_sMessage(message), m_iKind(kind), m_pListener(listener), m_pData(data)
{
}

AlertPopup::AlertPopup(const std::string& message) : AlertPopup(message, 0, nullptr, nullptr) {}

AlertPopup::AlertPopup() : AlertPopup("Content alert") {}

AlertPopup* AlertPopup::create() { return autoreleased<AlertPopup>(); }

AlertPopup* AlertPopup::create(const std::string& message) { return autoreleased<AlertPopup>(message); }

void AlertPopup::onOpen()
{
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* content = makeContent();

    Picture* bg = Picture::create("bg_notice.png");
    const Extent2 bgSize = bg->getImageSize();
    // Stretches the picture to 60% of the visible width and 62.5% of its height, each axis on its
    // own: 1280 wide with a 384 picture gives 768 / 384 = 2.
    const float sx = v.width * 12 / 20 / bgSize.width;
    const float sy = static_cast<float>(v.height * 12.5 / 20 / bgSize.height);
    bg->setScale(sx, sy);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(v.width / 2, v.height / 2);

    m_pClose = PushButton::create("btn_close.png");
    const Extent2 closeSize = m_pClose->getNormalTextureSize();
    m_pClose->setTouchEnabled(true);
    m_pClose->setAnchorPoint({1, 1});
    // Measured from the picture's centre to its drawn top right corner, then inwards: centre 640,
    // drawn width 768 and a button 60 wide give 640 + 384 - 30 - 5 = 989.
    m_pClose->setPosition(bg->getPosition().x + sx * bgSize.width / 2 - closeSize.width / 2 - 5,
                          bg->getPosition().y + sy * bgSize.height / 2 - closeSize.height / 2 - 5);
    m_pClose->setScale(1.1f);
    m_pClose->setPressedActionEnabled(true);
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onClose();
    });

    m_pOk = PushButton::create("button_choingay.png");
    const Extent2 okSize = m_pOk->getNormalTextureSize();
    m_pOk->setTouchEnabled(true);
    // One button height, scaled by sy, above the picture's lower edge.
    m_pOk->setPosition(v.width / 2, v.height / 2 - sy * bgSize.height / 2 + sy * okSize.height);
    m_pOk->setTitleFontSize(okSize.height * 0.45f);  // drawn at 1.35: the caption keeps clear of the ends
    m_pOk->setScale(1.35f);
    m_pOk->setPressedActionEnabled(true);
    m_pOk->setTitleText("Đồng Ý");
    m_pOk->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onOkPress();
    });

    m_pText = TextLabel::create(m_sMessage, "Arial Rounded MT Bold", 28, {sx * bgSize.width - 50, 0},
                                HAlign::Center, VAlign::Top);
    m_pText->setMaxLineWidth(2 * bgSize.height * sy);
    m_pText->setAnchorPoint({0.5f, 0.5f});
    m_pText->setPosition(v.width / 2, v.height / 2);

    content->addChild(bg);
    content->addChild(m_pOk);
    content->addChild(m_pText);
    setContent(content);
    if (hasCloseButton(m_iKind))
        content->addChild(m_pClose);
    else
        m_pClose = nullptr;  // never added: the pool frees it
    // Must follow setContent: without content the base returns here and nothing is animated.
    fadeInContent(1.0f);
}

void AlertPopup::onClose() { BasePopup::onClose(); }

// The listener runs first, while the box is still open. Kinds without a case, such as 0, only
// close.
void AlertPopup::onOkPress()
{
    if (m_pListener) {
        switch (m_iKind) {
        case 1: m_pListener->onInviteConfirm(m_pData.get()); break;
        case 2: m_pListener->onBackConfirm(); break;
        case 3: m_pListener->onCheckReconnectConfirm(m_pData.get()); break;
        case 4: m_pListener->onQuestNewPlayerConfirm(); break;
        case 11: m_pListener->onLoginErrorConfirm(); break;
        case 12: m_pListener->onJoinRoomErrorConfirm(); break;
        case 14: m_pListener->onSignUpConfirm(); break;
        case 15: m_pListener->onDisconnectConfirm(); break;
        case 16: m_pListener->onUpdateConfirm(); return;  // the new-version box stays up
        case 17: m_pListener->onCheckNetworkConfirm(); break;
        default: break;
        }
    } else if (m_iKind == 16) {
        return;
    }
    // Harmless if the listener has already closed the box: the base ignores a second close.
    onClose();
}
