#include "net/ListWaitingData.h"

#include <vector>

ListWaitingData* ListWaitingData::create() { return platform::autoreleased<ListWaitingData>(); }

ListWaitingData* ListWaitingData::decode(platform::PayloadBuffer& buffer)
{
    struct Entry {
        std::string name;
        double money;
        int32_t serverUserId, accountId, valueB, valueC;
    };
    std::vector<Entry> entries;  // plain values: a short list makes no record at all
    while (buffer.position() < buffer.length()) {
        Entry e{buffer.readText(), buffer.readDouble(), buffer.readInt(), buffer.readInt(), 0, 0};
        buffer.readInt();  // carried by the server, read and dropped
        if (!buffer.readBool()) {
            e.valueB = buffer.readInt();
            e.valueC = buffer.readInt();
        }
        if (buffer.failed())
            return nullptr;  // half a player drops the whole list
        entries.push_back(std::move(e));
    }
    ListWaitingData* list = create();
    for (Entry& e : entries) {
        SFSUserInfoData* player = SFSUserInfoData::create();
        player->name = std::move(e.name);
        player->money = e.money;
        player->serverUserId = e.serverUserId;
        player->accountId = e.accountId;
        player->valueB = e.valueB;
        player->valueC = e.valueC;
        list->players.pushBack(player);
    }
    return list;
}
