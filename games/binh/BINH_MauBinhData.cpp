#include "games/binh/BINH_MauBinhData.h"

BINH_MauBinhData* BINH_MauBinhData::create()
{
    auto* record = new BINH_MauBinhData();
    record->autorelease();
    return record;
}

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
