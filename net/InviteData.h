#pragma once

#include "net/SFSTableData.h"
#include "net/SFSUserInfoData.h"
#include "platform/base/CountedObject.h"

// An invitation received in the lobby ("client_inviteRS"). Both parts are
// made with the record and live exactly as long as it does.
class InviteData : public platform::CountedObject {
public:
    static InviteData* create();

    platform::Retained<SFSUserInfoData> inviter;  // level, money, accountId, name
    platform::Retained<SFSTableData> table;       // name, bet, turnSeconds

private:
    InviteData();
};
