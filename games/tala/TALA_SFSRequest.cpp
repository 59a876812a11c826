/*
 * Turns the player's actions at the table into commands and hands them to the shared
 * SFSConnection. Values go into a payload without names, so the order of the writes is the message
 * format and must not change. The functions do not wait for an outcome: draws, discards, lay-downs
 * and sends come back as notifications under the same numbers.
 */
#include "games/tala/TALA_SFSRequest.h"

#include "core/Singleton.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"

using platform::ParamObject;
using platform::PayloadBuffer;

namespace {

// The whole payload travels as one buffer under kData; commands without arguments use sendBare and
// carry no parameters.
void send(const std::string& command, const PayloadBuffer::Ptr& data)
{
    ParamObject::Ptr params = ParamObject::create();
    params->putBuffer(ParamObject::kData, data);
    Singleton<SFSConnection>::getInstance()->sendRequest(command, params);
}

void sendBare(const std::string& command) { Singleton<SFSConnection>::getInstance()->sendRequest(command); }

}  // namespace

void TALA_SFSRequest::tala_Request_GetCard()
{
    auto data = PayloadBuffer::create();
    data->writeShort(2);  // the server expects this constant
    send("128", data);
}

void TALA_SFSRequest::tala_Request_HitCard(int16_t card)
{
    auto data = PayloadBuffer::create();
    data->writeShort(card);
    data->writeShort(0);  // a trailing constant the server expects
    send("126", data);
}

void TALA_SFSRequest::tala_Request_EatCard() { sendBare("127"); }

// The list is written as given, with no count in front, so a separator between melds goes out only
// if the caller put it there.
void TALA_SFSRequest::tala_Request_HaBai(const std::vector<int16_t>& cards)
{
    auto data = PayloadBuffer::create();
    for (int16_t card : cards)
        data->writeShort(card);
    send("130", data);
}

void TALA_SFSRequest::tala_Request_GuiBai(int32_t targetSfsId, int16_t card, int16_t meldNumber)
{
    auto data = PayloadBuffer::create();
    data->writeInt(targetSfsId);
    data->writeShort(card);
    data->writeShort(meldNumber);
    send("129", data);
}

void TALA_SFSRequest::tala_Request_U() { sendBare("131"); }

void TALA_SFSRequest::tala_Request_StartGame() { sendBare("120"); }

// Both ids are plain ints, so only their order tells the dragged player from the target.
void TALA_SFSRequest::tala_Request_ChangePos(int32_t draggedSfsId, int32_t targetSfsId)
{
    auto data = PayloadBuffer::create();
    data->writeInt(draggedSfsId);
    data->writeInt(targetSfsId);
    send("104", data);
}

// False means writeText refused the password and nothing was sent; the half-filled payload is
// dropped. True means only that the request was handed over, not that the server accepted it.
bool TALA_SFSRequest::tala_Request_NewConfig(int32_t bet, int32_t turnSeconds, bool jackpot, const std::string& password)
{
    auto data = PayloadBuffer::create();
    data->writeInt(bet);
    data->writeInt(turnSeconds);
    data->writeBool(jackpot);
    if (!data->writeText(password)) {
        platform::DebugLog::warn("tala_Request_NewConfig: password too long, not sent");
        return false;
    }
    send("110", data);
    return true;
}

void TALA_SFSRequest::tala_Request_KickUser(int32_t sfsId)
{
    auto data = PayloadBuffer::create();
    data->writeInt(sfsId);
    send("106", data);
}

void TALA_SFSRequest::tala_Request_GetUserInfo(int32_t sfsId)
{
    auto data = PayloadBuffer::create();
    data->writeInt(sfsId);
    send("info_player", data);
}

// The table name is written first and the password second; if either is refused, nothing is sent.
bool TALA_SFSRequest::tala_Request_JoinRoom(const std::string& table, const std::string& password)
{
    auto data = PayloadBuffer::create();
    // The password goes even when empty: the server reads two texts.
    if (!data->writeText(table) || !data->writeText(password)) {
        platform::DebugLog::warn("tala_Request_JoinRoom: text too long, not sent");
        return false;
    }
    send("client_joinroom", data);
    return true;
}

void TALA_SFSRequest::tala_Request_GetListWaiting() { sendBare("client_listWaitingHandler"); }

void TALA_SFSRequest::tala_Request_GetTimeTour() { sendBare("timetour"); }
