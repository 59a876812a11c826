#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "games/chess/DataPieceSpector.h"
#include "platform/base/CountedList.h"

// The JSON texts inside chess messages: the board of a running game and the ids
// left face down at the end. Outside text: every element and member is type-checked
// before it is read, and an element of the wrong shape is skipped, never guessed at.
class ChessJson {
public:
    static constexpr size_t kMaxElements = 32;  // a board never holds more; the rest are dropped

    // [{"idCo": int, "x": int, "y": int, "o": bool}, ...]; a missing key reads 0 or false.
    // "o" is read only when readsFaceUp. Appends at most kMaxElements pieces to `into`.
    static void readBoard(const std::string& text, bool readsFaceUp, platform::CountedList<DataPieceSpector>& into);
    static std::vector<int32_t> readIds(const std::string& text);  // [int, ...], at most kMaxElements
};
