#include "games/tala/TALA_ChangePosData.h"

TALA_ChangePosData* TALA_ChangePosData::create()
{
    auto* record = new TALA_ChangePosData();
    record->autorelease();
    return record;
}
