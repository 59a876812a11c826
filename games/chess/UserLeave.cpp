#include "games/chess/UserLeave.h"

UserLeave* UserLeave::create()
{
    auto* record = new UserLeave();
    record->autorelease();
    return record;
}

UserLeave* UserLeave::decode(platform::PayloadBuffer& buffer)
{
    const int32_t userId = buffer.readInt();
    const bool ownerLeft = buffer.readBool();
    if (buffer.failed())
        return nullptr;
    UserLeave* record = create();
    record->userId = userId;
    record->ownerLeft = ownerLeft;
    return record;
}
