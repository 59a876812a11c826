#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/view/Utf8.h"

// Kept for the table scenes that still call it by this name: the cut itself is Utf8::cut.
class NameCut {
public:
    static std::string toBytes(std::string_view text, size_t maxBytes) { return platform::Utf8::cut(text, maxBytes); }
    static std::string withEllipsis(std::string_view text, size_t limit, size_t keep)
    {
        return platform::Utf8::cutWithEllipsis(text, limit, keep);
    }
};
