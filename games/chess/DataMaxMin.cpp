/*
 * Decodes the stake range, reading max before min as the wire has them, and creates a record only
 * after both reads succeed.
 */
#include "games/chess/DataMaxMin.h"

DataMaxMin* DataMaxMin::create() { return platform::autoreleased<DataMaxMin>(); }

DataMaxMin* DataMaxMin::decode(platform::PayloadBuffer& buffer)
{
    const int32_t max = buffer.readInt();
    const int32_t min = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    DataMaxMin* record = create();
    record->max = max;
    record->min = min;
    return record;
}
