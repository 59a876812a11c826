/*
 * Reads a text font description into glyph, kerning and page tables, then answers metric queries
 * from them. load() checks the file's size, hands its text to parse(), and then loads the page
 * images from the font's folder. The page names and page images share one index, so both lists
 * must keep the same length. measure() decodes the text with codepoints() and adds up advances and
 * kerning from the lookup methods.
 */
#include "platform/render/BitmapFont.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

constexpr size_t kMaxFileBytes = 4u << 20;  // a font description is a few kilobytes

// key=value pairs of one line; a quoted value may hold spaces.
std::map<std::string, std::string> fields(const std::string& line, std::string& kind)
{
    // For example, 'page id=0 file="my font.png"' sets kind to "page" and yields id as 0 and file
    // as my font.png, without the quotes.
    std::map<std::string, std::string> out;
    size_t i = line.find_first_not_of(" \t");
    const size_t kindEnd = line.find_first_of(" \t", i);
    kind = i == std::string::npos ? std::string() : line.substr(i, kindEnd == std::string::npos ? std::string::npos : kindEnd - i);
    i = kindEnd;
    while (i != std::string::npos && i < line.size()) {
        i = line.find_first_not_of(" \t\r", i);
        if (i == std::string::npos)
            break;
        const size_t eq = line.find('=', i);
        // Text with no '=' after it cannot form a pair, so the rest of the line is dropped and the
        // pairs found so far are kept.
        if (eq == std::string::npos)
            break;
        std::string key = line.substr(i, eq - i);
        std::string value;
        size_t next = eq + 1;
        if (next < line.size() && line[next] == '"') {
            const size_t close = line.find('"', next + 1);
            // A missing closing quote takes the value to the end of the line, and the npos in next
            // then ends the loop.
            value = line.substr(next + 1, close == std::string::npos ? std::string::npos : close - next - 1);
            next = close == std::string::npos ? std::string::npos : close + 1;
        } else {
            const size_t end = line.find_first_of(" \t\r", next);
            value = line.substr(next, end == std::string::npos ? std::string::npos : end - next);
            next = end;
        }
        out[std::move(key)] = std::move(value);
        i = next;
    }
    return out;
}

// A number field, or the fallback when it is missing or not a number; held to a sane range.
int number(const std::map<std::string, std::string>& f, const char* key, int fallback = 0)
{
    auto it = f.find(key);
    if (it == f.end())
        return fallback;
    int value = fallback;
    // from_chars stops at the first character that is not part of the number, so "12px" reads as
    // 12; text without leading digits or a value too big for int gives the fallback.
    const auto [ptr, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
    if (ec != std::errc())
        return fallback;
    return std::clamp(value, -65536, 65536);
}

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& text)
{
    auto font = std::make_shared<BitmapFont>();
    std::istringstream in(text);
    std::string line, kind;
    while (std::getline(in, line)) {
        const auto f = fields(line, kind);
        if (kind == "common") {
            font->m_lineHeight = std::max(0, number(f, "lineHeight"));
            font->m_base = number(f, "base");
        } else if (kind == "page") {
            const int id = number(f, "id", -1);
            auto file = f.find("file");
            // The id becomes a vector index below, so it is checked first; the -1 fallback also
            // rejects a line without an id.
            if (id < 0 || id >= kMaxPages || file == f.end())
                continue;
            // Pages may come in any order: id 2 alone grows the list to three, leaving empty names
            // at 0 and 1, which load() skips.
            if (font->m_pageFiles.size() <= static_cast<size_t>(id))
                font->m_pageFiles.resize(static_cast<size_t>(id) + 1);
            font->m_pageFiles[static_cast<size_t>(id)] = file->second;
        } else if (kind == "char") {
            const int id = number(f, "id", -1);
            if (id < 0)
                continue;
            Glyph g;
            g.x = std::max(0, number(f, "x"));
            g.y = std::max(0, number(f, "y"));
            g.width = std::max(0, number(f, "width"));
            g.height = std::max(0, number(f, "height"));
            g.xoffset = number(f, "xoffset");
            g.yoffset = number(f, "yoffset");
            g.xadvance = number(f, "xadvance");
            // Held to the valid page range, though that page may still be undeclared; page() then
            // returns none.
            g.page = std::clamp(number(f, "page"), 0, kMaxPages - 1);
            font->m_glyphs[static_cast<uint32_t>(id)] = g;
        } else if (kind == "kerning") {
            // Both letters go into one 64-bit key, first in the high half and second in the low;
            // kerning() must build it the same way.
            const int first = number(f, "first", -1), second = number(f, "second", -1);
            if (first >= 0 && second >= 0)
                font->m_kerning[(static_cast<uint64_t>(first) << 32) | static_cast<uint32_t>(second)] = number(f, "amount");
        }
    }
    if (font->m_lineHeight <= 0 || font->m_glyphs.empty())
        return nullptr;
    // Gives every page name an empty image slot, so page() answers none until load() fills it.
    font->m_pages.resize(font->m_pageFiles.size());
    return font;
}

std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& path)
{
    std::error_code error;
    // Asking for the size first catches a missing file through the error code and refuses an
    // oversized one before it is read into memory.
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileBytes)
        return nullptr;
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto font = parse(text);
    if (!font)
        return nullptr;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    for (size_t i = 0; i < font->m_pageFiles.size(); ++i)
        if (!font->m_pageFiles[i].empty())
            font->m_pages[i] = PixelImage::load((folder / font->m_pageFiles[i]).string());
    return font;
}

const BitmapFont::Glyph* BitmapFont::glyph(uint32_t codepoint) const
{
    auto it = m_glyphs.find(codepoint);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::kerning(uint32_t first, uint32_t second) const
{
    auto it = m_kerning.find((static_cast<uint64_t>(first) << 32) | second);
    return it == m_kerning.end() ? 0 : it->second;
}

ImageRef BitmapFont::page(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_pages.size())
        return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

Extent2 BitmapFont::measure(const std::string& text) const
{
    if (text.empty())
        return {};
    int widest = 0, pen = 0, lines = 1;
    uint32_t previous = 0;
    for (uint32_t cp : codepoints(text)) {
        if (cp == '\n') {
            widest = std::max(widest, pen);
            pen = 0;
            // Clearing the previous letter keeps kerning from reaching across the line break.
            previous = 0;
            ++lines;
            continue;
        }
        // A letter the font lacks adds no width, yet it still becomes the previous one for the
        // next pair.
        if (const Glyph* g = glyph(cp))
            pen += kerning(previous, cp) + g->xadvance;
        previous = cp;
    }
    widest = std::max(widest, pen);
    // With line height 20 and advances of 10 for A and 12 for B, "A\nB" measures 12 by 40.
    return {static_cast<float>(widest), static_cast<float>(lines * m_lineHeight)};
}

std::vector<uint32_t> BitmapFont::codepoints(const std::string& utf8)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot begin
        // a character.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        uint32_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
        // A sequence cut off by the end of the text fails here, before the loop could read past
        // it.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            // Each following byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29,
            // which is E9.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips just the one bad byte, so a valid character right after it is still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace platform
