#include "net/SFSTableData.h"

SFSTableData* SFSTableData::create()
{
    auto* record = new SFSTableData();
    record->autorelease();
    return record;
}
