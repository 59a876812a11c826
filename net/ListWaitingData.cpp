#include "net/ListWaitingData.h"

ListWaitingData* ListWaitingData::create()
{
    auto* record = new ListWaitingData();
    record->autorelease();
    return record;
}
