/*
 * Turns an "info_player_rs" buffer into an autoreleased record, reading all nine values before
 * making anything.
 */
#include "net/SFSUserInfoData.h"

SFSUserInfoData* SFSUserInfoData::create() { return platform::autoreleased<SFSUserInfoData>(); }

SFSUserInfoData* SFSUserInfoData::decodeInfoPlayer(platform::PayloadBuffer& buffer)
{
    // The reads must keep this order, since each one starts where the last ended.
    std::string name = buffer.readText();
    const double money = buffer.readDouble();
    const int32_t valueA = buffer.readInt();
    const int32_t valueC = buffer.readInt();  // the wire has C before B
    const int32_t valueB = buffer.readInt();
    const int32_t level = buffer.readInt();
    const int32_t accountId = buffer.readInt();
    const int32_t serverUserId = buffer.readInt();
    const int32_t vipTier = buffer.readInt();
    // One check covers all nine reads because the buffer's failure is sticky.
    if (buffer.failed())
        return nullptr;
    // valueD is not on the wire and keeps its default 0.
    SFSUserInfoData* record = create();
    record->name = std::move(name);
    record->money = money;
    record->valueA = valueA;
    record->valueC = valueC;
    record->valueB = valueB;
    record->level = level;
    record->accountId = accountId;
    record->serverUserId = serverUserId;
    record->vipTier = vipTier;
    return record;
}
