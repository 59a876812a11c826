/*
 * Converts between UTF-8 and code points and cuts byte strings without splitting a character.
 * decodeOne is the single judge of what is valid: decode, length and cutLength all step with it,
 * so they agree that an invalid byte counts as one unit. Text that passes through decode and
 * encode comes out as valid UTF-8, while the cutting functions work on the original bytes.
 */
#include "platform/view/Utf8.h"

namespace platform {

namespace {

// Decodes one well-formed sequence at text[i]; returns its length, or 0 when the byte is invalid.
size_t decodeOne(std::string_view text, size_t i, char32_t& out)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    size_t n;
    char32_t cp;
    char32_t minimum;
    // The high bits of the lead byte give the length, its low bits start the code point, and
    // minimum is the smallest value that needs this length. A continuation byte in lead position
    // matches no case.
    if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, and the loop below never reads past
    // the end.
    if (text.size() - i < n)
        return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms, such as C0 80 for zero, values above the Unicode range, and
    // surrogates.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    out = cp;
    return n;
}

}  // namespace

std::u32string Utf8::decode(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        const size_t n = decodeOne(text, i, cp);
        out.push_back(n ? cp : kReplacement);
        // Skips only one byte after a failure, so a valid character right behind a bad byte is
        // still found.
        i += n ? n : 1;
    }
    return out;
}

void Utf8::append(std::string& out, char32_t cp)
{
    // Keeps the output valid even for a code point that UTF-8 cannot carry.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::encode(std::u32string_view codePoints)
{
    std::string out;
    // A lower bound, exact for ASCII; the string grows for longer sequences.
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints)
        append(out, cp);
    return out;
}

size_t Utf8::length(std::string_view text)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        char32_t cp;
        const size_t n = decodeOne(text, i, cp);
        i += n ? n : 1;
    }
    return count;
}

std::string Utf8::sanitize(std::string_view text) { return encode(decode(text)); }

std::string Utf8::prefix(std::string_view text, size_t codePoints)
{
    const std::u32string cps = decode(text);
    // A count beyond the end returns the whole text.
    return encode(std::u32string_view(cps).substr(0, codePoints));
}

// Returns the longest length within maxBytes that ends after a whole character. For "aé", which
// has 3 bytes, a limit of 2 gives 1, because "é" would end at byte 3.
size_t Utf8::cutLength(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    size_t end = 0;
    for (size_t i = 0; i < maxBytes;) {
        char32_t cp;
        // Decodes against the full text, so a character that crosses the limit is recognised as
        // whole and left out instead of being taken for stray bytes.
        const size_t n = decodeOne(text, i, cp);
        if (n == 0) {
            ++i;  // a stray byte stays only when a whole character follows it
            continue;
        }
        if (i + n > maxBytes)
            break;
        i += n;
        end = i;
    }
    return end;
}

std::string Utf8::cut(std::string_view text, size_t maxBytes)
{
    return std::string(text.substr(0, cutLength(text, maxBytes)));
}

std::string Utf8::cutWithEllipsis(std::string_view text, size_t limit, size_t keep)
{
    if (text.size() <= limit)
        return std::string(text);
    // The dots come on top of keep: with limit 10 and keep 7, a 12-byte ASCII text becomes 10
    // bytes.
    return cut(text, keep) + "...";
}

std::string Utf8::dropPrefix(std::string_view text, size_t from)
{
    // When from falls inside a character, the rest of that character is dropped too: from 2 in
    // "aéb" gives "b". A start at or past the end gives an empty string.
    size_t i = from;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        ++i;
    return i < text.size() ? std::string(text.substr(i)) : std::string();
}

}  // namespace platform
