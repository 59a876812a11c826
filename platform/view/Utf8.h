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
};

}  // namespace platform
