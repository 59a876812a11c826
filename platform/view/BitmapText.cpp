/*
 * Builds a label whose nominal size is read from the text header of its font file, so callers name
 * a font and give no size.
 */
#include "platform/view/BitmapText.h"

#include <cstdlib>
#include <fstream>

#include "platform/store/TextureStore.h"

namespace platform {

namespace {

// "info face=... size=32 ..." or "common lineHeight=..": the size, when the file says it.
float sizeOf(const std::string& fontFile)
{
    std::ifstream in(TextureStore::instance().pathOf(fontFile));
    std::string line;
    // Looks no further than four lines; a file that cannot be opened gives none and ends at the
    // default.
    for (int n = 0; n < 4 && std::getline(in, line); ++n) {
        if (line.rfind("info", 0) != 0)
            continue;
        const size_t at = line.find(" size=");
        if (at == std::string::npos)
            break;
        // Skips the 6 characters of " size=" to reach the number. The sign is dropped, so -32
        // counts as 32, while 0 or 1000 is not accepted.
        const long size = std::labs(std::strtol(line.c_str() + at + 6, nullptr, 10));
        if (size > 0 && size < 1000)
            return static_cast<float>(size);
    }
    return BitmapText::kDefaultSize;
}

}  // namespace

BitmapText* BitmapText::create(const std::string& text, const std::string& fontFile, float maxLineWidth, HAlign hAlign)
{
    auto* b = new BitmapText();
    b->init();
    b->autorelease();
    b->setFontName(fontFile);
    b->setFontSize(sizeOf(fontFile));
    b->setHorizontalAlignment(hAlign);
    b->setMaxLineWidth(maxLineWidth);
    b->setString(text);
    return b;
}

}  // namespace platform
