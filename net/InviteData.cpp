/*
 * Builds invitations whose two nested records already exist and can be filled directly.
 */
#include "net/InviteData.h"

InviteData::InviteData() : inviter(SFSUserInfoData::create()), table(SFSTableData::create()) {}

InviteData* InviteData::create()
{
    auto* record = new InviteData();
    record->autorelease();
    return record;
}
