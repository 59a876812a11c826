/*
 * Shortens a name to a byte limit without splitting a UTF-8 character. cutName steps through the
 * text by the lengths sequenceLength returns and stops before the step that would pass the limit.
 * A malformed byte counts as a step of one, so the walk always advances.
 */
#include "games/sam_tlmn/SheddingText.h"

#include <cstdint>

namespace {

bool continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Bytes of the well-formed sequence at `at`, or 1 for a byte that starts none.
size_t sequenceLength(std::string_view text, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;  // the second byte's range; narrower after some leads
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;       // overlong
        if (lead == 0xED) high = 0x9F;      // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;       // overlong
        if (lead == 0xF4) high = 0x8F;      // past U+10FFFF
    } else {
        return 1;
    }
    // Must precede the reads below, which would otherwise run past the end when the text stops
    // inside a sequence.
    if (at + length > text.size())
        return 1;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 1;
    for (size_t i = 2; i < length; ++i)
        if (!continuation(byte(at + i)))
            return 1;
    return length;
}

}  // namespace

std::string SheddingText::cutName(std::string_view name, size_t maxBytes)
{
    if (name.size() <= maxBytes)
        return std::string(name);
    size_t end = 0;
    while (end < name.size()) {
        const size_t next = end + sequenceLength(name, end);
        // "Việt" takes 1 + 1 + 3 + 1 bytes; with a limit of 4 the third step would reach 5, so
        // "Vi" is returned.
        if (next > maxBytes)
            break;
        end = next;
    }
    return std::string(name.substr(0, end));
}
