/*
 * Puts a dimming, touch-blocking picture behind a content panel, pops the panel in and later takes
 * both down. The opened and closed flags are each set once and not reset, so a popup makes a
 * single pass and is not reopened. setContent has to come before fadeInContent, which otherwise
 * does nothing.
 */
#include "games/chess/CT_BasePopup.h"

#include "platform/host/ScreenHost.h"
#include "platform/motion/EaseMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/Parallel.h"
#include "platform/motion/ScaleMotion.h"
#include "platform/view/FramePanel.h"
#include "platform/view/ImageWidget.h"

using namespace platform;

void CT_BasePopup::onOpen()
{
    if (m_bOpened)
        return;
    m_bOpened = true;
    const Extent2 window = ScreenHost::instance().getWindowSize();
    m_pOverlay = ImageWidget::create("theblack_overlay.jpg");
    m_pOverlay->setTouchEnabled(true);
    m_pOverlay->setOpacity(122);
    // With a window 1280 wide the factor is 320, and 4 x 320 covers the full width.
    m_pOverlay->setScale(window.width * 0.25f, window.height * 0.25f);  // the picture is 4 x 4
    m_pOverlay->setAnchorPoint({0.5f, 0.5f});
    m_pOverlay->setPosition(window.width / 2, window.height / 2);
    addChild(m_pOverlay, 0);
}

void CT_BasePopup::onClose()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    if (m_pContent && m_pContent->getParent())
        m_pContent->removeFromParent();
    if (m_pOverlay)
        m_pOverlay->removeFromParent();
    removeAllChildren();
    // These pointers own nothing, so they are cleared once the tree has let the children go.
    m_pContent = nullptr;
    m_pOverlay = nullptr;
    removeFromParent();  // the tree's reference goes at the end of the frame
}

void CT_BasePopup::setContent(FramePanel* content)
{
    m_pContent = content;
    addChild(content, 1);
}

void CT_BasePopup::fadeInContent(float scale)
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
