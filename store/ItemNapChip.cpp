/*
 * Builds one row of the top-up hub, placing its parts across the screen in twentieths of the
 * visible width and up or down from the row's middle. When a touch ends on the transparent button,
 * the row's key goes to the delegate.
 */
#include "store/ItemNapChip.h"

#include "platform/host/ScreenHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextWidget.h"

using namespace platform;

namespace {
constexpr const char* kFont = "Arial Rounded MT Bold";
}

ItemNapChip* ItemNapChip::create(const std::string& title, const std::string& subtitle)
{
    auto* row = new ItemNapChip();
    row->build(title, subtitle);
    row->autorelease();
    return row;
}

void ItemNapChip::build(const std::string& title, const std::string& subtitle)
{
    // The title doubles as the key, so the delegate must compare with the same text, and rows with
    // equal titles look alike to it.
    m_sKey = title;
    const float w = ScreenHost::instance().getVisibleSize().width;

    PushButton* chip = PushButton::create("chip_logo.png", "chip_logo.png");
    chip->setScale(1.3f);
    chip->setAnchorPoint({0.5f, 0.5f});
    chip->setPosition(w * 1.5f / 20, 0);
    addChild(chip);

    Picture* arrow = Picture::create("mui_ten_news.png");
    arrow->setAnchorPoint({0.5f, 0.5f});
    arrow->setPosition(w * 18.5f / 20, 0);
    addChild(arrow);

    Picture* line = Picture::create("gach_ngang_nap_chip.png");
    line->setAnchorPoint({0, 0.5f});
    line->setPosition(w * 2.5f / 20, -50);
    addChild(line);

    m_pTitle = TextWidget::create(title, kFont, 25);
    m_pTitle->setAnchorPoint({0, 0.5f});
    m_pTitle->setPosition(w * 2.5f / 20, 20);
    addChild(m_pTitle);

    m_pSubtitle = TextWidget::create(subtitle, kFont, 20);
    m_pSubtitle->setAnchorPoint({0, 0.5f});
    m_pSubtitle->setPosition(w * 2.5f / 20, -20);
    addChild(m_pSubtitle);

    // Added last, so it lies over the chip and takes every touch on the row.
    m_pTouch = PushButton::create("menu_ngang_up.png");
    const Extent2 bar = m_pTouch->getContentSize();
    // Only the width is stretched: a picture 500 wide on a screen 1000 wide gets 2.
    if (bar.width > 0)
        m_pTouch->setScaleX(w / bar.width);
    m_pTouch->setOpacity(0);
    m_pTouch->setAnchorPoint({0.5f, 0.5f});
    m_pTouch->setPosition(w / 2, 0);
    m_pTouch->setTouchCallback([this](Widget*, TouchPhase phase) {
        // The delegate is looked up at the touch, so it may be set after create; without one the
        // touch does nothing.
        if (phase == TouchPhase::Ended && m_pDelegate)
            m_pDelegate->onItemNapChip(m_sKey);
    });
    addChild(m_pTouch);

    // Texts 30 and 24 high give 84.
    setContentSize({0, m_pTitle->getContentSize().height + 30 + m_pSubtitle->getContentSize().height});
}
