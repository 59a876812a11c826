/*
 * Keeps a text with its font and box settings, and a layout computed from them. Setters that
 * affect the layout store their value and call relayout at once, so the lines and the content size
 * stay in step with the fields.
 */
#include "platform/view/TextLabel.h"

namespace platform {

TextLabel* TextLabel::create()
{
    auto* l = new TextLabel();
    l->init();
    l->autorelease();
    return l;
}

TextLabel* TextLabel::create(const std::string& text, const std::string& font, float size, const Extent2& dimensions,
                             HAlign hAlign, VAlign vAlign)
{
    TextLabel* l = create();
    l->m_text = text;
    l->m_font = font;
    l->m_size = size;
    l->m_box = dimensions;
    l->m_hAlign = hAlign;
    l->m_vAlign = vAlign;
    // The fields are written directly above, so the text is laid out once here rather than once
    // per setter.
    l->relayout();
    return l;
}

TextLabel::TextLabel() { setAnchorPoint({0.5f, 0.5f}); }

void TextLabel::setString(const std::string& text)
{
    // The same text costs no layout. After a change of the metrics service, call relayout instead,
    // as setting an equal string would keep the old sizes.
    if (text == m_text)
        return;
    m_text = text;
    relayout();
}

void TextLabel::setFontName(const std::string& font)
{
    m_font = font;
    relayout();
}

void TextLabel::setFontSize(float size)
{
    m_size = size;
    relayout();
}

void TextLabel::setDimensions(float width, float height)
{
    m_box = {width, height};
    relayout();
}

void TextLabel::setMaxLineWidth(float width)
{
    m_maxLineWidth = width;
    relayout();
}

void TextLabel::setHorizontalAlignment(HAlign align)
{
    m_hAlign = align;
    relayout();
}

void TextLabel::setVerticalAlignment(VAlign align)
{
    m_vAlign = align;
    relayout();
}

void TextLabel::setLineBreakWithoutSpace(bool anywhere)
{
    m_breakAnywhere = anywhere;
    relayout();
}

void TextLabel::relayout()
{
    TextLayout::Options o;
    o.font = m_font;
    o.size = m_size;
    // A box width wins over the maximum line width. With box width 0 and a maximum of 300 the text
    // wraps at 300, but the label is only as wide as its widest line.
    o.wrapWidth = m_box.width > 0.0f ? m_box.width : m_maxLineWidth;
    o.box = m_box;
    o.hAlign = m_hAlign;
    o.vAlign = m_vAlign;
    o.breakAnywhere = m_breakAnywhere;
    m_layout = TextLayout::layout(m_text, o);
    // Takes the laid out size, which equals the box in each dimension where the box is above zero.
    setContentSize(m_layout.size());
}

}  // namespace platform
