/*
 * Builds the table's outgoing messages as pairs of command text and parameters, and hands them to
 * the shared connection. Local helpers cover the usual shapes: no data, a ready buffer, and a
 * single integer that goes through the buffer helper. Fields in a buffer carry no names, so the
 * order of the writes is the message format.
 */
#include "games/xito/XITO_Requests.h"

#include "core/Singleton.h"
#include "net/SFSConnection.h"

using platform::ParamObject;
using platform::PayloadBuffer;

namespace {

XITO_Requests::Request bare(const char* command) { return {command, ParamObject::create()}; }

// Sets the data key even when nothing was written to the buffer, which is how fold differs from
// call.
XITO_Requests::Request withData(const char* command, PayloadBuffer::Ptr data)
{
    ParamObject::Ptr params = ParamObject::create();
    params->putBuffer(ParamObject::kData, std::move(data));
    return {command, params};
}

XITO_Requests::Request oneInt(const char* command, int32_t value)
{
    auto data = PayloadBuffer::create();
    data->writeInt(value);
    return withData(command, data);
}

}  // namespace

XITO_Requests::Request XITO_Requests::start() { return bare("102"); }

XITO_Requests::Request XITO_Requests::call() { return bare("110"); }

XITO_Requests::Request XITO_Requests::raise(double amount)
{
    // Chips go out as a double, the type the decoders read money with.
    auto data = PayloadBuffer::create();
    data->writeDouble(amount);
    return withData("111", data);
}

// Unlike start and call, the server expects the buffer here, empty.
XITO_Requests::Request XITO_Requests::fold() { return withData("109", PayloadBuffer::create()); }

XITO_Requests::Request XITO_Requests::pickFaceUp(int16_t card)
{
    auto data = PayloadBuffer::create();
    data->writeInt(-1);  // a constant the server expects before the card
    data->writeShort(card);
    return withData("114", data);
}

XITO_Requests::Request XITO_Requests::sitDown(int32_t wireSeat, double chips)
{
    // The seat is sent as given, with no shift here: a place stored as 2 must be passed in as 3.
    auto data = PayloadBuffer::create();
    data->writeInt(wireSeat);
    data->writeDouble(chips);
    return withData("120", data);
}

XITO_Requests::Request XITO_Requests::changeSettings(int32_t seconds, int32_t bet)
{
    // Both values are ints, so swapping these writes would still compile but send the bet as the
    // turn time.
    auto data = PayloadBuffer::create();
    data->writeInt(seconds);
    data->writeInt(bet);
    data->writeText("");  // an empty text the server expects last
    return withData("118", data);
}

XITO_Requests::Request XITO_Requests::kick(int32_t userId) { return oneInt("107", userId); }

XITO_Requests::Request XITO_Requests::infoPlayer(int32_t userId) { return oneInt("info_player", userId); }

XITO_Requests::Request XITO_Requests::listWaiting() { return bare("client_listWaitingHandler"); }

XITO_Requests::Request XITO_Requests::timeTour() { return bare("timetour"); }

void XITO_Requests::send(const Request& request)
{
    Singleton<SFSConnection>::getInstance()->sendRequest(request.command, request.params);
}
