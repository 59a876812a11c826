/*
 * Decodes the message a player gets on entering a table, handing one buffer in turn to the
 * settings, each player and the optional game snapshot. Every decoder moves the same read
 * position, so the order of calls is the wire format. A failure in any part drops the whole
 * message.
 */
#include "games/chess/JoinRoomData.h"

#include "games/chess/ChessJson.h"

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

JoinRoomData* JoinRoomData::create() { return platform::autoreleased<JoinRoomData>(); }

JoinRoomData* JoinRoomData::decode(platform::PayloadBuffer& buffer, bool readsFaceUp)
{
    // Held here while the rest is read; an early return lets it go.
    platform::Retained<InforTable> info(InforTable::decode(buffer));
    const bool flagA = buffer.readBool();
    // Must be read before the players, since each one is compared with it to set isOwner.
    const int32_t ownerId = buffer.readInt();
    const int32_t valueA = buffer.readInt();
    const int32_t playerCount = buffer.readInt();
    platform::CountedList<SFSUserData> players;
    // Each player is read from the bytes there are, so a huge count costs no more than a short one.
    for (int32_t i = 0; i < playerCount && !buffer.failed(); ++i)
        players.pushBack(SFSUserData::decode(buffer, ownerId));
    // Without a board the snapshot stays empty and the piece list with it.
    const bool hasBoard = buffer.readBool();
    platform::Retained<DataSpectator> snapshot;
    if (hasBoard)
        snapshot = DataSpectator::decode(buffer);
    if (buffer.failed())
        return nullptr;

    JoinRoomData* record = create();
    record->info = info;
    record->flagA = flagA;
    record->ownerId = ownerId;
    record->valueA = valueA;
    record->playerCount = playerCount;
    record->players = players;
    record->hasBoard = hasBoard;
    record->snapshot = snapshot;
    // The board text is parsed only once the whole message has been read.
    if (snapshot)
        ChessJson::readBoard(snapshot->boardJson, readsFaceUp, record->pieces);
    return record;
}
