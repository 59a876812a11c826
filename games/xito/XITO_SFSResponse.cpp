#include "games/xito/XITO_SFSResponse.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Utils.h"
#include "net/WireReader.h"
#include "games/xito/XITO_ChangeSettingData.h"
#include "games/xito/XITO_DrawData.h"
#include "games/xito/XITO_JoinTableData.h"
#include "games/xito/XITO_MaxMinData.h"
#include "games/xito/XITO_PickACardData.h"
#include "games/xito/XITO_PlayerData.h"
#include "games/xito/XITO_StartGameData.h"
#include "games/xito/XITO_ToData.h"
#include "games/xito/XITO_TongKetData.h"
#include "net/CommandNotice.h"
#include "net/ErrorData.h"
#include "net/ListWaitingData.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/base/DebugLog.h"

using platform::CountedObject;
using platform::PayloadBuffer;
using platform::Retained;

namespace {

constexpr int16_t kSeats = 5;
constexpr int16_t kLastCard = 27;  // 28 cards, 8 to A

// Reads one message. Besides the buffer's sticky failure it fails on values
// the table would index or add up with: seats, cards, counts past the end and
// money that is not a finite number.
struct Wire : WireReader {
    double money()
    {
        const double v = buffer.readDouble();
        if (!std::isfinite(v))
            fail();
        return v;
    }
    // Stored as 0..4.
    int16_t seat()
    {
        const int16_t wire = buffer.readShort();
        if (wire < 1 || wire > kSeats)
            fail();
        return static_cast<int16_t>(wire - 1);
    }
    int16_t card()
    {
        const int16_t c = buffer.readShort();
        if (c < -1 || c > kLastCard)
            fail();
        return c;
    }
    size_t count(int16_t n, size_t itemBytes) { return bounded(n, itemBytes); }
};

// "a,b," : every number ends with a comma, so what follows the last one is lost.
// The cards are not shown, so text that is no number reads as 0 rather than dropping the table.
std::vector<int32_t> readCardList(const std::string& text)
{
    std::vector<int32_t> cards;
    const std::string_view all(text);
    for (size_t start = 0, comma; (comma = all.find(',', start)) != std::string_view::npos; start = comma + 1)
        cards.push_back(Utils::toInt(all.substr(start, comma - start), 0));
    return cards;
}

// An entry of "123": players (seated, cards while a hand runs) and others (neither).
XITO_PlayerData* readJoinEntry(Wire& in, bool seated, bool inHand)
{
    XITO_PlayerData* p = XITO_PlayerData::create();
    p->seat = seated ? in.seat() : static_cast<int16_t>(in.i16() - 1);  // others are not placed
    p->flagA = in.flag();
    p->valueA = in.i32();
    p->accountId = in.i32();
    p->userId = in.i32();
    p->name = in.text();
    p->money = in.money();
    p->textB = in.text();
    if (inHand) {
        p->flagB = in.flag();
        p->cards = readCardList(in.text());
    }
    p->valueB = in.i16();
    return p;
}

template <class Record>
CountedObject* readUserId(PayloadBuffer& buffer)
{
    const int32_t userId = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    Record* d = Record::create();
    d->userId = userId;
    return d;
}

}  // namespace

void XITO_SFSResponse::parse(const std::string& command, PayloadBuffer::Ptr buffer)
{
    const Decoder decode = findDecoder(command);
    if (!decode) {
        CommandNotice::post(command);  // "103", "107" and commands of no decoder carry nothing we read
        return;
    }
    if (!buffer) {
        platform::DebugLog::warn("XITO parse %s: no data, dropped", command.c_str());
        return;
    }
    // A reader of its own: from the start, whoever else holds the server's buffer.
    PayloadBuffer in(buffer->bytes());
    CountedObject* record = decode(in);
    if (!record) {
        platform::DebugLog::warn("XITO parse %s: short or corrupt, dropped", command.c_str());
        return;
    }
    // Autoreleased: an observer that keeps the record retains it.
    CommandNotice::post(command, record);
}

XITO_SFSResponse::Decoder XITO_SFSResponse::findDecoder(const std::string& command)
{
    static const struct {
        const char* command;
        Decoder decode;
    } kRoutes[] = {
        {"123", &JoinTable},
        {"118", &SetConfig},
        {"115", &MaxMin},
        {"120", &SitDown},
        {"client_listWaitingHandlerRs", &OnListWaiting},
        {"129", &StartGame},
        {"114", &PickACard},
        {"119", &PickACard},
        {"127", &DrawCard},
        {"128", &ChangeTurn},
        {"109", &BoBai},
        {"110", &TheoCuoc},
        {"111", &TangCuoc},
        {"126", &TongKet},
        {"error_rs", &Error},
        {"info_player_rs", &onGetInfoPlayer},
        {"timetour_rs", &getTour},
    };
    for (const auto& r : kRoutes)
        if (command == r.command)
            return r.decode;
    return nullptr;
}

CountedObject* XITO_SFSResponse::JoinTable(PayloadBuffer& buffer)
{
    Wire in{buffer};
    Retained<XITO_JoinTableData> d(XITO_JoinTableData::create());
    d->config = XITO_ChangeSettingData::create();
    d->config->bet = in.i32();  // bet first, the turn time after the flags
    d->valueA = in.i32();
    d->valueB = in.i32();
    d->ownerId = in.i32();
    d->playing = in.flag();
    d->config->time = in.i32();
    d->count = in.i16();
    while (in.more() && static_cast<int>(d->players.size()) < d->count)
        d->players.pushBack(readJoinEntry(in, true, d->playing));
    while (in.more())
        d->others.pushBack(readJoinEntry(in, false, false));
    if (!in.ok())
        return nullptr;  // half an entry drops the whole table
    return d.get();
}

CountedObject* XITO_SFSResponse::SetConfig(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t time = in.i32();
    const int32_t bet = in.i32();
    if (!in.ok())
        return nullptr;
    XITO_ChangeSettingData* d = XITO_ChangeSettingData::create();
    d->time = time;
    d->bet = bet;
    return d;
}

CountedObject* XITO_SFSResponse::MaxMin(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t min = in.i32();
    const int32_t max = in.i32();
    if (!in.ok())
        return nullptr;
    XITO_MaxMinData* d = XITO_MaxMinData::create();
    d->min = min;
    d->max = max;
    return d;
}

CountedObject* XITO_SFSResponse::SitDown(PayloadBuffer& buffer)
{
    Wire in{buffer};
    Retained<XITO_PlayerData> p(XITO_PlayerData::create());
    in.i32();  // carried by the server, read and dropped
    p->seat = in.seat();
    p->flagA = in.flag();
    p->valueA = in.i32();
    p->accountId = in.i32();
    p->userId = in.i32();
    p->name = in.text();
    p->money = in.money();
    p->flagB = in.flag();  // before the second text here, unlike a "123" entry
    p->textB = in.text();
    p->valueB = in.i16();
    if (!in.ok())
        return nullptr;
    return p.get();
}

CountedObject* XITO_SFSResponse::OnListWaiting(PayloadBuffer& buffer) { return ListWaitingData::decode(buffer); }

CountedObject* XITO_SFSResponse::StartGame(PayloadBuffer& buffer)
{
    Wire in{buffer};
    Retained<XITO_StartGameData> d(XITO_StartGameData::create());
    d->valueA = in.i32();
    d->count = in.i16();
    const size_t players = in.count(d->count, 2 + 4 + 4 + 8);
    for (size_t k = 0; k < players; ++k) {
        XITO_PlayerData* p = XITO_PlayerData::create();
        p->seat = in.seat();
        p->userId = in.i32();
        p->accountId = in.i32();
        p->money = in.money();
        d->players.pushBack(p);
    }
    // The own cards are read when they are there, whatever the table thinks it
    // is: a seated client the server sends none to still sees the hand start.
    if (in.more()) {
        d->myCards.resize(in.count(in.i16(), 2));
        for (int32_t& c : d->myCards)
            c = in.card();
    }
    if (!in.ok())
        return nullptr;
    return d.get();
}

CountedObject* XITO_SFSResponse::PickACard(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t userId = in.i32();
    const int16_t card = in.card();
    if (!in.ok())
        return nullptr;
    XITO_PickACardData* d = XITO_PickACardData::create();
    d->userId = userId;
    d->card = card;
    return d;
}

CountedObject* XITO_SFSResponse::DrawCard(PayloadBuffer& buffer)
{
    Wire in{buffer};
    Retained<XITO_DrawData> d(XITO_DrawData::create());
    const size_t n = in.count(in.i16(), 4 + 2);
    for (size_t k = 0; k < n; ++k) {
        XITO_PickACardData* c = XITO_PickACardData::create();
        c->userId = in.i32();
        c->card = in.card();
        d->cards.pushBack(c);
    }
    if (!in.ok())
        return nullptr;
    return d.get();
}

CountedObject* XITO_SFSResponse::ChangeTurn(PayloadBuffer& buffer) { return readUserId<XITO_PlayerData>(buffer); }

CountedObject* XITO_SFSResponse::BoBai(PayloadBuffer& buffer) { return readUserId<XITO_PlayerData>(buffer); }

CountedObject* XITO_SFSResponse::TheoCuoc(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t userId = in.i32();
    const double amount = in.money();
    const double cap = in.money();
    const double pot = in.money();
    if (!in.ok())
        return nullptr;
    XITO_ToData* d = XITO_ToData::create();  // callPart 0 and nextUserId -1: a call names no next turn
    d->userId = userId;
    d->amount = amount;
    d->cap = cap;
    d->pot = pot;
    return d;
}

CountedObject* XITO_SFSResponse::TangCuoc(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t userId = in.i32();
    const double callPart = in.money();
    const double cap = in.money();
    const int32_t nextUserId = in.i32();
    const double pot = in.money();
    const double amount = in.money();
    if (!in.ok())
        return nullptr;
    XITO_ToData* d = XITO_ToData::create();
    d->userId = userId;
    d->callPart = callPart;
    d->cap = cap;
    d->nextUserId = nextUserId;
    d->pot = pot;
    d->amount = amount;
    return d;
}

CountedObject* XITO_SFSResponse::TongKet(PayloadBuffer& buffer)
{
    Wire in{buffer};
    Retained<XITO_TongKetData> d(XITO_TongKetData::create());
    d->valueA = in.i32();
    d->count = in.i16();  // rows run to the end whatever it says
    while (in.more()) {
        XITO_PlayerData* row = XITO_PlayerData::create();
        in.i16();  // the seat, read and dropped: rows are matched by user id
        row->userId = in.i32();
        row->accountId = in.i32();
        row->money = in.money();
        row->holeCard = in.card();
        row->resultText = in.text();
        d->rows.pushBack(row);
    }
    if (!in.ok())
        return nullptr;
    return d.get();
}

CountedObject* XITO_SFSResponse::Error(PayloadBuffer& buffer) { return ErrorData::decode(buffer); }

CountedObject* XITO_SFSResponse::onGetInfoPlayer(PayloadBuffer& buffer) { return SFSUserInfoData::decodeInfoPlayer(buffer); }

CountedObject* XITO_SFSResponse::getTour(PayloadBuffer& buffer) { return TourData::decode(buffer); }
