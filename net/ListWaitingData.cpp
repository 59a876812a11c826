#include "net/ListWaitingData.h"

#include "platform/base/CountedObject.h"

ListWaitingData* ListWaitingData::create() { return platform::autoreleased<ListWaitingData>(); }

ListWaitingData* ListWaitingData::decode(platform::PayloadBuffer& buffer)
{
    platform::Retained<ListWaitingData> list(create());
    while (buffer.position() < buffer.length()) {
        std::string name = buffer.readText();
        const double money = buffer.readDouble();
        const int32_t serverUserId = buffer.readInt();
        const int32_t accountId = buffer.readInt();
        buffer.readInt();  // carried by the server, read and dropped
        const bool flag = buffer.readBool();
        int32_t valueB = 0;
        int32_t valueC = 0;
        if (!flag) {
            valueB = buffer.readInt();
            valueC = buffer.readInt();
        }
        if (buffer.failed())
            return nullptr;  // half a player drops the whole list
        SFSUserInfoData* player = SFSUserInfoData::create();
        player->name = std::move(name);
        player->money = money;
        player->serverUserId = serverUserId;
        player->accountId = accountId;
        player->valueB = valueB;
        player->valueC = valueC;
        list->players.pushBack(player);
    }
    return list.get();
}
