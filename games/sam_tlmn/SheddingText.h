#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts the shedding tables show from peer data.
class SheddingText {
public:
    static constexpr size_t kSeatNameBytes = 9;      // under a seat's avatar
    static constexpr size_t kChatNameBytes = 12;     // in the chat history
    static constexpr size_t kSummaryNameBytes = 9;   // in the end-of-game summary

    SheddingText() = delete;

    // At most `maxBytes` of `name`, cut back to the last whole character. Names arrive
    // unvalidated: a byte that starts no well-formed sequence counts as one character (the
    // labels show it as U+FFFD), so the cut never splits a real character and never leaves
    // the text, whatever the bytes.
    static std::string cutName(std::string_view name, size_t maxBytes);
};
