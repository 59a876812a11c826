#pragma once

#include <cstddef>

// Byte budgets of the names the shedding tables show from peer data (cut by Utf8::cut).
class SheddingText {
public:
    static constexpr size_t kSeatNameBytes = 9;      // under a seat's avatar
    static constexpr size_t kChatNameBytes = 12;     // in the chat history
    static constexpr size_t kSummaryNameBytes = 9;   // in the end-of-game summary

    SheddingText() = delete;
};
