#include "games/tala/TALA_TaiData.h"

TALA_TaiData* TALA_TaiData::create()
{
    auto* record = new TALA_TaiData();
    record->autorelease();
    return record;
}
