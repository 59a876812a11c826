/*
 * Takes both bounds as sent, without comparing them, and makes the record only after both reads
 * have succeeded; otherwise the result is null.
 */
#include "games/binh/BINH_MinMaxData.h"

BINH_MinMaxData* BINH_MinMaxData::create() { return platform::autoreleased<BINH_MinMaxData>(); }

BINH_MinMaxData* BINH_MinMaxData::decode(platform::PayloadBuffer& buffer)
{
    const int32_t minBet = buffer.readInt();
    const int32_t maxBet = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    BINH_MinMaxData* record = create();
    record->minBet = minBet;
    record->maxBet = maxBet;
    return record;
}
