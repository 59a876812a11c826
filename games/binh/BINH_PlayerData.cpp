/*
 * Decodes one player block and shortens the name for the seat. Each field is read into a local
 * first, in wire order, and failure is checked once after the last read, so a cut-off block leaves
 * no partial player.
 */
#include "games/binh/BINH_PlayerData.h"
#include "platform/view/Utf8.h"


namespace {
constexpr size_t kSeatNameLimit = 13;  // longer names are shortened
constexpr size_t kSeatNameKeep = 10;
}  // namespace

BINH_PlayerData* BINH_PlayerData::create() { return platform::autoreleased<BINH_PlayerData>(); }

BINH_PlayerData* BINH_PlayerData::decode(platform::PayloadBuffer& buffer, bool withTourMoney)
{
    const int32_t accountId = buffer.readInt();
    const int32_t sfsId = buffer.readInt();
    std::string name = buffer.readText();
    const double money = buffer.readDouble();
    const int16_t seat = buffer.readShort();
    const int32_t valueA = buffer.readInt();
    const bool flagA = buffer.readBool();
    const int16_t vipTier = buffer.readShort();
    const int16_t valueB = buffer.readShort();
    std::string textA = buffer.readText();
    std::string textB = buffer.readText();
    // The flag must match what was sent: a wrong true would take bytes that belong to whatever
    // follows, a wrong false would leave them unread.
    const double tourMoney = withTourMoney ? buffer.readDouble() : 0.0;
    if (buffer.failed())
        return nullptr;
    BINH_PlayerData* player = create();
    player->name = std::move(name);
    player->accountId = accountId;
    player->sfsId = sfsId;
    player->money = money;
    player->seat = seat;
    player->valueA = valueA;
    player->flagA = flagA;
    player->vipTier = vipTier;
    player->valueB = valueB;
    player->textA = std::move(textA);
    player->textB = std::move(textB);
    player->tourMoney = tourMoney;
    return player;
}

// A name of 13 bytes stays whole; one of 14 becomes at most 10 bytes plus the dots, so 12.
std::string BINH_PlayerData::seatName() const
{
    if (name.size() <= kSeatNameLimit)
        return name;
    return platform::Utf8::cut(name, kSeatNameKeep) + "..";
}
