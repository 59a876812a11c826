/*
 * Lays out one news row in twentieths of the visible screen and passes the row's content to the
 * delegate when its arrow is released. The row height comes from the title and the icon, so both
 * must exist before it is computed.
 */
#include "hall/ItemNews.h"

#include <algorithm>

#include "platform/host/ScreenHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"

using namespace platform;

ItemNews* ItemNews::create(const std::string& title, const std::string& content)
{
    return autoreleased<ItemNews>(title, content);
}

ItemNews::ItemNews(const std::string& title, const std::string& content) : m_sTitle(title), m_sContent(content)
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float W = v.width, H = v.height;

    m_pIcon = Picture::create("icon_bai.png");
    const Extent2 icon = m_pIcon->getImageSize();
    m_pIcon->setAnchorPoint({0, 0});
    m_pIcon->setScale(W * 1.5f / 20 / icon.width, H * 1.5f / 20 / icon.height);
    addChild(m_pIcon, 10);

    // Centred on 4/20 and 4/20 wide, the title covers 2/20 to 6/20 of the width, between the icon
    // and the arrow.
    m_pTitle = TextLabel::create(title, "", 20, {W * 4 / 20, 0}, HAlign::Center);
    m_pTitle->setAnchorPoint({0.5f, 0});
    m_pTitle->setTextColor(Rgba4(Rgb3::yellow()));
    m_pTitle->setPosition(W * 4 / 20, 0);
    addChild(m_pTitle);

    // Scaled by the icon's size, not its own: the arrow matches the icon's box.
    m_pArrow = PushButton::create("mui_ten_news.png");
    m_pArrow->setAnchorPoint({1, 0});
    m_pArrow->setPosition(W * 7 / 20, 0);
    m_pArrow->setScale(W / 20 / icon.width, H * 1.5f / 20 / icon.height);
    // The listener is read at the tap, not captured, so setDelegate() may come after creation.
    // Without a listener the tap does nothing.
    m_pArrow->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended && m_pListener)
            m_pListener->onItemNews(m_sContent);
    });
    addChild(m_pArrow);

    Picture* line = Picture::create("gach_ngang_nap_chip.png");
    line->setPosition(W * 3 / 20, 0);
    line->setScaleX(W * 6 / 20 / line->getImageSize().width);
    addChild(line);

    // The width is left at 0, so only the height of this size is of use to a list.
    setContentSize({0, rowHeight() + line->getImageSize().height});
}

// The icon counts at its scaled height, because getImageSize() gives the unscaled picture: 100
// high at scale 0.6 counts as 60.
float ItemNews::rowHeight() const
{
    return std::max(m_pTitle->getContentSize().height, m_pIcon->getImageSize().height * m_pIcon->getScaleY());
}
