/*
 * Breaks text into lines that fit a width and computes the size of the resulting block.
 * breakLines() splits at newlines first and wraps each paragraph on its own, by words or by
 * characters; blockSize() then takes those lines. Both need the same font name and size, since
 * widths come from the metrics object passed in.
 */
#include "platform/render/CanvasTextLayout.h"

#include <algorithm>

namespace platform {

namespace {

float widthOf(const FaceMetrics& metrics, const std::string& line, const std::string& fontName, float size)
{
    return line.empty() ? 0.0f : metrics.measure(line, fontName, size).width;
}

// Whole UTF-8 characters, so a break never splits a Vietnamese letter.
std::vector<std::string> characters(const std::string& text)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        // The first byte is taken whatever it is, so stray continuation bytes cannot stall the
        // loop.
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            ++n;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

void wrapParagraph(const FaceMetrics& metrics, const std::string& paragraph, const std::string& fontName,
                   float size, float maxWidth, LineBreak mode, std::vector<std::string>& lines)
{
    std::vector<std::string> pieces;
    if (mode == LineBreak::Anywhere) {
        pieces = characters(paragraph);
    } else {
        size_t start = 0;
        while (true) {  // each word keeps the space before it, so joining restores the text
            // Searching from start + 1 steps over the space that opens the current piece: "a bc d"
            // becomes "a", " bc" and " d".
            const size_t space = paragraph.find(' ', start + 1);
            pieces.push_back(paragraph.substr(start, space == std::string::npos ? std::string::npos : space - start));
            if (space == std::string::npos)
                break;
            start = space;
        }
    }
    std::string line;
    for (const std::string& piece : pieces) {
        const std::string candidate = line + piece;
        // The whole candidate is measured, not a sum of pieces. A piece too wide by itself still
        // goes on an empty line, so it overflows instead of being lost or leaving a blank line
        // before it.
        if (!line.empty() && widthOf(metrics, candidate, fontName, size) > maxWidth) {
            lines.push_back(line);
            // A wrapped line does not start with the space it broke at.
            line = (mode == LineBreak::AtSpaces && !piece.empty() && piece[0] == ' ') ? piece.substr(1) : piece;
        } else {
            line = candidate;
        }
    }
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> CanvasTextLayout::breakLines(const FaceMetrics& metrics, const std::string& text,
                                                const std::string& fontName, float size, float maxWidth,
                                                LineBreak mode)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A width of 0 or less turns wrapping off, and an empty paragraph keeps its blank line.
        if (maxWidth > 0.0f && !paragraph.empty())
            wrapParagraph(metrics, paragraph, fontName, size, maxWidth, mode, lines);
        else
            lines.push_back(paragraph);
        // Testing after the push means a closing newline yields a last empty line: "a\n" gives "a"
        // and "".
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

TextExtent CanvasTextLayout::blockSize(const FaceMetrics& metrics, const std::vector<std::string>& lines,
                                 const std::string& fontName, float size, float boxWidth)
{
    TextExtent extent;
    for (const std::string& line : lines)
        extent.width = std::max(extent.width, widthOf(metrics, line, fontName, size));
    // A given box width replaces the measured one, even when a line is wider.
    if (boxWidth > 0.0f)
        extent.width = boxWidth;
    extent.height = static_cast<float>(lines.size()) * metrics.lineHeight(fontName, size);
    return extent;
}

}  // namespace platform
