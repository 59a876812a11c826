/*
 * Declares a widget that pairs text settings with the layout made from them. Setters for text,
 * font, size, area and alignment refresh that layout, so getLayout and the content size can be
 * read right after them; the colour is stored alone.
 */
#pragma once

#include <string>

#include "platform/view/TextLayout.h"
#include "platform/view/Widget.h"

namespace platform {

// A text widget: one line sized to its text, or wrapped in a fixed area.
// Touch-disabled at first.
class TextWidget : public Widget {
public:
    static TextWidget* create(const std::string& text = "", const std::string& font = "", float size = 20.0f);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return m_font; }
    void setFontSize(float size);
    float getFontSize() const { return m_size; }
    void setTextColor(const Rgba4& color) { m_textColor = color; }
    const Rgba4& getTextColor() const { return m_textColor; }
    // The dimensions work separately: 200 x 0 wraps at 200 and grows in height with the lines.
    void setTextAreaSize(const Extent2& size);    // 0 x 0: fit the text
    void setTextHorizontalAlignment(HAlign align);
    void setTextVerticalAlignment(VAlign align);
    const TextLayout& getLayout() const { return m_layout; }
    // Needed after another TextMetrics service is installed, as the stored layout keeps the old
    // measurements.
    void relayout();

    const char* typeName() const override { return "TextWidget"; }
    std::string describe() const override { return "\"" + m_text + "\""; }

protected:
    TextWidget() = default;

private:
    std::string m_text;
    std::string m_font;
    float m_size = 20.0f;
    Rgba4 m_textColor;
    // Zero by default, which fits the widget to its text.
    Extent2 m_area;
    HAlign m_hAlign = HAlign::Left;
    VAlign m_vAlign = VAlign::Top;
    TextLayout m_layout;
};

}  // namespace platform
