/*
 * Measures a vertical list before placing it. Each layout adds up the scaled item heights and
 * margins, sizes the inner container to the sum and leaves the placing to ScrollPane.
 */
#include "platform/view/ListPane.h"

namespace platform {

ListPane* ListPane::create(const Extent2& viewSize)
{
    auto* l = new ListPane();
    l->init();
    l->setContentSize(viewSize);
    l->autorelease();
    return l;
}

ListPane::ListPane()
{
    setDirection(Direction::Vertical);
    setLayoutType(Layout::Vertical);
}

void ListPane::setItemsMargin(float margin)
{
    m_margin = margin;
    doLayout();
}

ViewElement* ListPane::getItem(size_t index) const
{
    const auto& items = getInnerContainer()->getChildren();
    return index < items.size() ? items[index] : nullptr;
}

void ListPane::removeItem(size_t index)
{
    if (ViewElement* item = getItem(index))
        removeChild(item);
}

void ListPane::doLayout()
{
    if (m_fitting || !getInnerContainer())
        return;
    float total = 0.0f;
    const auto& items = getInnerContainer()->getChildren();
    // Three items 40 high at scale 1 with a margin of 5 give 120 + 2 * 5 = 130.
    for (const ViewElement* item : items)
        total += item->getContentSize().height * item->getScaleY();
    if (items.size() > 1)
        total += m_margin * static_cast<float>(items.size() - 1);
    // doLayout is virtual, so setInnerContainerSize comes back here; without the flag the two
    // would call each other without end.
    m_fitting = true;  // setting the inner size lays out again
    setInnerContainerSize({getContentSize().width, total});
    m_fitting = false;
    ScrollPane::doLayout();
}

}  // namespace platform
