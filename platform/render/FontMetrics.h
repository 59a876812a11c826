#pragma once

#include "platform/render/FaceMetrics.h"

namespace platform {

// Real measurement with SDL_ttf, from the faces FontResolver picks. Sizes are
// design units: a face is opened at the nearest whole pixel size.
class FontMetrics : public FaceMetrics {
public:
    TextExtent measure(const std::string& text, const std::string& fontName, float size) const override;
    float lineHeight(const std::string& fontName, float size) const override;

    float lineWidth(const std::string& line, const std::string& fontName, float size) const;  // one line, no '\n'
    static int pixelSize(float size);  // the whole pixel size a design size is drawn at
};

}  // namespace platform
