#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// One player's profile record.
class SFSUserInfoData : public platform::CountedObject {
public:
    static SFSUserInfoData* create();
    // "info_player_rs", the same in every decoder: Text name, Double money, Int valueA,
    // Int valueC, Int valueB, Int level, Int accountId, Int serverUserId, Int vipTier.
    static SFSUserInfoData* decodeInfoPlayer(platform::PayloadBuffer& buffer);

    std::string name;       // display name
    double money = 0;       // chip balance
    int32_t serverUserId = 0;
    int32_t accountId = 0;  // portal account id, also the avatar id
    int32_t valueA = 0;     // carried, not shown
    int32_t level = 0;      // "Cấp"
    int32_t valueB = 0;     // carried, not shown
    int32_t valueC = 0;     // carried, not shown
    int32_t vipTier = 0;    // 1 "VIP Bạch Kim" .. 5 "VIP Đồng"; anything else "Thường"
    int32_t valueD = 0;     // carried, not shown
};
