/*
 * Turns text of any length into a few lines that fit a label. The two cutters first shorten their
 * input by bytes, then wrap it, then keep lines from one end: lastLines works back from the newest
 * entry, firstLines forward from the start. The layout work so depends on the line limit and not
 * on how much text came in.
 */
#include "ui/BoundedText.h"

#include <deque>

#include "platform/view/TextLayout.h"
#include "platform/view/TextMetrics.h"
#include "platform/view/Utf8.h"

using namespace platform;

namespace {

// No real line of a label this narrow holds more: cutting a text to this many
// bytes a line before laying it out keeps a hostile megabyte as cheap as a line.
constexpr size_t kBytesPerLine = 1024;

std::string tailBytes(const std::string& text, size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    return Utf8::dropPrefix(text, text.size() - bytes);  // begin on a whole character
}

}  // namespace

std::vector<std::string> BoundedText::wrap(const std::string& text, const std::string& font, float size, float width)
{
    TextLayout::Options o;
    o.font = font;
    o.size = size;
    o.wrapWidth = width;
    std::vector<std::string> out;
    const TextLayout layout = TextLayout::layout(text, o);
    for (const TextLayout::Line& line : layout.lines()) {
        if (line.width <= width) {
            out.push_back(line.text);
            continue;
        }
        // A line still too wide had no space to break at, so it is laid out again with breaks
        // allowed inside the word.
        TextLayout::Options anywhere = o;
        anywhere.breakAnywhere = true;
        const TextLayout pieces = TextLayout::layout(line.text, anywhere);
        for (const TextLayout::Line& piece : pieces.lines())
            out.push_back(piece.text);
    }
    return out;
}

std::string BoundedText::lastLines(const std::vector<std::string>& entries, const std::string& font, float size,
                                   float width, size_t maxLines)
{
    std::deque<std::string> kept;
    // Newest first, so a long history costs only the lines that are shown.
    for (auto it = entries.rbegin(); it != entries.rend() && kept.size() < maxLines; ++it) {
        // What gets shown is an entry's end, so the byte cut spares the end: for 10 lines, the
        // last 10240 bytes.
        std::vector<std::string> lines = wrap(tailBytes(*it, maxLines * kBytesPerLine), font, size, width);
        // Going upwards and pushing to the front restores reading order: "c", then "b2", then "b1"
        // come out as b1, b2, c.
        for (auto line = lines.rbegin(); line != lines.rend() && kept.size() < maxLines; ++line)
            kept.push_front(std::move(*line));
    }
    std::string text;
    for (const std::string& line : kept)
        text += line + "\n";
    return text;
}

std::string BoundedText::firstLines(const std::string& text, const std::string& font, float size, float width,
                                    size_t maxLines)
{
    const std::string head = Utf8::cut(text, maxLines * kBytesPerLine);
    std::vector<std::string> lines = wrap(head, font, size, width);
    // Bytes dropped before wrapping leave no trace in the line count, so they are checked for
    // separately.
    const bool cut = lines.size() > maxLines || head.size() < text.size();
    if (cut) {
        lines.resize(maxLines);
        std::u32string last = Utf8::decode(lines.back());
        const TextMetrics& metrics = TextMetrics::current();
        // Whole code points are dropped until the dots fit too; if nothing fits, the dots stand
        // alone. Needs maxLines of at least 1.
        while (!last.empty() && metrics.lineWidth(last + U"...", font, size) > width)
            last.pop_back();
        lines.back() = Utf8::encode(last) + "...";
    }
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? "\n" : "") + lines[i];
    return out;
}
