#include "games/tala/TALA_GuiBaiData.h"

TALA_GuiBaiData* TALA_GuiBaiData::create()
{
    auto* record = new TALA_GuiBaiData();
    record->autorelease();
    return record;
}
