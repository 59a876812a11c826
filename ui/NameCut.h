#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Names shortened for display to a number of bytes, never inside a character:
// the cut moves back to the last whole UTF-8 sequence. A malformed byte is a
// character of its own, so hostile names still cut cleanly.
class NameCut {
public:
    static std::string toBytes(std::string_view text, size_t maxBytes);
    // Longer than `limit` bytes: the first `keep` bytes (whole characters) and "...".
    static std::string withEllipsis(std::string_view text, size_t limit, size_t keep);
};
