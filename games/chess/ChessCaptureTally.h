#pragma once

#include <array>
#include <cstdint>

class PieceEatMap;

// The table's counts of captured pieces by kind and colour, shown on its two maps.
class ChessCaptureTally {
public:
    static constexpr int kCounters = 12;  // 0-5 dark chariot, cannon, horse, advisor, elephant, soldier; 6-11 light

    void reset() { m_vCaptureCounts.fill(0); }
    int count(int32_t pieceId, bool color) const;  // 0 for a general or an unknown id

    // A capture adds one to the kind of pieceId in that colour (light when color is true),
    // a take-back removes one; the map that counts that colour then shows the new count.
    // A general or an id that is none of the 32 (Cờ úp sends 0 when the id is left out)
    // changes nothing and answers −1.
    int updatePieceMap(int32_t pieceId, bool undo, bool color, PieceEatMap* bottom, PieceEatMap* top);

private:
    static int counterOf(int32_t pieceId, bool color);  // −1 when there is none

    std::array<int32_t, kCounters> m_vCaptureCounts{};
};
