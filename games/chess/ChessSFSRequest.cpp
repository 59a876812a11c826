/*
 * Turns each table action into a command name plus parameters and hands it to the shared
 * connection. The public methods go through one of three helpers: no data at all, a given buffer,
 * or a list of integers written into a new buffer. Nothing is kept between calls, and values are
 * written as given, so range checks belong to the caller.
 */
#include "games/chess/ChessSFSRequest.h"

#include <initializer_list>
#include <string>

#include "net/SFSConnection.h"

using platform::ParamObject;
using platform::PayloadBuffer;

namespace {

// The parameter object is still sent, only without a buffer in it; a receiver can tell this from
// an empty buffer.
void sendWithout(const std::string& command)
{
    Singleton<SFSConnection>::getInstance()->sendRequest(command, ParamObject::create());
}

// Takes over the caller's buffer, which must be completely written by now.
void sendWith(const std::string& command, PayloadBuffer::Ptr data)
{
    ParamObject::Ptr params = ParamObject::create();
    params->putBuffer(ParamObject::kData, std::move(data));
    Singleton<SFSConnection>::getInstance()->sendRequest(command, params);
}

// Writes the values in list order with no count in front, so the order is the wire format: {10000,
// 15} becomes two Ints, 10000 first.
void sendInts(const std::string& command, std::initializer_list<int32_t> values)
{
    PayloadBuffer::Ptr data = PayloadBuffer::create();
    for (int32_t value : values)
        data->writeInt(value);
    sendWith(command, data);
}

}  // namespace

// The constraints leave each protocol exactly one sendMove(), so calling the wrong form fails to
// compile instead of sending a message of the wrong length.
template <class Proto>
void ChessSFSRequest<Proto>::sendMove(int32_t pieceId, int32_t x, int32_t y) requires (!Proto::kMoveSendsFaceUp)
{
    sendInts("MOVE", {pieceId, x, y});
}

template <class Proto>
void ChessSFSRequest<Proto>::sendMove(int32_t pieceId, int32_t x, int32_t y, bool faceUp) requires Proto::kMoveSendsFaceUp
{
    PayloadBuffer::Ptr data = PayloadBuffer::create();
    data->writeInt(pieceId);
    data->writeInt(x);
    data->writeInt(y);
    data->writeBool(faceUp);  // with the id it names the piece, since revealed pieces share ids
    sendWith("MOVE", data);
}

template <class Proto>
void ChessSFSRequest<Proto>::sendReady() { sendWithout("READY"); }

template <class Proto>
void ChessSFSRequest<Proto>::sendRemoveReady(bool byOwnerWithTwoSeated)
{
    // The flag matters only where the protocol allows data here; for Cờ tướng the condition is
    // false whatever the caller passes.
    if (Proto::kOwnerRemoveReadyHasData && byOwnerWithTwoSeated)
        sendWith("REMOVE_READY", PayloadBuffer::create());
    else
        sendWithout("REMOVE_READY");
}

template <class Proto>
void ChessSFSRequest<Proto>::sendStart() { sendWith("START", PayloadBuffer::create()); }

template <class Proto>
void ChessSFSRequest<Proto>::sendUndo() { sendWith("UNDO", PayloadBuffer::create()); }

// Both answers are sent; a refusal is an explicit false, not silence.
template <class Proto>
void ChessSFSRequest<Proto>::sendUndoAnswer(bool agree)
{
    PayloadBuffer::Ptr data = PayloadBuffer::create();
    data->writeBool(agree);
    sendWith("C_UNDO", data);
}

template <class Proto>
void ChessSFSRequest<Proto>::sendResign() { sendWithout("FINISH"); }

template <class Proto>
void ChessSFSRequest<Proto>::sendListWaiting() { sendWith("client_listWaitingHandler", PayloadBuffer::create()); }

template <class Proto>
void ChessSFSRequest<Proto>::sendInvite(int32_t userId) { sendInts("client_invite", {userId}); }

template <class Proto>
void ChessSFSRequest<Proto>::sendKick(int32_t userId) { sendInts("KICK_PLAYER", {userId}); }

// The stake goes first and the minutes second; swapping them would still compile, as both are
// int32_t.
template <class Proto>
void ChessSFSRequest<Proto>::sendNewConfig(int32_t bet, int32_t minutes) { sendInts("requestSetNewConfig", {bet, minutes}); }

template <class Proto>
void ChessSFSRequest<Proto>::sendTimeTour() { sendWith("timetour", PayloadBuffer::create()); }

template <class Proto>
void ChessSFSRequest<Proto>::sendPing() { sendWithout("pingpong"); }

// These two lines generate the code other files link against; a new protocol must be added here as
// well.
template class ChessSFSRequest<CoTuongProtocol>;
template class ChessSFSRequest<CoUpProtocol>;
