/*
 * Stores the text settings of a widget and lays the text out again after each change that affects
 * its size or lines. relayout is the one place where the fields become a layout and a content
 * size.
 */
#include "platform/view/TextWidget.h"

namespace platform {

TextWidget* TextWidget::create(const std::string& text, const std::string& font, float size)
{
    auto* w = new TextWidget();
    w->init();
    w->m_text = text;
    w->m_font = font;
    w->m_size = size;
    // Gives the widget its size before the caller sees it.
    w->relayout();
    w->autorelease();
    return w;
}

void TextWidget::setString(const std::string& text)
{
    m_text = text;
    relayout();
}

void TextWidget::setFontName(const std::string& font)
{
    m_font = font;
    relayout();
}

void TextWidget::setFontSize(float size)
{
    m_size = size;
    relayout();
}

void TextWidget::setTextAreaSize(const Extent2& size)
{
    m_area = size;
    relayout();
}

void TextWidget::setTextHorizontalAlignment(HAlign align)
{
    m_hAlign = align;
    relayout();
}

void TextWidget::setTextVerticalAlignment(VAlign align)
{
    m_vAlign = align;
    relayout();
}

void TextWidget::relayout()
{
    TextLayout::Options o;
    o.font = m_font;
    o.size = m_size;
    // The area width serves as both wrap width and box width. At zero the text is not wrapped and
    // the widget is as wide as its widest line.
    o.wrapWidth = m_area.width;
    o.box = m_area;
    o.hAlign = m_hAlign;
    o.vAlign = m_vAlign;
    m_layout = TextLayout::layout(m_text, o);
    setContentSize(m_layout.size());
}

}  // namespace platform
