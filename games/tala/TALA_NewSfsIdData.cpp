#include "games/tala/TALA_NewSfsIdData.h"

TALA_NewSfsIdData* TALA_NewSfsIdData::create()
{
    auto* record = new TALA_NewSfsIdData();
    record->autorelease();
    return record;
}
