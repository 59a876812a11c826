#pragma once

#include "platform/view/TextMetrics.h"

namespace platform {

// Real measurement with SDL_ttf, from the faces FontResolver picks, for the
// view's layout. Sizes are design units: a face is opened at the nearest whole
// pixel size and its figures scaled back to the size asked.
class FontMetrics : public TextMetrics {
public:
    float lineWidth(std::u32string_view line, const std::string& font, float size) const override;
    float lineHeight(const std::string& font, float size) const override;

    float lineWidth(const std::string& utf8Line, const std::string& font, float size) const;  // one line, no '\n'
    static int pixelSize(float size);  // the whole pixel size a design size is drawn at
};

}  // namespace platform
