#pragma once

#include <string>

#include "platform/view/TextLayout.h"
#include "platform/view/ViewElement.h"

namespace platform {

// A text in a font by name and size. Its content size comes from the text
// metrics service: wrapped at the box width when it has one, else at the
// maximum line width when that is set; breaks at spaces only unless asked to
// break anywhere. An empty font name is the system font.
class TextLabel : public ViewElement {
public:
    static TextLabel* create();
    static TextLabel* create(const std::string& text, const std::string& font, float size,
                             const Extent2& dimensions = {}, HAlign hAlign = HAlign::Left,
                             VAlign vAlign = VAlign::Top);

    // --- text
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return m_font; }
    void setFontSize(float size);
    float getFontSize() const { return m_size; }
    void setTextColor(const Rgba4& color) { m_textColor = color; }
    const Rgba4& getTextColor() const { return m_textColor; }

    // --- layout
    void setDimensions(float width, float height);            // 0: fit the text in that dimension
    void setWidth(float width) { setDimensions(width, m_box.height); }
    Extent2 getDimensions() const { return m_box; }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return m_maxLineWidth; }
    void setHorizontalAlignment(HAlign align);
    void setVerticalAlignment(VAlign align);
    HAlign getHorizontalAlignment() const { return m_hAlign; }
    VAlign getVerticalAlignment() const { return m_vAlign; }
    void setLineBreakWithoutSpace(bool anywhere);             // split a word wider than a line too
    const TextLayout& getLayout() const { return m_layout; }  // the lines a renderer draws
    size_t getLineCount() const { return m_layout.lines().size(); }
    void relayout();                                          // after the metrics service changed

    const char* typeName() const override { return "TextLabel"; }
    std::string describe() const override { return "\"" + m_text + "\""; }

protected:
    TextLabel();

private:
    std::string m_text;
    std::string m_font;
    float m_size = 20.0f;
    Rgba4 m_textColor;
    Extent2 m_box;
    float m_maxLineWidth = 0.0f;
    HAlign m_hAlign = HAlign::Left;
    VAlign m_vAlign = VAlign::Top;
    bool m_breakAnywhere = false;
    TextLayout m_layout;
};

}  // namespace platform
