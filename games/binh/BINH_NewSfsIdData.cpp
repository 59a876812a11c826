/*
 * Both ids are plain Ints, so swapped reads would still succeed: the old id must be read first. A
 * short payload gives null.
 */
#include "games/binh/BINH_NewSfsIdData.h"

BINH_NewSfsIdData* BINH_NewSfsIdData::create() { return platform::autoreleased<BINH_NewSfsIdData>(); }

BINH_NewSfsIdData* BINH_NewSfsIdData::decode(platform::PayloadBuffer& buffer)
{
    const int32_t oldSfsId = buffer.readInt();
    const int32_t newSfsId = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    BINH_NewSfsIdData* record = create();
    record->oldSfsId = oldSfsId;
    record->newSfsId = newSfsId;
    return record;
}
