/*
 * Decodes a departure notice, reading both fields before the single failure check, so a truncated
 * message gives null.
 */
#include "games/chess/UserLeave.h"

UserLeave* UserLeave::create() { return platform::autoreleased<UserLeave>(); }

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
