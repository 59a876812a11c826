#include "hall/TreasureLayer.h"

#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/PushButton.h"

using namespace platform;

TreasureLayer::TreasureLayer(const std::string& body) : m_sBody(body) {}

void TreasureLayer::onOpen()
{
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* content = makeContent();
    PushButton* close = PushButton::create("btn_close.png", "btn_close.png");
    close->setTouchEnabled(true);
    close->setAnchorPoint({1, 1});
    close->setPosition(v.width * 0.8f, v.height * 0.85f);
    close->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Began)
            onClose();
    });
    content->addChild(close, 2);
    setContent(content);
    fadeInContent(1.0f);
}
