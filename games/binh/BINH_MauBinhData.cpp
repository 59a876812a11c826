/*
 * Reads both fields before making the record, so a short payload gives null and no half-filled
 * object; the code's value is not checked.
 */
#include "games/binh/BINH_MauBinhData.h"

BINH_MauBinhData* BINH_MauBinhData::create() { return platform::autoreleased<BINH_MauBinhData>(); }

BINH_MauBinhData* BINH_MauBinhData::decode(platform::PayloadBuffer& buffer)
{
    const int32_t sfsId = buffer.readInt();
    const int16_t code = buffer.readShort();
    if (buffer.failed())
        return nullptr;
    BINH_MauBinhData* record = create();
    record->sfsId = sfsId;
    record->code = code;
    return record;
}
