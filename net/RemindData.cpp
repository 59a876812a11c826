#include "net/RemindData.h"

RemindData* RemindData::create()
{
    auto* record = new RemindData();
    record->autorelease();
    return record;
}

RemindData* RemindData::decode(platform::PayloadBuffer& buffer)
{
    std::string message = buffer.readText();
    std::string roomName = buffer.readText();
    if (buffer.failed())
        return nullptr;
    RemindData* record = create();
    record->message = std::move(message);
    record->roomName = std::move(roomName);
    return record;
}
