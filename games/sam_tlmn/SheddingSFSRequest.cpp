/*
 * Builds the byte payload of each request a table can make and passes it to the shared connection.
 * The public methods write their fields in wire order and end in one local helper, which wraps the
 * payload in a parameter object under the data key. Nothing is kept between calls and no reply is
 * awaited here. Turn, ownership and card checks are not made, so callers must decide beforehand
 * whether a request is due.
 */
#include "games/sam_tlmn/SheddingSFSRequest.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/room/ParamObject.h"
#include "platform/room/PayloadBuffer.h"

using platform::ParamObject;
using platform::PayloadBuffer;

namespace {

// Without a payload the data key is left out altogether, which differs from sending an empty
// buffer.
void send(const std::string& command, PayloadBuffer::Ptr data = nullptr)
{
    auto params = ParamObject::create();
    if (data)
        params->putBuffer(ParamObject::kData, std::move(data));
    Singleton<SFSConnection>::getInstance()->sendRequest(command, params);
}

// Shared by the requests whose whole payload is one player id.
void sendInt(const std::string& command, int32_t value)
{
    auto data = PayloadBuffer::create();
    data->writeInt(value);
    send(command, std::move(data));
}

}  // namespace

template <class Rules>
void SheddingSFSRequest<Rules>::sendPingAnswer() { send("116"); }

template <class Rules>
void SheddingSFSRequest<Rules>::sendStartGame() { send("120"); }

template <class Rules>
void SheddingSFSRequest<Rules>::sendDanh(const std::vector<int32_t>& selection)
{
    // Three picked cards make three Shorts in the order given. Card ids run from 1 to 52, so
    // narrowing them loses nothing. An empty selection still sends a buffer, with nothing in it.
    auto data = PayloadBuffer::create();
    for (const int32_t id : selection)
        data->writeShort(static_cast<int16_t>(id));  // the server counts the Shorts itself
    send("121", std::move(data));
}

template <class Rules>
void SheddingSFSRequest<Rules>::sendBoLuot() { send("123"); }

template <class Rules>
void SheddingSFSRequest<Rules>::sendBao(bool declare) requires Rules::kHasBao
{
    auto data = PayloadBuffer::create();
    data->writeBool(declare);
    send("129", std::move(data));
}

template <class Rules>
void SheddingSFSRequest<Rules>::sendSetting(int32_t bet, int32_t turnSeconds)
{
    // Both values are Ints, so swapping these two writes would still compile and send the turn
    // time as the bet.
    auto data = PayloadBuffer::create();
    data->writeInt(bet);
    data->writeInt(turnSeconds);
    data->writeBool(false);  // the server expects it; no table ever sends true
    send("105", std::move(data));
}

template <class Rules>
void SheddingSFSRequest<Rules>::sendKick(int32_t serverUserId) { sendInt("103", serverUserId); }

template <class Rules>
void SheddingSFSRequest<Rules>::sendChangePos(int32_t draggedId, int32_t targetId)
{
    // The dragged player goes first; the two ids have the same type, so their order alone tells
    // them apart.
    auto data = PayloadBuffer::create();
    data->writeInt(draggedId);
    data->writeInt(targetId);
    send("114", std::move(data));
}

template <class Rules>
void SheddingSFSRequest<Rules>::sendInfoPlayer(int32_t serverUserId) { sendInt("info_player", serverUserId); }

template <class Rules>
void SheddingSFSRequest<Rules>::sendListWaiting() { send("client_listWaitingHandler"); }

template <class Rules>
bool SheddingSFSRequest<Rules>::sendJoinRoom(const std::string& roomName)
{
    // The name comes from the server's reconnect offer, whose texts may run past what a request can carry.
    auto data = PayloadBuffer::create();
    if (!data->writeText(roomName)) {
        platform::DebugLog::warn("%s: reconnect room name too long to send (%zu bytes)", Rules::kName, roomName.size());
        return false;
    }
    send("client_joinroom", std::move(data));
    return true;
}

template <class Rules>
void SheddingSFSRequest<Rules>::sendTimeTour() { send("timetour"); }

template class SheddingSFSRequest<SamRules>;
template class SheddingSFSRequest<TlmnRules>;
