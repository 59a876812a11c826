/*
 * Decodes one arrangement message, building the record only after the reads succeed.
 */
#include "games/binh/BINH_XepXongData.h"

BINH_XepXongData* BINH_XepXongData::create() { return platform::autoreleased<BINH_XepXongData>(); }

BINH_XepXongData* BINH_XepXongData::decode(platform::PayloadBuffer& buffer)
{
    const int32_t sfsId = buffer.readInt();
    const bool isDone = buffer.readBool();
    // The size test comes first, so a message ending after isDone skips this read and leaves
    // false.
    const bool isBinhLung = buffer.remaining() > 0 && buffer.readBool();
    if (buffer.failed())
        return nullptr;
    BINH_XepXongData* record = create();
    record->sfsId = sfsId;
    record->isDone = isDone;
    record->isBinhLung = isBinhLung;
    return record;
}
