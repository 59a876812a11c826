#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/store/DecodedImage.h"

namespace platform {

// PNG and JPEG decoded straight to the size they are kept at: rows are folded
// into the smaller picture as the library hands them over, so a picture far
// larger than it is shown never exists whole in memory. JPEG is first decoded
// at the library's own 1/2, 1/4 or 1/8 scale where that still covers the target.
// Thread-safe: no state is shared between calls. The caller checks the header
// (kind, size on each side) first; here neither the bytes nor their length are trusted.
class ImageShrink {
public:
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    };

    // The size a picture is kept at: neither side above maxSide, aspect kept, never enlarged; 0 keeps it.
    static Size within(Size source, int maxSide);

    // Damaged or cut data gives none and "the image data is damaged", never a crash.
    static std::optional<DecodedImage> png(const uint8_t* data, size_t size, int maxSide, std::string* error = nullptr);
    static std::optional<DecodedImage> jpeg(const uint8_t* data, size_t size, int maxSide, std::string* error = nullptr);
};

}  // namespace platform
