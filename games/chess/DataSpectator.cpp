/*
 * Decodes the turn's user id and three texts in wire order; one check after the last read covers
 * them all, and the texts are then moved into the record.
 */
#include "games/chess/DataSpectator.h"

DataSpectator* DataSpectator::create() { return platform::autoreleased<DataSpectator>(); }

DataSpectator* DataSpectator::decode(platform::PayloadBuffer& buffer)
{
    const int32_t turnUserId = buffer.readInt();
    std::string boardJson = buffer.readText();
    std::string textA = buffer.readText();
    std::string textB = buffer.readText();
    if (buffer.failed())
        return nullptr;
    DataSpectator* record = create();
    record->turnUserId = turnUserId;
    record->boardJson = std::move(boardJson);
    record->textA = std::move(textA);
    record->textB = std::move(textB);
    return record;
}
