#pragma once

#include <string>
#include <vector>

#include "platform/view/Geometry.h"

namespace platform {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Lines of a text laid out for a box: what labels report as their content size
// and what a renderer draws. Breaks at spaces; a word wider than the width
// keeps its own line, or is split where it must be when asked; "\n" always
// breaks.
class TextLayout {
public:
    struct Line {
        std::string text;   // valid UTF-8
        float width;
        Point2 origin;      // bottom-left of the line in the element's space
    };
    struct Options {
        std::string font;
        float size = 20.0f;
        float wrapWidth = 0.0f;     // 0: no wrapping
        Extent2 box;                // 0 in a dimension: fit the text
        HAlign hAlign = HAlign::Left;
        VAlign vAlign = VAlign::Top;
        bool breakAnywhere = false;  // split a word wider than the width
    };

    static TextLayout layout(const std::string& text, const Options& options);

    const std::vector<Line>& lines() const { return m_lines; }
    Extent2 size() const { return m_size; }
    float lineHeight() const { return m_lineHeight; }

private:
    std::vector<Line> m_lines;
    Extent2 m_size;
    float m_lineHeight = 0.0f;
};

}  // namespace platform
