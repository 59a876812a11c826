/*
 * Decodes the shared server records in three steps: read the values in wire order, check the
 * buffer once, then create and fill the record. The single check is enough because a failed read
 * leaves the buffer failed. No state is kept between calls, but each call moves the buffer's read
 * position, so a buffer can be decoded only once from a given position.
 */
#include "net/SharedRecordDecoder.h"

#include <vector>

using platform::PayloadBuffer;

// Reads the same layout as SFSUserInfoData::decodeInfoPlayer, so a change to the wire order must
// be made in both.
SFSUserInfoData* SharedRecordDecoder::infoPlayer(PayloadBuffer* buf)
{
    if (!buf)
        return nullptr;
    std::string name = buf->readText();
    const double money = buf->readDouble();
    // valueC comes before valueB on the wire.
    const int32_t valueA = buf->readInt();
    const int32_t valueC = buf->readInt();
    const int32_t valueB = buf->readInt();
    const int32_t level = buf->readInt();
    const int32_t accountId = buf->readInt();
    const int32_t serverUserId = buf->readInt();
    const int32_t vipTier = buf->readInt();
    if (buf->failed())
        return nullptr;
    SFSUserInfoData* r = SFSUserInfoData::create();
    r->name = std::move(name);
    r->money = money;
    r->valueA = valueA;
    r->valueB = valueB;
    r->valueC = valueC;
    r->level = level;
    r->accountId = accountId;
    r->serverUserId = serverUserId;
    r->vipTier = vipTier;
    return r;
}

// The list carries no count: entries run to the end of the buffer. An empty buffer therefore gives
// an empty list, not null.
ListWaitingData* SharedRecordDecoder::waitingList(PayloadBuffer* buf)
{
    if (!buf)
        return nullptr;
    // Entries wait here as plain values, so a failure in a later one leaves no player records
    // behind.
    struct Entry {
        std::string name;
        double money;
        int32_t serverUserId, accountId, valueB, valueC;
    };
    std::vector<Entry> entries;
    while (buf->position() < buf->length()) {
        // The braces zero every number, so valueB and valueC are 0 for an entry whose flag is on.
        Entry e{};
        e.name = buf->readText();
        e.money = buf->readDouble();
        e.serverUserId = buf->readInt();
        e.accountId = buf->readInt();
        // The read must stay although its value is unused; without it the flag would be taken from
        // the wrong bytes.
        buf->readInt();  // dropped
        if (!buf->readBool()) {  // the two values come only with the flag off
            e.valueB = buf->readInt();
            e.valueC = buf->readInt();
        }
        if (buf->failed())
            return nullptr;  // an entry cut short drops the whole list
        entries.push_back(std::move(e));
    }
    ListWaitingData* list = ListWaitingData::create();
    for (auto& e : entries) {
        SFSUserInfoData* p = SFSUserInfoData::create();
        p->name = std::move(e.name);
        p->money = e.money;
        p->serverUserId = e.serverUserId;
        p->accountId = e.accountId;
        p->valueB = e.valueB;
        p->valueC = e.valueC;
        // The list takes its own reference, which keeps the player alive after its autorelease is
        // settled.
        list->players.pushBack(p);
    }
    return list;
}

TourData* SharedRecordDecoder::tour(PayloadBuffer* buf)
{
    if (!buf)
        return nullptr;
    const int32_t status = buf->readInt();
    // The seconds are on the wire only for a status of 0 or more. Status -1 gives a valid record
    // with 0 seconds, while status 0 with nothing after it gives null.
    const double secondsLeft = status >= 0 ? buf->readDouble() : 0.0;
    if (buf->failed())
        return nullptr;
    TourData* r = TourData::create();
    r->status = status;
    r->secondsLeft = secondsLeft;
    return r;
}

ErrorData* SharedRecordDecoder::error(PayloadBuffer* buf)
{
    if (!buf)
        return nullptr;
    const bool flag = buf->readBool();
    std::string command = buf->readText();
    std::string message = buf->readText();
    if (buf->failed())
        return nullptr;
    ErrorData* r = ErrorData::create();
    r->flag = flag;
    r->command = std::move(command);
    r->message = std::move(message);
    return r;
}

RemindData* SharedRecordDecoder::remind(PayloadBuffer* buf)
{
    if (!buf)
        return nullptr;
    std::string message = buf->readText();
    std::string roomName = buf->readText();
    if (buf->failed())
        return nullptr;
    RemindData* r = RemindData::create();
    r->message = std::move(message);
    r->roomName = std::move(roomName);
    return r;
}

InviteData* SharedRecordDecoder::invite(PayloadBuffer* buf)
{
    if (!buf)
        return nullptr;
    const int32_t level = buf->readInt();
    const double money = buf->readDouble();
    const int32_t accountId = buf->readInt();
    std::string name = buf->readText();
    std::string tableName = buf->readText();
    const int32_t bet = buf->readInt();
    const int32_t turnSeconds = buf->readInt();
    if (buf->failed())
        return nullptr;
    InviteData* r = InviteData::create();
    // Relies on InviteData::create having made inviter and table already; only the fields the
    // invitation carries are set on them.
    r->inviter->level = level;
    r->inviter->money = money;
    r->inviter->accountId = accountId;
    r->inviter->name = std::move(name);
    r->table->name = std::move(tableName);
    r->table->bet = bet;
    r->table->turnSeconds = turnSeconds;
    return r;
}
