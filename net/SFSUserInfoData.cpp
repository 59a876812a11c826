#include "net/SFSUserInfoData.h"

SFSUserInfoData* SFSUserInfoData::create()
{
    auto* record = new SFSUserInfoData();
    record->autorelease();
    return record;
}
