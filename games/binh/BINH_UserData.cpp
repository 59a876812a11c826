/*
 * Reads the two forms of the table's state into one record. Both share the settings block and the
 * id list, but these stand in a different order in each, so every read must follow the sequence of
 * its message. The remaining bytes are then taken as players, one after another.
 */
#include "games/binh/BINH_UserData.h"

#include "games/binh/BINH_Card.h"
#include "games/binh/BINH_SendCardList.h"

using platform::PayloadBuffer;
using platform::Retained;

BINH_UserData* BINH_UserData::create() { return platform::autoreleased<BINH_UserData>(); }

// The two Shorts are on the wire only when optFlag is set; reading them regardless would shift
// everything after them.
bool BINH_UserData::readSettings(PayloadBuffer& buffer)
{
    bet = buffer.readInt();
    turnSeconds = buffer.readInt();
    countAces = buffer.readBool();
    optFlag = buffer.readBool();
    if (optFlag) {
        optValue1 = buffer.readShort();
        optValue2 = buffer.readShort();
    }
    return !buffer.failed();
}

// A count of zero or less gives an empty list. A failed read ends the loop early, and the caller
// must test failed() before using the ids.
std::vector<int32_t> BINH_UserData::readIds(PayloadBuffer& buffer)
{
    std::vector<int32_t> ids;
    const int16_t count = buffer.readShort();
    for (int16_t i = 0; i < count && !buffer.failed(); ++i)
        ids.push_back(buffer.readInt());
    return ids;
}

// The record is built as it is read but nobody sees it before the whole buffer has been
// read: a cut message is dropped with it.
BINH_UserData* BINH_UserData::decodeTable(PayloadBuffer& buffer, bool withTourMoney)
{
    Retained<BINH_UserData> data(create());
    data->isPlaying = buffer.readBool();
    if (data->isPlaying) {
        data->secondsLeft = buffer.readInt();
        data->finishedSfsIds = readIds(buffer);
    } else {
        data->starterSfsId = buffer.readInt();
    }
    // The failure test inside also covers the fields read above it.
    if (!data->readSettings(buffer))
        return nullptr;
    while (buffer.remaining() > 0) {
        BINH_PlayerData* player = BINH_PlayerData::decode(buffer, withTourMoney);
        if (!player)
            return nullptr;
        // The first player on the wire is the owner. This must be set before pushBack, while the
        // list is still empty, and before sortPlayers changes the order.
        player->isOwner = data->players.empty();
        data->players.pushBack(player);
    }
    return data.get();
}

BINH_UserData* BINH_UserData::decodeReconnect(PayloadBuffer& buffer, bool withTourMoney)
{
    Retained<BINH_UserData> data(create());
    const int32_t ownId = buffer.readInt();  // whose cards follow; the rotation still goes by m_iSfsId
    data->isPlaying = true;
    if (!data->readSettings(buffer))
        return nullptr;
    data->secondsLeft = buffer.readInt();
    data->finishedSfsIds = readIds(buffer);
    // Still has to be read, or the first player would start four bytes early.
    buffer.readInt();  // carried, not used
    if (buffer.failed())
        return nullptr;
    while (buffer.remaining() > 0) {
        BINH_PlayerData* player = BINH_PlayerData::decode(buffer, withTourMoney);
        if (!player)
            return nullptr;
        // Only this entry is followed by cards: 13 Ints, 52 bytes, where "122" sends Shorts.
        if (player->sfsId == ownId) {
            for (int i = 0; i < BINH_SendCardList::kHandSize; ++i)
                player->cards.push_back(static_cast<int16_t>(BINH_Card::fromWire(buffer.readInt())));
            if (buffer.failed())
                return nullptr;
        }
        player->isOwner = data->players.empty();
        data->players.pushBack(player);
    }
    return data.get();
}
