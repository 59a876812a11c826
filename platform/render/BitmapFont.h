#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/PixelImage.h"
#include "platform/view/Geometry.h"

namespace platform {

// A bitmap font in the usual ".fnt" text format: "info", "common", "page",
// "char" and "kerning" lines of key=value pairs, page images beside the file.
// Lines of other kinds are ignored; a file without a line height or a glyph is
// not a font, and its text is drawn with the fallback face instead.
class BitmapFont {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;   // in the page image, y down
        int xoffset = 0, yoffset = 0, xadvance = 0;
        int page = 0;
    };
    static constexpr int kMaxPages = 16;

    static std::shared_ptr<BitmapFont> load(const std::string& path);   // none when missing or not a font
    static std::shared_ptr<BitmapFont> parse(const std::string& text);  // the pages stay unloaded

    // --- metrics, in the font's pixels
    int lineHeight() const { return m_lineHeight; }
    int base() const { return m_base; }
    const Glyph* glyph(uint32_t codepoint) const;     // none for a letter the font lacks
    int kerning(uint32_t first, uint32_t second) const;
    Extent2 measure(const std::string& text) const;  // '\n' starts a line

    // --- pages
    const std::vector<std::string>& pageFiles() const { return m_pageFiles; }
    ImageRef page(int index) const;                   // none when not loaded

    static std::vector<uint32_t> codepoints(const std::string& utf8);  // bad bytes become U+FFFD

private:
    int m_lineHeight = 0;
    int m_base = 0;
    std::map<uint32_t, Glyph> m_glyphs;
    std::map<uint64_t, int> m_kerning;
    std::vector<std::string> m_pageFiles;
    std::vector<ImageRef> m_pages;
};

}  // namespace platform
