/*
 * Decodes the start of a game from a single Int, returning null when it cannot be read.
 */
#include "games/chess/UserStart.h"

UserStart* UserStart::create() { return platform::autoreleased<UserStart>(); }

UserStart* UserStart::decode(platform::PayloadBuffer& buffer)
{
    const int32_t firstUserId = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    UserStart* record = create();
    record->firstUserId = firstUserId;
    return record;
}
