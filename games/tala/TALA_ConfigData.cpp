#include "games/tala/TALA_ConfigData.h"

TALA_ConfigData* TALA_ConfigData::create()
{
    auto* record = new TALA_ConfigData();
    record->autorelease();
    return record;
}
