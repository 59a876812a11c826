#pragma once

#include <string>

#include "platform/view/TextLabel.h"

namespace platform {

// A text drawn with a bitmap font (a ".fnt" file); its nominal size is the
// font's own, read from the file's header when the file is there.
class BitmapText : public TextLabel {
public:
    static constexpr float kDefaultSize = 32.0f;

    static BitmapText* create(const std::string& text, const std::string& fontFile, float maxLineWidth = 0.0f,
                              HAlign hAlign = HAlign::Left);
    const std::string& getFontFile() const { return getFontName(); }

    const char* typeName() const override { return "BitmapText"; }

protected:
    BitmapText() = default;
};

}  // namespace platform
