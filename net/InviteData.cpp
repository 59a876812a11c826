#include "net/InviteData.h"

InviteData::InviteData() : inviter(new SFSUserInfoData()), table(new SFSTableData()) {}

InviteData::~InviteData()
{
    inviter->release();
    table->release();
}

InviteData* InviteData::create() { return platform::autoreleased<InviteData>(); }

InviteData* InviteData::decode(platform::PayloadBuffer& buffer)
{
    const int32_t level = buffer.readInt();
    const double money = buffer.readDouble();
    const int32_t accountId = buffer.readInt();
    std::string name = buffer.readText();
    std::string tableName = buffer.readText();
    const int32_t bet = buffer.readInt();
    const int32_t turnSeconds = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    InviteData* record = create();
    record->inviter->level = level;
    record->inviter->money = money;
    record->inviter->accountId = accountId;
    record->inviter->name = std::move(name);
    record->table->name = std::move(tableName);
    record->table->bet = bet;
    record->table->turnSeconds = turnSeconds;
    return record;
}
