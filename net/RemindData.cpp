#include "net/RemindData.h"

RemindData* RemindData::create() { return platform::autoreleased<RemindData>(); }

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
