#include "games/tala/TALA_UserDataEnd.h"

TALA_UserDataEnd* TALA_UserDataEnd::create()
{
    auto* record = new TALA_UserDataEnd();
    record->autorelease();
    return record;
}
