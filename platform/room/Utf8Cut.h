#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Cuts a wire text to a number of bytes for display. Wire texts are kept as
// they come, so this is the one place that knows about UTF-8 boundaries.
class Utf8Cut {
public:
    // At most maxBytes bytes, cut back to the last whole character. Invalid
    // sequences are not repaired: a run of stray continuation bytes longer
    // than one character is cut at maxBytes.
    static std::string cut(std::string_view text, size_t maxBytes);
    static size_t cutLength(std::string_view text, size_t maxBytes);  // the byte count cut() keeps
};

}  // namespace platform
