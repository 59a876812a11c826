#pragma once

#include <cstdint>
#include <string>

#include "games/chess/DataPieceSpector.h"
#include "games/chess/InforTable.h"
#include "games/chess/SFSUserData.h"
#include "platform/base/CountedList.h"
#include "platform/room/PayloadBuffer.h"

// The snapshot of a running game inside "JOIN_ROOM"; its pieces are parsed into the room record.
class DataSpectator : public platform::CountedObject {
public:
    static DataSpectator* create();
    static DataSpectator* decode(platform::PayloadBuffer& buffer);  // Int turnUserId, Text boardJson, Text textA, Text textB

    int32_t turnUserId = 0;  // the player to move
    std::string boardJson;   // the pieces still on the board, as the server wrote them
    std::string textA;       // carried, no table reads it
    std::string textB;       // carried, no table reads it
};

using CU_DataSpectator = DataSpectator;

// "JOIN_ROOM": the table as the player finds it. The table keeps this record as its
// state; the sub-records go with it.
class JoinRoomData : public platform::CountedObject {
public:
    static JoinRoomData* create();
    // The whole message or none. readsFaceUp: the board text carries "o" (Cờ úp).
    static JoinRoomData* decode(platform::PayloadBuffer& buffer, bool readsFaceUp);

    // Sets a running game's board up from the snapshot: the board is emptied for the
    // zone, then each listed piece is offered in listed order and the board refuses what
    // it cannot place (unknown id, cell off the board or taken, past 32). Pieces placed.
    // seated: the snapshot is for a player at the board, not an onlooker.
    template <class Board>
    int placeSnapshot(Board& board, int zone, bool seated = false) const
    {
        if (!hasBoard)
            return 0;
        board.beginSnapshot(zone, seated);
        int placed = 0;
        for (const DataPieceSpector* piece : pieces)
            placed += board.placeSnapshotPiece(piece->idCo, piece->x, piece->y, piece->open) ? 1 : 0;
        return placed;
    }

    platform::Retained<InforTable> info;           // always set in a decoded record
    bool flagA = false;                            // carried, no table reads it
    int32_t ownerId = 0;                           // user id of the table owner
    int32_t valueA = 0;                            // carried, no table reads it
    int32_t playerCount = 0;                       // as sent; players holds what followed
    platform::CountedList<SFSUserData> players;    // in message order
    bool hasBoard = false;                         // a game runs and a snapshot came
    platform::Retained<DataSpectator> snapshot;    // only with hasBoard
    platform::CountedList<DataPieceSpector> pieces;  // from the snapshot's board text; unlisted pieces are captured
};

using CU_JoinRoomData = JoinRoomData;
