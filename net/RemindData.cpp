/*
 * Makes blank, autoreleased rejoin offers; a holder must retain one to keep it.
 */
#include "net/RemindData.h"

RemindData* RemindData::create()
{
    auto* record = new RemindData();
    record->autorelease();
    return record;
}
