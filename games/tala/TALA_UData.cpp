#include "games/tala/TALA_UData.h"

TALA_UData* TALA_UData::create()
{
    auto* record = new TALA_UData();
    record->autorelease();
    return record;
}
