#include "net/TourData.h"

TourData* TourData::create() { return platform::autoreleased<TourData>(); }

TourData* TourData::decode(platform::PayloadBuffer& buffer)
{
    const int32_t status = buffer.readInt();
    const double secondsLeft = status >= 0 ? buffer.readDouble() : 0.0;
    if (buffer.failed())
        return nullptr;
    TourData* record = create();
    record->status = status;
    record->secondsLeft = secondsLeft;
    return record;
}
