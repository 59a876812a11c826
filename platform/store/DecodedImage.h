#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Pixels as RGBA bytes, rows top to bottom.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;   // width * height * 4
};

}  // namespace platform
