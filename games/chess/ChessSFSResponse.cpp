/*
 * Routes a server command to its decoder and posts the result as a notice under a command name.
 * parse() treats JOIN_ROOM apart and looks the rest up in a table of member pointers. Decoders
 * that read a record go through decodeAndPost(), which joins a missing buffer and a failed decode
 * into one logged drop. A few commands carry their meaning in the mere presence or absence of the
 * buffer, and they bypass that helper.
 */
#include "games/chess/ChessSFSResponse.h"

#include "games/chess/ChangeConfigData.h"
#include "games/chess/DataMaxMin.h"
#include "games/chess/DataUndo.h"
#include "games/chess/Error.h"
#include "games/chess/UserLeave.h"
#include "games/chess/UserReady.h"
#include "games/chess/UserStart.h"
#include "net/CommandNotice.h"
#include "net/ListWaitingData.h"
#include "net/TourData.h"
#include "platform/base/DebugLog.h"

using platform::PayloadBuffer;

namespace {

// Posts a decoded record, or logs why there is none; the record is whole or absent.
void postDecoded(const char* command, platform::CountedObject* record)
{
    // A null record stands for both a missing buffer and a failed decode, so listeners are not
    // called with half-read data.
    if (!record) {
        platform::DebugLog::warn("dropped %s: its data is missing or ends early", command);
        return;
    }
    CommandNotice::post(command, record);
}

// Runs a decoder on the buffer, which must have come.
template <class Decode>
void decodeAndPost(const char* command, const PayloadBuffer::Ptr& buffer, Decode decode)
{
    // The decoder takes a reference, so the null check has to come before the call.
    postDecoded(command, buffer ? decode(*buffer) : nullptr);
}

}  // namespace

template <class Proto>
void ChessSFSResponse<Proto>::parse(const std::string& command, PayloadBuffer::Ptr buffer)
{
    using Decoder = void (ChessSFSResponse::*)(const PayloadBuffer::Ptr&);
    // Every entry shares one signature, so a new command needs a method of that shape and a line
    // here. The names are distinct, so the order does not change which decoder runs.
    static constexpr struct {
        const char* command;
        Decoder decode;
    } kDecoders[] = {
        {"LEAVE_ROOM", &ChessSFSResponse::onLeaveRoom},
        {"READY", &ChessSFSResponse::onUserReady},
        {"REMOVE_READY", &ChessSFSResponse::onUserDestroyReady},
        {"START", &ChessSFSResponse::onUserStart},
        {"MOVE", &ChessSFSResponse::onMove},
        {"error_rs", &ChessSFSResponse::onError_RS},
        {"DISCONNECT", &ChessSFSResponse::onDisconnect},
        {"UNDO", &ChessSFSResponse::onAcceptUndo},
        {"C_UNDO", &ChessSFSResponse::onUndo},
        {"FINISH", &ChessSFSResponse::onFinish},
        {"client_listWaitingHandlerRs", &ChessSFSResponse::onInvite},
        {"requestSetNewConfigRs", &ChessSFSResponse::onChangeConfig},
        {"KICK_PLAYER_RS", &ChessSFSResponse::onKickPlayRS},
        {"pingpong", &ChessSFSResponse::onPing},
        {"117", &ChessSFSResponse::onMaxMin},
        {"timetour_rs", &ChessSFSResponse::getTimeTour},
    };
    // onJoinRoom() returns its record instead of posting it, so its type does not fit the table
    // and it is handled first.
    if (command == "JOIN_ROOM") {
        postDecoded("JOIN_ROOM", onJoinRoom(buffer));
        return;
    }
    // The match is exact, including case. A command that matches no entry falls out of the loop
    // without a log line.
    for (const auto& entry : kDecoders) {
        if (command == entry.command) {
            (this->*entry.decode)(buffer);
            return;
        }
    }
}

template <class Proto>
JoinRoomData* ChessSFSResponse<Proto>::onJoinRoom(const PayloadBuffer::Ptr& buffer)
{
    // The protocol flag tells the decoder whether board elements carry the face-up mark; a wrong
    // value would misread the snapshot's layout.
    return buffer ? JoinRoomData::decode(*buffer, Proto::kSnapshotFaceUp) : nullptr;
}

template <class Proto>
void ChessSFSResponse<Proto>::onLeaveRoom(const PayloadBuffer::Ptr& buffer)
{
    decodeAndPost("LEAVE_ROOM", buffer, UserLeave::decode);
}

template <class Proto>
void ChessSFSResponse<Proto>::onUserReady(const PayloadBuffer::Ptr& buffer)
{
    // The flag is whether a buffer came at all: an empty one gives true, none gives false.
    CommandNotice::post("READY", UserReady::create(buffer != nullptr));
}

template <class Proto>
void ChessSFSResponse<Proto>::onUserDestroyReady(const PayloadBuffer::Ptr& buffer)
{
    // The two games read a missing buffer in opposite ways: here it gives true, while in the
    // branch below it gives false. Merging the branches would flip the mark for one game.
    if constexpr (Proto::kRemoveReadyByAbsence) {
        CommandNotice::post("REMOVE_READY", UserReady::create(buffer == nullptr));
    } else {
        if (!buffer) {
            CommandNotice::post("REMOVE_READY", UserReady::create(false));
            return;
        }
        // The read must come before failed() is asked: a buffer too short for the Bool is noticed
        // only by trying, and the value is then thrown away and the drop logged.
        const bool ownerSide = buffer->readBool();
        postDecoded("REMOVE_READY", buffer->failed() ? nullptr : UserReady::create(ownerSide));
    }
}

template <class Proto>
void ChessSFSResponse<Proto>::onUserStart(const PayloadBuffer::Ptr& buffer)
{
    // This returns before the helper so that an expected bare command is not logged as a dropped
    // one.
    if (!buffer)
        return;  // the server's bare "START" means nothing to the table
    postDecoded("START", UserStart::decode(*buffer));
}

template <class Proto>
void ChessSFSResponse<Proto>::onMove(const PayloadBuffer::Ptr& buffer)
{
    // Each protocol names its own record type, so the listener for this command must expect the
    // one belonging to its game.
    decodeAndPost("MOVE", buffer, Proto::MoveData::decode);
}

template <class Proto>
void ChessSFSResponse<Proto>::onError_RS(const PayloadBuffer::Ptr& buffer)
{
    decodeAndPost("error_rs", buffer, Error::decode);
}

template <class Proto>
void ChessSFSResponse<Proto>::onDisconnect(const PayloadBuffer::Ptr& buffer)
{
    // Shares the record type of LEAVE_ROOM; only the command name tells listeners whether the
    // player left or lost the connection.
    decodeAndPost("DISCONNECT", buffer, UserLeave::decode);
}

template <class Proto>
void ChessSFSResponse<Proto>::onAcceptUndo(const PayloadBuffer::Ptr&)
{
    // The arrival of the command is the whole message, so it is posted even when no buffer came.
    CommandNotice::post("UNDO", Error::create());
}

template <class Proto>
void ChessSFSResponse<Proto>::onUndo(const PayloadBuffer::Ptr& buffer)
{
    // Unlike UNDO, this one needs its data: without a readable buffer nothing is posted.
    decodeAndPost("C_UNDO", buffer, DataUndo::decode);
}

template <class Proto>
void ChessSFSResponse<Proto>::onFinish(const PayloadBuffer::Ptr& buffer)
{
    decodeAndPost("FINISH", buffer, Proto::FinishData::decode);
}

template <class Proto>
void ChessSFSResponse<Proto>::onInvite(const PayloadBuffer::Ptr& buffer)
{
    decodeAndPost("client_listWaitingHandlerRs", buffer, ListWaitingData::decode);
}

template <class Proto>
void ChessSFSResponse<Proto>::onChangeConfig(const PayloadBuffer::Ptr& buffer)
{
    decodeAndPost("requestSetNewConfigRs", buffer, ChangeConfigData::decode);
}

template <class Proto>
void ChessSFSResponse<Proto>::onKickPlayRS(const PayloadBuffer::Ptr&)
{
    // Posted without a record, so a listener must not expect one.
    CommandNotice::post("KICK_PLAYER_RS");
}

template <class Proto>
void ChessSFSResponse<Proto>::onPing(const PayloadBuffer::Ptr&)
{
    CommandNotice::post("pingpong");
}

template <class Proto>
void ChessSFSResponse<Proto>::onMaxMin(const PayloadBuffer::Ptr& buffer)
{
    decodeAndPost("117", buffer, DataMaxMin::decode);
}

template <class Proto>
void ChessSFSResponse<Proto>::getTimeTour(const PayloadBuffer::Ptr& buffer)
{
    decodeAndPost("timetour_rs", buffer, TourData::decode);
}

// Instantiating the class here also compiles each decoder against both protocols, so a protocol
// lacking a needed type or flag fails in this file.
template class ChessSFSResponse<CoTuongProtocol>;
template class ChessSFSResponse<CoUpProtocol>;
