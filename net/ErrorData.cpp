#include "net/ErrorData.h"

ErrorData* ErrorData::create() { return platform::autoreleased<ErrorData>(); }

ErrorData* ErrorData::create(const std::string& message)
{
    ErrorData* record = create();
    record->message = message;
    return record;
}

ErrorData* ErrorData::decode(platform::PayloadBuffer& buffer)
{
    const bool flag = buffer.readBool();
    std::string command = buffer.readText();
    std::string message = buffer.readText();
    if (buffer.failed())
        return nullptr;
    ErrorData* record = create();
    record->flag = flag;
    record->command = std::move(command);
    record->message = std::move(message);
    return record;
}
