/*
 * Turns a UTF-8 text into positioned lines. The text is decoded, cut at newlines into paragraphs,
 * and each paragraph is wrapped by Breaker, which appends to a shared list of lines. The lines are
 * then measured, the total size is settled, and only after that can each origin be computed,
 * because alignment depends on the final size.
 */
#include "platform/view/TextLayout.h"

#include <algorithm>

#include "platform/view/TextMetrics.h"
#include "platform/view/Utf8.h"

namespace platform {

namespace {

// Holds references to the metrics, options and output list of one layout call, so it must not
// outlive that call.
struct Breaker {
    const TextMetrics& metrics;
    const TextLayout::Options& o;
    std::vector<std::u32string>& out;

    float width(const std::u32string& s) const { return metrics.lineWidth(s, o.font, o.size); }

    void paragraph(const std::u32string& text)
    {
        // A paragraph that fits is kept whole with its spaces, and an empty one still gives an
        // empty line.
        if (o.wrapWidth <= 0.0f || width(text) <= o.wrapWidth) {
            out.push_back(text);
            return;
        }
        words(text);
    }

    // Greedy wrapping: a word joins the line while the result fits. At 10 units per character and
    // a width of 50, "aaa bb cccc" gives "aaa", "bb" and "cccc", since "aaa bb" would need 60.
    void words(const std::u32string& text)
    {
        std::u32string line;
        bool lineEmpty = true;
        size_t start = 0;
        // The end position itself is allowed, so a trailing space yields a last empty word; start
        // then passes the size and the loop ends.
        while (start <= text.size()) {
            size_t end = text.find(U' ', start);
            if (end == std::u32string::npos)
                end = text.size();
            const std::u32string word = text.substr(start, end - start);
            if (lineEmpty) {
                line = word;
                lineEmpty = false;
            } else if (std::u32string candidate = line + U' ' + word; width(candidate) <= o.wrapWidth) {
                line = std::move(candidate);
            } else {
                out.push_back(line);  // the space at the break is dropped
                line = word;
            }
            // Only a lone word can be too wide here: split it when asked, so it
            // never runs out of its box; the last piece takes the next words.
            if (o.breakAnywhere && width(line) > o.wrapWidth)
                line = splitLast(line);
            start = end + 1;
        }
        out.push_back(line);
    }

    // Pushes the full pieces and returns the unfinished one. With room for 3 characters, "abcdefg"
    // pushes "abc" and "def" and returns "g".
    std::u32string splitLast(const std::u32string& text)
    {
        std::u32string line;
        for (char32_t cp : text) {
            std::u32string candidate = line + cp;
            // A line gets at least one character even when that alone is too wide, so no empty
            // pieces are pushed.
            if (!line.empty() && width(candidate) > o.wrapWidth) {
                out.push_back(line);
                line.assign(1, cp);
            } else {
                line = std::move(candidate);
            }
        }
        return line;
    }
};

}  // namespace

TextLayout TextLayout::layout(const std::string& text, const Options& o)
{
    TextLayout result;
    const TextMetrics& metrics = TextMetrics::current();
    result.m_lineHeight = metrics.lineHeight(o.font, o.size);

    std::vector<std::u32string> lines;
    // An empty text has no lines, while "a\n" has two, the second one empty.
    if (!text.empty()) {
        const std::u32string all = Utf8::decode(text);
        Breaker breaker{metrics, o, lines};
        size_t start = 0;
        for (;;) {
            const size_t end = all.find(U'\n', start);
            breaker.paragraph(all.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start));
            if (end == std::u32string::npos)
                break;
            start = end + 1;
        }
    }

    float widest = 0.0f;
    for (const auto& line : lines) {
        const float w = metrics.lineWidth(line, o.font, o.size);
        widest = std::max(widest, w);
        result.m_lines.push_back(Line{Utf8::encode(line), w, {}});
    }
    const float textHeight = result.m_lineHeight * static_cast<float>(lines.size());
    // A box dimension above zero is taken as it is, even when the text is larger; the text may
    // then stick out.
    result.m_size = {o.box.width > 0.0f ? o.box.width : widest, o.box.height > 0.0f ? o.box.height : textHeight};

    // The y axis points up and top is the upper edge of the text block. Two lines of height 24
    // centred in a height of 100 give a top of 74 and line origins at 50 and 26.
    float top = result.m_size.height;
    if (o.vAlign == VAlign::Center)
        top = (result.m_size.height + textHeight) / 2;
    else if (o.vAlign == VAlign::Bottom)
        top = textHeight;
    for (size_t i = 0; i < result.m_lines.size(); ++i) {
        Line& line = result.m_lines[i];
        // Negative when the line is wider than the box, so a centred line sticks out equally on
        // both sides.
        const float room = result.m_size.width - line.width;
        const float x = o.hAlign == HAlign::Left ? 0.0f : o.hAlign == HAlign::Center ? room / 2 : room;
        line.origin = {x, top - result.m_lineHeight * static_cast<float>(i + 1)};
    }
    return result;
}

}  // namespace platform
