/*
 * Builds a small popup around one on/off switch and a close button, with SoundManager's volume as
 * the only state behind the switch. onOpen picks the switch's picture from that volume, and a
 * finished touch goes to onMusicPress, which changes volume and picture together. The layer keeps
 * no copy of the setting, so a popup opened later shows the current one again. onMusicPress needs
 * the button that onOpen creates.
 */
#include "hall/OVSettingLayer.h"

#include "core/SoundManager.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"

using namespace platform;

OVSettingLayer* OVSettingLayer::create() { return autoreleased<OVSettingLayer>(); }

void OVSettingLayer::onOpen()
{
    BasePopup::onOpen();
    // The panel follows the window, the x positions the visible area: on a wide
    // window the switch sits left of the panel's middle, as it always has.
    const Extent2 V = ScreenHost::instance().getVisibleSize();
    const Extent2 N = ScreenHost::instance().getWindowSize();

    FramePanel* content = FramePanel::create({N.width * 0.65f, N.height * 0.5f});
    content->setBackgroundImage("bg_amthanh.png");
    content->setAnchorPoint({0.5f, 0.5f});
    content->setPosition(N.width * 0.5f, N.height * 0.5f);
    // Heights inside the panel count up from its bottom edge, so P - 165 puts the caption and the
    // switch on one line, 165 below the top.
    const float P = content->getContentSize().height;

    TextLabel* caption = TextLabel::create("Âm thanh", "UTM American Sans", 24);
    caption->setTextColor(Rgba4(Rgb3::white()));
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(V.width * 4 / 20, P - 165);

    m_pSound = PushButton::create("turn_on.png", "turn_on.png");
    m_pSound->setAnchorPoint({0, 0.5f});
    m_pSound->setPosition(V.width * 7.5f / 20, P - 165);
    m_pSound->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onMusicPress();
    });

    m_pClose = PushButton::create("bt_dangky.png");
    m_pClose->setTitleText("Đóng");
    m_pClose->setTitleFontName("UTM American Sans");
    m_pClose->setTitleFontSize(26);
    m_pClose->setScale(0.85f);
    m_pClose->setAnchorPoint({0.5f, 0.5f});
    m_pClose->setPosition(content->getContentSize().width * 0.5f, P * 0.25f + 10);
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            BasePopup::onClose();
    });

    m_pSound->loadTextureNormal(SoundManager::getVolume() == 0 ? "turn_off.png" : "turn_on.png");

    content->addChild(caption, 2);
    content->addChild(m_pSound, 2);
    content->addChild(m_pClose, 2);
    setContent(content);
    fadeInContent(1.3f);
}

void OVSettingLayer::onClose() { BasePopup::onClose(); }

void OVSettingLayer::onMusicPress()
{
    // Read once, before anything changes, since picture and volume both follow from it. Any volume
    // but 0 counts as on: from 0.4 a press goes to 0 and the next one to 1, not back to 0.4.
    const bool off = SoundManager::getVolume() == 0;
    m_pSound->loadTextureNormal(off ? "turn_on.png" : "turn_off.png");
    SoundManager::setVolume(off ? 1.0f : 0.0f);
    SoundManager::playSound("click", "");  // after the change: switching off is silent
}
