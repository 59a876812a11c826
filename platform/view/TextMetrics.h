#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Text sizes for layout, without a renderer. The default is a deterministic
// approximation (every code point half the font size wide, lines 1.2 sizes
// high), so layout tests stay put when real fonts arrive; the renderer
// installs a service that measures its faces.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    virtual float lineWidth(std::u32string_view line, const std::string& font, float size) const;
    virtual float lineHeight(const std::string& font, float size) const;

    static const TextMetrics& current();
    static void install(std::shared_ptr<const TextMetrics> metrics);  // none restores the default
};

}  // namespace platform
