#include "games/tala/TALA_SFSErrorData.h"

TALA_SFSErrorData* TALA_SFSErrorData::create()
{
    auto* record = new TALA_SFSErrorData();
    record->autorelease();
    return record;
}
