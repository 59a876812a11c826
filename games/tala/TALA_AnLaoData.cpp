#include "games/tala/TALA_AnLaoData.h"

TALA_AnLaoData* TALA_AnLaoData::create()
{
    auto* record = new TALA_AnLaoData();
    record->autorelease();
    return record;
}
