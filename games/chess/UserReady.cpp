/*
 * Builds the record from the caller's flag, with no buffer involved.
 */
#include "games/chess/UserReady.h"

UserReady* UserReady::create(bool ownerSide)
{
    auto* record = new UserReady();
    record->ownerSide = ownerSide;
    record->autorelease();
    return record;
}
