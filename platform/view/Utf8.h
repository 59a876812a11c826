#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 as the text code sees it: every byte that does not start a well-formed
// sequence (overlong, surrogate, past U+10FFFF, cut short) is one U+FFFD.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    static std::u32string decode(std::string_view text);
    static std::string encode(std::u32string_view codePoints);
    static void append(std::string& out, char32_t codePoint);
    static size_t length(std::string_view text);            // code points, invalid bytes one each
    static std::string sanitize(std::string_view text);     // invalid bytes become U+FFFD
    static std::string prefix(std::string_view text, size_t codePoints);

    // --- cutting to a byte budget, for names and texts shown in a fixed space
    // A text longer than maxBytes ends at the last whole character that fits; a
    // stray byte is never the last one kept. A text that fits is kept as it is.
    static std::string cut(std::string_view text, size_t maxBytes);
    static size_t cutLength(std::string_view text, size_t maxBytes);  // the byte count cut() keeps
    // Longer than `limit` bytes: cut to `keep` bytes and "..." after.
    static std::string cutWithEllipsis(std::string_view text, size_t limit, size_t keep);
    // The text from byte `from` on, skipping the continuation bytes a cut there leaves.
    static std::string dropPrefix(std::string_view text, size_t from);
};

}  // namespace platform
