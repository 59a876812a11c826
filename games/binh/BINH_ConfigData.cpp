/*
 * Reads the settings in wire order into locals, tests the buffer's failure flag once after the
 * last read, and only then makes a record. A short payload gives nullptr instead of half-filled
 * settings.
 */
#include "games/binh/BINH_ConfigData.h"

BINH_ConfigData* BINH_ConfigData::create() { return platform::autoreleased<BINH_ConfigData>(); }

BINH_ConfigData* BINH_ConfigData::decode(platform::PayloadBuffer& buffer)
{
    const int32_t bet = buffer.readInt();
    const int32_t turnSeconds = buffer.readInt();
    const bool countAces = buffer.readBool();
    const bool extraFlag = buffer.readBool();
    const bool isLocked = buffer.readBool();
    if (buffer.failed())
        return nullptr;
    BINH_ConfigData* record = create();
    record->bet = bet;
    record->turnSeconds = turnSeconds;
    record->countAces = countAces;
    record->extraFlag = extraFlag;
    record->isLocked = isLocked;
    return record;
}
