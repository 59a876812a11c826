/*
 * Shortens UTF-8 text to a byte limit by stepping over whole sequences, so a cut does not land
 * inside a letter.
 */
#include "ui/NameCut.h"

namespace {

// Bytes of the well-formed sequence at text[i], or 1 for a byte that starts none.
size_t sequenceLength(std::string_view text, size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t n = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        n = 4;
    // A sequence the text ends too early for is stepped over byte by byte.
    if (n == 1 || i + n > text.size())
        return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 1;
    return n;
}

}  // namespace

std::string NameCut::toBytes(std::string_view text, size_t maxBytes)
{
    size_t end = 0;
    while (end < text.size()) {
        const size_t n = sequenceLength(text, end);
        // With a limit of 3, "Mời" gives "M": the next letter takes 3 bytes and would reach 4.
        if (end + n > maxBytes)
            break;
        end += n;
    }
    return std::string(text.substr(0, end));
}

std::string NameCut::withEllipsis(std::string_view text, size_t limit, size_t keep)
{
    if (text.size() <= limit)
        return std::string(text);
    return toBytes(text, keep) + "...";
}
