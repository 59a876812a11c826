#include "games/tala/TALA_UserData.h"

TALA_UserData* TALA_UserData::create()
{
    auto* record = new TALA_UserData();
    record->autorelease();
    return record;
}
