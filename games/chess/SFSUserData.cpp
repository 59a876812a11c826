/*
 * Reads one player's entry from a buffer shared with the rest of the message, so it must consume
 * exactly its own fields for the next entry to start in the right place. The owner's id comes from
 * the caller, because the entry itself does not carry it.
 */
#include "games/chess/SFSUserData.h"

SFSUserData* SFSUserData::create() { return platform::autoreleased<SFSUserData>(); }

SFSUserData* SFSUserData::decode(platform::PayloadBuffer& buffer, int32_t ownerId)
{
    std::string name = buffer.readText();
    const int32_t userId = buffer.readInt();
    const int32_t accountId = buffer.readInt();
    const double money = buffer.readDouble();
    const int32_t exp = buffer.readInt();
    const int32_t played = buffer.readInt();
    const int32_t won = buffer.readInt();
    const bool flagA = buffer.readBool();
    const double tourMoney = buffer.readDouble();
    const int32_t timeLeft = buffer.readInt();
    const int32_t valueA = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    SFSUserData* record = create();
    record->name = std::move(name);
    record->userId = userId;
    record->accountId = accountId;
    record->money = money;
    record->exp = exp;
    record->played = played;
    record->won = won;
    record->flagA = flagA;
    record->tourMoney = tourMoney;
    record->timeLeft = timeLeft;
    record->valueA = valueA;
    // Derived here: with ownerId 7, only an entry whose userId is 7 is marked.
    record->isOwner = userId == ownerId;
    return record;
}
