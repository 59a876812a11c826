#pragma once

#include "net/SFSTableData.h"
#include "net/SFSUserInfoData.h"
#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// An invitation received in the lobby ("client_inviteRS").
class InviteData : public platform::CountedObject {
public:
    InviteData();
    static InviteData* create();   // with an empty inviter and table
    // Int level, Double money, Int accountId, Text name, Text table, Int bet, Int turnSeconds.
    static InviteData* decode(platform::PayloadBuffer& buffer);
    ~InviteData() override;

    SFSUserInfoData* inviter = nullptr;  // retained for the record's life
    SFSTableData* table = nullptr;       // retained for the record's life
};
