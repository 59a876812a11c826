/*
 * Reads one summary row in wire order and makes the record only when the whole row could be read;
 * otherwise the result is nullptr. The text is moved into the record.
 */
#include "games/binh/BINH_EndViewData.h"

BINH_EndViewData* BINH_EndViewData::create() { return platform::autoreleased<BINH_EndViewData>(); }

BINH_EndViewData* BINH_EndViewData::decode(platform::PayloadBuffer& buffer)
{
    const int32_t sfsId = buffer.readInt();
    const int32_t valueA = buffer.readInt();
    const int32_t moneyChange = buffer.readInt();
    std::string detail = buffer.readText();
    if (buffer.failed())
        return nullptr;
    BINH_EndViewData* row = create();
    row->sfsId = sfsId;
    row->valueA = valueA;
    row->moneyChange = moneyChange;
    row->detail = std::move(detail);
    return row;
}
