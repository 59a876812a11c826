/*
 * Packs one piece's values into an autoreleased record, which the caller must retain to keep.
 */
#include "games/chess/DataPieceSpector.h"

DataPieceSpector* DataPieceSpector::create(int32_t idCo, int32_t x, int32_t y, bool open)
{
    auto* record = new DataPieceSpector();
    record->idCo = idCo;
    record->x = x;
    record->y = y;
    record->open = open;
    record->autorelease();
    return record;
}
