#include "ui/BasePopup.h"

#include "core/SoundManager.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/EaseMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/Parallel.h"
#include "platform/motion/ScaleMotion.h"
#include "platform/view/FramePanel.h"
#include "platform/view/ImageWidget.h"

using namespace platform;

BasePopup::BasePopup() = default;

BasePopup::~BasePopup() = default;

void BasePopup::onOpen()
{
    if (m_bOpened)
        return;
    m_bOpened = true;
    // The window, not the visible area: the dimmer must also cover what lies outside the design size.
    const Extent2 window = ScreenHost::instance().getWindowSize();
    m_pOverlay = ImageWidget::create("theblack_overlay.jpg");
    m_pOverlay->setTouchEnabled(true);
    m_pOverlay->setOpacity(100);
    m_pOverlay->setScale(window.width * 0.25f, window.height * 0.25f);  // the picture is 4 x 4
    m_pOverlay->setAnchorPoint({0.5f, 0.5f});
    m_pOverlay->setPosition(window.width / 2, window.height / 2);
    addChild(m_pOverlay, 0);
}

void BasePopup::onClose()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    SoundManager::playSound("click", "");
    giveUpHostReference();
    if (m_pContent)
        removeChild(m_pContent);
    if (m_pOverlay)
        removeChild(m_pOverlay);
    removeAllChildren();
    m_pContent = nullptr;
    m_pOverlay = nullptr;
    removeFromParent();  // the tree's reference, too, goes at the end of the frame
}

void BasePopup::onExit()
{
    Sheet::onExit();
    giveUpHostReference();  // left the tree without onClose: the host's reference must not leak
}

void BasePopup::giveUpHostReference()
{
    if (m_bHostReleased)
        return;
    m_bHostReleased = true;
    autorelease();
}

void BasePopup::fadeInContent(float scale)
{
    if (!m_pContent)
        return;
    m_pContent->setScale(0.2f);
    m_pContent->setOpacity(51);
    m_pContent->runMotion(Parallel::create({
        EaseMotion::in(ScaleMotion::to(0.2, scale), 0.3f),
        EaseMotion::in(FadeMotion::to(0.3, 255), 0.5f),
    }));
}

FramePanel* BasePopup::makeContent()
{
    const Extent2 visible = ScreenHost::instance().getVisibleSize();
    FramePanel* panel = FramePanel::create(visible);
    panel->setAnchorPoint({0.5f, 0.5f});  // the pop-in grows from the middle of the screen
    panel->setPosition(visible.width / 2, visible.height / 2);
    return panel;
}

void BasePopup::setContent(FramePanel* content)
{
    m_pContent = content;
    addChild(content);
}
