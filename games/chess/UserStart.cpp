#include "games/chess/UserStart.h"

UserStart* UserStart::create()
{
    auto* record = new UserStart();
    record->autorelease();
    return record;
}

UserStart* UserStart::decode(platform::PayloadBuffer& buffer)
{
    const int32_t firstUserId = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    UserStart* record = create();
    record->firstUserId = firstUserId;
    return record;
}
