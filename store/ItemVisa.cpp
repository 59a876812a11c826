/*
 * Builds one product tile: a button picture scaled to the screen, with the price and the chip
 * count over it. When a touch ends on the button, the product id goes to the delegate, if one is
 * set. The tile's origin is its lower left corner.
 */
#include "store/ItemVisa.h"

#include "platform/host/ScreenHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"

using namespace platform;

namespace {
constexpr const char* kFont = "Arial Rounded MT Bold";
}

ItemVisa* ItemVisa::create(const std::string& price, const std::string& chips, const std::string& itemId)
{
    auto* item = new ItemVisa();
    item->build(price, chips, itemId);
    item->autorelease();
    return item;
}

void ItemVisa::build(const std::string& price, const std::string& chips, const std::string& itemId)
{
    m_sKey = itemId;
    m_sChips = chips;
    const Extent2 v = ScreenHost::instance().getVisibleSize();

    m_pButton = PushButton::create("item_iap.png");
    const Extent2 picture = m_pButton->getContentSize();
    // On a screen of 1000 by 600 the tile becomes 350 by 120. A picture without a size keeps its
    // scale, as it cannot be divided by.
    if (picture.width > 0 && picture.height > 0)
        m_pButton->setScale(v.width * 7 / 20 / picture.width, v.height * 4 / 20 / picture.height);
    m_pButton->setAnchorPoint({0.5f, 0.5f});
    m_pButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended && m_pDelegate)
            m_pDelegate->onItemVisa(m_sKey);
    });
    // Worked out after the scaling, because picture holds the unscaled size; the texts and the
    // tile's own size depend on it.
    const Extent2 size{picture.width * m_pButton->getScaleX(), picture.height * m_pButton->getScaleY()};
    const Point2 mid{size.width / 2, size.height / 2};  // the layout is told from the button's centre
    m_pButton->setPosition(mid);
    addChild(m_pButton);

    m_pPrice = TextWidget::create(price + " VND", kFont, 22);
    m_pPrice->setTextColor(Rgba4(255, 255, 0, 255));
    m_pPrice->setAnchorPoint({0, 0.5f});
    m_pPrice->setPosition(mid.x - size.width * 0.125f, mid.y + 20);
    addChild(m_pPrice);

    m_pChips = TextLabel::create(chips + " chip", kFont, 20);
    m_pChips->setTextColor(Rgba4(255, 255, 255, 255));
    m_pChips->setAnchorPoint({1, 0.5f});
    m_pChips->setPosition(mid.x + size.width / 2 - 16, mid.y - 25);  // inside the plate's rounded edge
    addChild(m_pChips);

    setContentSize(size);
}

// The inner button is what calls the delegate, so it is switched together with the panel. It
// exists once create has returned.
void ItemVisa::setEnabled(bool enabled)
{
    FramePanel::setEnabled(enabled);
    m_pButton->setEnabled(enabled);
}
