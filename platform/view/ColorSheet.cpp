/*
 * Builds filled rectangles through one create function that sets colour, opacity and size; the
 * other two supply the visible size or turn its result into a gradient.
 */
#include "platform/view/ColorSheet.h"

#include "platform/host/ScreenHost.h"

namespace platform {

ColorSheet* ColorSheet::create(const Rgba4& color)
{
    // Read once, so the sheet keeps this size if the visible area changes later.
    const Extent2 size = ScreenHost::instance().getVisibleSize();
    return create(color, size.width, size.height);
}

ColorSheet* ColorSheet::create(const Rgba4& color, float width, float height)
{
    auto* c = new ColorSheet();
    c->init();
    c->setColor(color.rgb());
    c->setOpacity(color.a);
    c->setContentSize({width, height});
    // A plain sheet has both ends equal to its first colour; a later setColor does not change
    // them.
    c->m_start = c->m_end = color;
    c->autorelease();
    return c;
}

ColorSheet* ColorSheet::createGradient(const Rgba4& start, const Rgba4& end, float width, float height,
                                       const Point2& direction)
{
    ColorSheet* c = create(start, width, height);
    c->setOpacity(255);  // each end has its own alpha
    c->m_gradient = true;
    c->m_start = start;
    c->m_end = end;
    c->m_direction = direction;
    return c;
}

ColorSheet::ColorSheet() { setIgnoreAnchorForPosition(true); }

}  // namespace platform
