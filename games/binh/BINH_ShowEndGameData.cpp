/*
 * Collects the rows of a finished hand into one summary, all or nothing.
 */
#include "games/binh/BINH_ShowEndGameData.h"

BINH_ShowEndGameData* BINH_ShowEndGameData::create() { return platform::autoreleased<BINH_ShowEndGameData>(); }

BINH_ShowEndGameData* BINH_ShowEndGameData::decode(platform::PayloadBuffer& buffer)
{
    // Holds the record while rows are read; create() autoreleases it, so the returned pointer
    // outlasts this holder. An empty buffer gives no rows.
    platform::Retained<BINH_ShowEndGameData> summary(create());
    while (buffer.remaining() > 0) {
        BINH_EndViewData* row = BINH_EndViewData::decode(buffer);
        if (!row)
            return nullptr;  // a summary missing a row would misstate the money
        summary->rows.pushBack(row);
    }
    return summary.get();
}
