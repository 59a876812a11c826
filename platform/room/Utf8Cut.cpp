#include "platform/room/Utf8Cut.h"

namespace platform {

namespace {
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}

size_t Utf8Cut::cutLength(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    // A character is at most four bytes, so its lead is at most three steps back.
    size_t end = maxBytes;
    for (int steps = 0; steps < 4 && end > 0; ++steps) {
        if (!isContinuation(text[end]))
            return end;
        --end;
    }
    return end == 0 && !isContinuation(text[0]) ? 0 : maxBytes;
}

std::string Utf8Cut::cut(std::string_view text, size_t maxBytes)
{
    return std::string(text.substr(0, cutLength(text, maxBytes)));
}

}  // namespace platform
