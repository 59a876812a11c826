#include "games/tala/TALA_HaBaiData.h"

TALA_HaBaiData* TALA_HaBaiData::create()
{
    auto* record = new TALA_HaBaiData();
    record->autorelease();
    return record;
}
