/*
 * Turns each call into a command string with an optional payload and hands it to the shared
 * connection. Values go out in the order they are written, so swapping two writes changes the
 * message. Calls that carry a hand pass through sendHand, which checks the ids before anything
 * leaves.
 */
#include "games/binh/BINH_SFSRequest.h"

#include "core/Singleton.h"
#include "games/binh/BINH_Card.h"
#include "games/binh/BINH_SendCardList.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/room/ParamObject.h"
#include "platform/room/PayloadBuffer.h"

using platform::DebugLog;
using platform::ParamObject;
using platform::PayloadBuffer;

namespace {

void send(const std::string& command, const PayloadBuffer::Ptr& data = nullptr)
{
    ParamObject::Ptr params;
    if (data) {
        params = ParamObject::create();
        params->putBuffer(ParamObject::kData, data);
    }
    Singleton<SFSConnection>::getInstance()->sendRequest(command, params);
}

// Appends the 13 ids; false when the list cannot be a hand.
bool writeHand(PayloadBuffer& data, const BINH_SFSRequest::Ids& cards)
{
    // Only a short list fails here; ids after the thirteenth are ignored.
    if (cards.size() < static_cast<size_t>(BINH_SendCardList::kHandSize))
        return false;
    for (int i = 0; i < BINH_SendCardList::kHandSize; ++i) {
        const int id = cards[static_cast<size_t>(i)];
        if (id != BINH_Card::kFaceDownId && !BINH_Card::isKnownId(id))
            return false;  // a Short would carry it as some other card
        data.writeShort(static_cast<int16_t>(id));
    }
    return true;
}

bool sendHand(const char* command, const PayloadBuffer::Ptr& data, const BINH_SFSRequest::Ids& cards)
{
    // A bad id in the middle leaves the earlier ones in the buffer, which does no harm as that
    // buffer is then not sent. The log gets the number of ids, not the cards.
    if (!writeHand(*data, cards)) {
        DebugLog::warn("BINH_SFSRequest: %s not sent, %zu ids are no hand", command, cards.size());
        return false;
    }
    send(command, data);
    return true;
}

}  // namespace

void BINH_SFSRequest::BINH_Request_StartGame() { send("120"); }

void BINH_SFSRequest::BINH_Request_GetListWaiting() { send("client_listWaitingHandler"); }

void BINH_SFSRequest::BINH_Request_GetTimeTour() { send("timetour"); }

bool BINH_SFSRequest::BINH_Request_JoinRoom(const std::string& room, const std::string& password)
{
    auto data = PayloadBuffer::create();
    // Stops at the first text that does not fit. The false result is the caller's only sign that
    // no request went out.
    if (!data->writeText(room) || !data->writeText(password))
        return false;  // never logged: the password is in it
    send("client_joinroom", data);
    return true;
}

void BINH_SFSRequest::BINH_Request_KickUser(int32_t sfsId)
{
    auto data = PayloadBuffer::create();
    data->writeInt(sfsId);
    send("106", data);
}

void BINH_SFSRequest::BINH_Request_GetUserInfo(int32_t sfsId)
{
    auto data = PayloadBuffer::create();
    data->writeInt(sfsId);
    send("info_player", data);
}

bool BINH_SFSRequest::BINH_Request_NewConfig(int32_t bet, int32_t seconds, bool countAces, bool extraFlag,
                                             const std::string& password)
{
    auto data = PayloadBuffer::create();
    data->writeInt(bet);
    data->writeInt(seconds);
    data->writeBool(countAces);
    data->writeBool(extraFlag);
    // The only write here whose failure is checked; it comes before send, so a refused password
    // leaves the table's settings untouched.
    if (!data->writeText(password))
        return false;
    send("110", data);
    return true;
}

bool BINH_SFSRequest::BINH_Request_BaoMauBinh(int16_t code, const Ids& cards)
{
    auto data = PayloadBuffer::create();
    // Written ahead of the cards and not checked: sendHand judges the ids alone.
    data->writeShort(code);
    return sendHand("131", data, cards);
}

bool BINH_SFSRequest::BINH_Request_Bao3T3S(int16_t code, const Ids& cards)
{
    auto data = PayloadBuffer::create();
    // The same layout as "131", code and then cards; only the command tells the two apart.
    data->writeShort(code);
    return sendHand("126", data, cards);
}

bool BINH_SFSRequest::BINH_Request_Xepxong(bool done, const Ids& cards)
{
    auto data = PayloadBuffer::create();
    // Taking an arrangement back needs a full list of 13 ids as well, or nothing is sent.
    data->writeBool(done);
    return sendHand("128", data, cards);
}
