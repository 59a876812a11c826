/*
 * Reads a game result field by field in wire order.
 */
#include "games/chess/DataFinish.h"

DataFinish* DataFinish::create() { return platform::autoreleased<DataFinish>(); }

DataFinish* DataFinish::decode(platform::PayloadBuffer& buffer)
{
    // The record is filled before the failure check, so a short payload discards it; on success
    // the autorelease pool keeps it alive for the caller.
    platform::Retained<DataFinish> record(create());
    record->readResult(buffer);
    return buffer.failed() ? nullptr : record.get();
}

void DataFinish::readResult(platform::PayloadBuffer& buffer)
{
    winnerName = buffer.readText();
    winnerMoney = buffer.readDouble();
    winnerExp = buffer.readInt();
    loserName = buffer.readText();
    loserMoney = buffer.readDouble();
    loserExp = buffer.readInt();
    draw = buffer.readBool();
}
