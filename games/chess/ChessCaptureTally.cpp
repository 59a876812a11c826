/*
 * Keeps the running capture counts and pushes a changed one to the table's maps. Reading and
 * updating both turn the id and colour into one counter index first, so an id without a kind reads
 * as 0 and changes nothing. The colour comes from the caller, not from the id.
 */
#include "games/chess/ChessCaptureTally.h"

#include "games/chess/PieceEatMap.h"

int ChessCaptureTally::counterOf(int32_t pieceId, bool color)
{
    const int kind = PieceEatMap::kindIndexOf(pieceId);
    // Light counters follow the six dark ones: kind 2 is counter 2 for dark and 8 for light.
    return kind < 0 ? -1 : kind + (color ? PieceEatMap::kKinds : 0);
}

int ChessCaptureTally::count(int32_t pieceId, bool color) const
{
    const int i = counterOf(pieceId, color);
    return i < 0 ? 0 : m_vCaptureCounts[static_cast<size_t>(i)];
}

int ChessCaptureTally::updatePieceMap(int32_t pieceId, bool undo, bool color, PieceEatMap* bottom, PieceEatMap* top)
{
    const int i = counterOf(pieceId, color);
    if (i < 0)
        return -1;
    int32_t& n = m_vCaptureCounts[static_cast<size_t>(i)];
    if (undo)
        n = n > 0 ? n - 1 : 0;  // a take-back of a capture never counted must not show "x-1"
    else
        ++n;
    // A null or unfilled map only misses the drawing; the count above is already kept.
    for (PieceEatMap* map : {bottom, top})
        if (map && map->isFilled() && map->isShowDark() == !color)
            map->updateData(pieceId, n);
    return n;
}
