#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/view/Utf8.h"

namespace platform {

// Kept for the table scenes that still call it by this name: the cut itself is Utf8::cut.
class Utf8Cut {
public:
    static std::string cut(std::string_view text, size_t maxBytes) { return Utf8::cut(text, maxBytes); }
    static size_t cutLength(std::string_view text, size_t maxBytes) { return Utf8::cutLength(text, maxBytes); }
};

}  // namespace platform
