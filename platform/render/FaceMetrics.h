#pragma once

#include <string>

namespace platform {

struct TextExtent {
    float width = 0.0f;
    float height = 0.0f;
};

// What a label needs to size itself. The view tree keeps a replaceable service
// of this shape; FontMetrics answers it from the fonts the canvas draws with.
class FaceMetrics {
public:
    virtual ~FaceMetrics() = default;
    virtual TextExtent measure(const std::string& text, const std::string& fontName, float size) const = 0;  // '\n' starts a line; "" is 0 x 0
    virtual float lineHeight(const std::string& fontName, float size) const = 0;  // design units from one baseline to the next
};

}  // namespace platform
