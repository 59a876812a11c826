#include "games/binh/BINH_NewSfsIdData.h"

BINH_NewSfsIdData* BINH_NewSfsIdData::create()
{
    auto* record = new BINH_NewSfsIdData();
    record->autorelease();
    return record;
}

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
