/*
 * Turns one command and its bytes into one notice on the board. TALA_parse finds the command's
 * route, gives the route's decoder a reader of its own and posts the record that comes back, or
 * drops the message when none does. Decoders read the fields strictly in wire order through Wire,
 * whose failure sticks, so they read on without testing each field and ask ok() before handing a
 * record out. Flat messages go into locals first and get a record only once ok() holds; the table
 * states and the end result fill a retained record while they loop over their entries.
 */
#include "games/tala/TALA_SFSResponse.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/GVariables.h"
#include "games/tala/TALA_AnLaoData.h"
#include "games/tala/TALA_CardFace.h"
#include "games/tala/TALA_ChangePosData.h"
#include "games/tala/TALA_CheckReconnectData.h"
#include "games/tala/TALA_ConfigData.h"
#include "games/tala/TALA_EatCardData.h"
#include "games/tala/TALA_EatJackpotData.h"
#include "games/tala/TALA_EndData.h"
#include "games/tala/TALA_GetCardData.h"
#include "games/tala/TALA_GuiBaiData.h"
#include "games/tala/TALA_HaBaiData.h"
#include "games/tala/TALA_HitCardData.h"
#include "games/tala/TALA_JackpotData.h"
#include "games/tala/TALA_MinMaxData.h"
#include "games/tala/TALA_NewSfsIdData.h"
#include "games/tala/TALA_SFSErrorData.h"
#include "games/tala/TALA_SendCardList.h"
#include "games/tala/TALA_TaiData.h"
#include "games/tala/TALA_UData.h"
#include "games/tala/TALA_UserData.h"
#include "net/ListWaitingData.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "net/WireReader.h"
#include "platform/base/DebugLog.h"
#include "platform/notice/NoticeBoard.h"

using platform::CountedObject;
using platform::PayloadBuffer;
using platform::Retained;

namespace {

constexpr int kTourZone = 3;        // player entries carry tournament chips there
constexpr int16_t kUKhan = 22;      // the one Ù whose cards come counted
constexpr size_t kSeats = 4;        // a table state listing more players is corrupt

// Reads one message. Besides the buffer's own sticky failure it fails on a
// list count past the end and on a card id the card table does not have: the
// server sends only -1..51, so anything else means the message is corrupt.
struct Wire : WireReader {
    int16_t card() { return checked(buffer.readShort()); }
    int16_t card32() { return checked(buffer.readInt()); }  // int32 on the wire; fits int16 once checked

    // For a list without a count: the cards are whatever bytes remain, so it can only be the last
    // field of a message. Six bytes left give three cards. A -1 passes the card check and stays in
    // the list as an entry.
    std::vector<int16_t> cardsToEnd()
    {
        std::vector<int16_t> cards;
        while (more())
            cards.push_back(card());  // a lone byte at the end is half a card: the read fails
        return cards;
    }
    // The count goes through bounded() with two bytes a card before the vector is sized: nine
    // cards need 18 bytes still to come. Bytes behind the list are left for the next field, unlike
    // in cardsToEnd().
    std::vector<int16_t> countedCards()
    {
        std::vector<int16_t> cards(count(2));
        for (auto& c : cards) c = card();
        return cards;
    }
    // Four bytes a card on the wire, two in memory; the end result keeps its cards as int16.
    std::vector<int16_t> countedCards32As16()
    {
        std::vector<int16_t> cards(count(4));
        for (auto& c : cards) c = card32();
        return cards;
    }
    // The same wire form as above, kept as int32 because the player and table records hold their
    // lists that way.
    std::vector<int32_t> countedCards32()
    {
        std::vector<int32_t> cards(count(4));
        for (auto& c : cards) c = card32();
        return cards;
    }

private:
    // Takes an int32 so that both wire widths are tested before narrowing: 65536 cast first would
    // become 0 and pass as a real card. The id is returned even after fail(), so a caller must see
    // ok() before using it.
    int16_t checked(int32_t id)
    {
        if (!TALA_CardFace::isShowable(id))
            fail();
        return static_cast<int16_t>(id);
    }
    size_t count(size_t itemBytes) { return bounded(buffer.readShort(), itemBytes); }  // an int16 count
};

// One entry of the player list of "100" and "103".
TALA_PlayerData* readPlayer(Wire& in, bool tourZone, bool withLists)
{
    // Filled to the end even if a read has failed meanwhile; the callers look at ok() after their
    // loop and drop the table then.
    TALA_PlayerData* p = TALA_PlayerData::create();
    p->accountId = in.i32();  // the wire starts with the ids, not the name
    p->sfsId = in.i32();
    p->name = in.text();
    p->money = in.f64();
    p->seat = in.i16();
    p->valueA = in.i32();
    p->flagA = in.flag();
    p->vipTier = in.i16();
    p->valueB = in.i16();
    p->textA = in.text();
    p->textB = in.text();
    // The field is on the wire only in the tournament zone. Reading it elsewhere would swallow
    // eight bytes of the lists or of the next player.
    if (tourZone)
        p->tourMoney = in.f64();
    // Both lists are sent only during a hand. Read between hands, the next player's accountId
    // would be taken for a card count.
    if (withLists) {
        p->discards = in.countedCards32();
        p->eatenCards = in.countedCards32();
    }
    return p;
}

// Shared by both table states. Without a jackpot the two int16 are missing from the wire and the
// record keeps its defaults; reading them anyway would shift the rest of the message by four
// bytes.
void readJackpot(Wire& in, TALA_UserData& d)
{
    d.hasJackpot = in.flag();
    if (d.hasJackpot) {
        d.jackpotValueA = in.i16();
        d.jackpotMultiplier = in.i16();
    }
}

// "137" and "130" have the same layout, so one reader serves both and only the notification name
// tells the prompt from the melds laid down.
CountedObject* readHaBai(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t sfsId = in.i32();
    const bool isMom = in.flag();
    std::vector<int16_t> cards;
    if (!isMom)
        cards = in.cardsToEnd();  // a móm player's message may run on; those bytes mean nothing
    if (!in.ok())
        return nullptr;
    TALA_HaBaiData* d = TALA_HaBaiData::create();
    d->sfsId = sfsId;
    d->isMom = isMom;
    d->cards = std::move(cards);
    return d;
}

// The decoders of the two-id and one-id notices.
template <class Record>
CountedObject* readOneId(PayloadBuffer& buffer)
{
    // Record needs no more than a create() and an sfsId that takes an int32; another notice made
    // of one id can reuse this.
    Wire in{buffer};
    const int32_t sfsId = in.i32();
    if (!in.ok())
        return nullptr;
    Record* d = Record::create();
    d->sfsId = sfsId;
    return d;
}

}  // namespace

void TALA_SFSResponse::TALA_parse(const std::string& command, PayloadBuffer::Ptr buffer)
{
    const Route* route = findRoute(command);
    if (!route)
        return;
    // Comes before the null check on purpose of order: "136" is posted even when it arrives
    // without a buffer.
    if (!route->decode) {
        platform::NoticeBoard::instance().post(route->notification);
        return;
    }
    // The buffer is dereferenced next, so a route that has a decoder cannot go on without one.
    if (!buffer) {
        platform::DebugLog::warn("TALA_parse %s: no data, dropped", command.c_str());
        return;
    }
    // A reader of its own: from the start, whoever else holds the server's buffer.
    PayloadBuffer in(buffer->bytes());
    CountedObject* record = route->decode(in);
    // Null is the decoders' only failure signal: a short message, a bad card and a fifth player
    // all look the same here.
    if (!record) {
        platform::DebugLog::warn("TALA_parse %s: short or corrupt, dropped", command.c_str());
        return;
    }
    // Autoreleased: an observer that keeps the record retains it, the pool drops the rest.
    platform::NoticeBoard::instance().post(route->notification, record);
}

const TALA_SFSResponse::Route* TALA_SFSResponse::findRoute(const std::string& command)
{
    // Static because the caller keeps a pointer into the table after the return. A new command
    // needs its row here; without one TALA_parse ignores it silently.
    static const Route kRoutes[] = {
        {"100", kUserData, &onUserData},
        {"103", kReconnect, &onReconnect},
        {"101", kNewSfsId, &onNewSfsId},
        {"110", kNewConfig, &onNewconfig},
        {"115", kMaxMin, &onMinMax},
        {"104", kChangePos, &onChangePostion},
        {"122", kSendCardList, &onGameStart},
        {"128", kGetCard, &onGetCard},
        {"126", kHitCard, &onHitCard},
        {"127", kEatCard, &onEatCard},
        {"137", kHaBai, &onHaBai},
        {"130", kHaPhom, &onHaPhom},
        {"129", kGuiBai, &onGuiBai},
        {"138", kTai, &onTai},
        {"134", kAnLao, &onAnLao},
        {"136", kClientCanU, nullptr},
        {"140", kU, &onU},
        {"133", kUserDataEnd, &onUserDataEnd},
        {"124", kJackpot, &onJackpot},
        {"125", kEatJackpot, &onEatJackpot},
        {"error_rs", kError, &getErrorData},
        {"check_reconnect", kCheckReconnect, &onCheckReconnect},
        {"info_player_rs", kUserInfo, &onUserInfo},
        {"client_listWaitingHandlerRs", kListWaiting, &onListWaiting},
        {"timetour_rs", kTimeTour, &onGetTimeTour},
    };
    // Compares the text, not the pointers, and needs an exact match, case included.
    for (const Route& r : kRoutes)
        if (command == r.command)
            return &r;
    return nullptr;
}

CountedObject* TALA_SFSResponse::onUserData(PayloadBuffer& buffer)
{
    Wire in{buffer};
    // Retained for the length of the loop; on return the autorelease pool still holds the record,
    // so the bare pointer handed back stays good for the post.
    Retained<TALA_UserData> d(TALA_UserData::create());
    d->isPlaying = in.flag();
    d->isWatching = in.flag();
    d->flagA = in.flag();
    // The block has three lengths: ten bytes during a hand, four for a seated player between
    // hands, none for a watcher between hands. The flags above must be read first, since a wrong
    // branch would read bet from the wrong place.
    if (d->isPlaying) {
        d->firstSfsId = in.i32();
        d->turnSfsId = in.i32();
        d->deckCount = in.i16();
    } else if (!d->isWatching) {
        d->starterSfsId = in.i32();  // a watcher outside a hand gets no starter
    }
    d->bet = in.i32();
    d->turnSeconds = in.i32();
    d->isLocked = in.flag();
    d->flagB = in.flag();
    readJackpot(in, *d);
    // The zone comes from the global, not from the message, so it must already be set when the
    // table state arrives.
    const bool tourZone = GVariables::m_iCurrentZone == kTourZone;
    // No player count is sent; entries follow until the bytes run out. A message without players
    // is accepted and gives an empty list.
    for (bool first = true; in.more(); first = false) {
        TALA_PlayerData* p = readPlayer(in, tourZone, d->isPlaying);
        p->isOwner = first;  // the server lists the owner first, whatever his seat
        d->players.pushBack(p);
        // Tested after the push: four players pass, the fifth makes the size 5 and drops the
        // message, which also bounds the loop.
        if (d->players.size() > kSeats)
            return nullptr;
    }
    if (!in.ok())
        return nullptr;  // a player cut short drops the whole table
    return d.get();
}

CountedObject* TALA_SFSResponse::onReconnect(PayloadBuffer& buffer)
{
    Wire in{buffer};
    Retained<TALA_UserData> d(TALA_UserData::create());
    d->isPlaying = true;  // a rejoin is always into a running hand; not on the wire
    d->isWatching = false;
    // Must be known before the player loop, as it decides behind which entry the own block is
    // read.
    d->selfSfsId = in.i32();
    d->bet = in.i32();
    d->turnSeconds = in.i32();
    d->isLocked = in.flag();
    d->flagB = in.flag();
    readJackpot(in, *d);
    // Here the turn block follows the bet settings and is always present, while "100" sends it
    // ahead of them and only during a hand.
    d->firstSfsId = in.i32();
    d->turnSfsId = in.i32();
    d->deckCount = in.i16();
    const bool tourZone = GVariables::m_iCurrentZone == kTourZone;
    for (bool first = true; in.more(); first = false) {
        TALA_PlayerData* p = readPlayer(in, tourZone, true);
        p->isOwner = first;
        d->players.pushBack(p);
        if (p->sfsId == d->selfSfsId) {  // the own block sits right behind the own entry
            // With selfSfsId 7 and entries 5, 7, 9 this block is read after the second entry and
            // the loop goes on with 9. If no entry matches, these three fields keep their
            // defaults.
            d->lastDiscard = in.card();
            d->turnPhase = in.i16();
            d->ownCards = in.countedCards32();
        }
        if (d->players.size() > kSeats)
            return nullptr;
    }
    if (!in.ok())
        return nullptr;
    return d.get();
}

CountedObject* TALA_SFSResponse::onNewSfsId(PayloadBuffer& buffer)
{
    Wire in{buffer};
    // Old id first, then new. Both are int32, so swapping the two reads would still decode and
    // only show up as a wrong player.
    const int32_t oldSfsId = in.i32();
    const int32_t newSfsId = in.i32();
    if (!in.ok())
        return nullptr;
    TALA_NewSfsIdData* d = TALA_NewSfsIdData::create();
    d->oldSfsId = oldSfsId;
    d->newSfsId = newSfsId;
    return d;
}

CountedObject* TALA_SFSResponse::onNewconfig(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t bet = in.i32();  // bet first on the wire, though the record lists turnSeconds first
    const int32_t turnSeconds = in.i32();
    // Here the jackpot flag precedes the lock flag; the table states send the lock first. Two
    // swapped flags would decode without an error.
    const bool hasJackpot = in.flag();
    const bool isLocked = in.flag();
    if (!in.ok())
        return nullptr;
    TALA_ConfigData* d = TALA_ConfigData::create();
    d->bet = bet;
    d->turnSeconds = turnSeconds;
    d->hasJackpot = hasJackpot;
    d->isLocked = isLocked;
    return d;
}

CountedObject* TALA_SFSResponse::onMinMax(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t minBet = in.i32();
    const int32_t maxBet = in.i32();
    if (!in.ok())
        return nullptr;
    TALA_MinMaxData* d = TALA_MinMaxData::create();
    d->minBet = minBet;
    d->maxBet = maxBet;
    return d;
}

CountedObject* TALA_SFSResponse::onChangePostion(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t sfsIdA = in.i32();
    const int32_t sfsIdB = in.i32();
    if (!in.ok())
        return nullptr;
    TALA_ChangePosData* d = TALA_ChangePosData::create();
    d->sfsIdA = sfsIdA;
    d->sfsIdB = sfsIdB;
    return d;
}

CountedObject* TALA_SFSResponse::onGameStart(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t firstSfsId = in.i32();
    // No cards at all is valid: a message of four bytes gives an empty list, as a watcher gets.
    // Nine cards make it 22 bytes.
    std::vector<int16_t> cards = in.cardsToEnd();
    if (!in.ok())
        return nullptr;
    TALA_SendCardList* d = TALA_SendCardList::create();
    d->firstSfsId = firstSfsId;
    d->cards = std::move(cards);
    return d;
}

CountedObject* TALA_SFSResponse::onGetCard(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t sfsId = in.i32();
    const bool doubleTime = in.flag();
    // Only the drawer is told the card; a lone stray byte is no card either.
    const int16_t card = in.ok() && buffer.remaining() >= 2 ? in.card() : int16_t{-1};
    // The second look at ok(): the first only decided whether a card could follow, this one also
    // catches a card outside the range. A missing card is no failure, and the record goes out with
    // -1.
    if (!in.ok())
        return nullptr;
    TALA_GetCardData* d = TALA_GetCardData::create();
    d->sfsId = sfsId;
    d->doubleTime = doubleTime;
    d->card = card;
    return d;
}

CountedObject* TALA_SFSResponse::onHitCard(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t sfsId = in.i32();
    const int16_t card = in.card();
    const int32_t nextSfsId = in.i32();
    const bool doubleTime = in.flag();
    // more() guards the read: without it a message that ends here would fail and the whole discard
    // would be lost. Missing counts as false.
    const bool canEat = in.more() && in.flag();  // older servers stop before it
    if (!in.ok())
        return nullptr;
    TALA_HitCardData* d = TALA_HitCardData::create();
    d->sfsId = sfsId;
    d->card = card;
    d->nextSfsId = nextSfsId;
    d->doubleTime = doubleTime;
    d->canEat = canEat;
    return d;
}

CountedObject* TALA_SFSResponse::onEatCard(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t sfsId = in.i32();
    const int16_t card = in.card();
    if (!in.ok())
        return nullptr;
    TALA_EatCardData* d = TALA_EatCardData::create();
    d->sfsId = sfsId;
    d->card = card;
    return d;
}

CountedObject* TALA_SFSResponse::onHaBai(PayloadBuffer& buffer) { return readHaBai(buffer); }

CountedObject* TALA_SFSResponse::onHaPhom(PayloadBuffer& buffer) { return readHaBai(buffer); }

CountedObject* TALA_SFSResponse::onGuiBai(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t sfsId = in.i32();
    const int32_t targetSfsId = in.i32();
    const int16_t card = in.card();
    const int16_t meldNumber = in.i16();  // range is the table's to check: it knows the target's melds
    if (!in.ok())
        return nullptr;
    TALA_GuiBaiData* d = TALA_GuiBaiData::create();
    d->sfsId = sfsId;
    d->targetSfsId = targetSfsId;
    d->card = card;
    d->meldNumber = meldNumber;
    return d;
}

CountedObject* TALA_SFSResponse::onTai(PayloadBuffer& buffer) { return readOneId<TALA_TaiData>(buffer); }

CountedObject* TALA_SFSResponse::onAnLao(PayloadBuffer& buffer) { return readOneId<TALA_AnLaoData>(buffer); }

CountedObject* TALA_SFSResponse::onU(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t winnerSfsId = in.i32();
    const int32_t payerSfsId = in.i32();
    const int16_t kind = in.i16();
    // The kind must be read first because it picks the form of the list. The wrong form can pass
    // unnoticed: a count of 9 read as a card is simply card 9.
    std::vector<int16_t> cards = kind == kUKhan ? in.countedCards() : in.cardsToEnd();
    if (!in.ok())
        return nullptr;
    TALA_UData* d = TALA_UData::create();
    d->winnerSfsId = winnerSfsId;
    d->payerSfsId = payerSfsId;
    d->kind = kind;
    d->cards = std::move(cards);
    return d;
}

CountedObject* TALA_SFSResponse::onUserDataEnd(PayloadBuffer& buffer)
{
    Wire in{buffer};
    Retained<TALA_EndData> d(TALA_EndData::create());
    // Rows run to the end of the message with neither a count nor a limit on players. An empty
    // message gives a record without rows, which is still posted.
    while (in.more()) {
        TALA_UserDataEnd* row = TALA_UserDataEnd::create();
        row->sfsId = in.i32();
        row->name = in.text();
        row->valueA = in.i16();
        row->moneyChange = in.f64();
        row->resultText = in.text();
        row->points = in.i16();
        row->cards = in.countedCards32As16();
        d->rows.pushBack(row);
    }
    // Tested once for all rows, so one row cut short drops the whole result and observers never
    // get part of it.
    if (!in.ok())
        return nullptr;
    return d.get();
}

CountedObject* TALA_SFSResponse::onJackpot(PayloadBuffer& buffer)
{
    Wire in{buffer};
    // The multiplier is an int32 here and comes first; in the table states it is an int16 behind
    // another value, so readJackpot() cannot read this message.
    const int32_t multiplier = in.i32();
    const int32_t valueA = in.i32();
    const int32_t payerSfsId = in.i32();
    const int32_t amount = in.i32();
    if (!in.ok())
        return nullptr;
    TALA_JackpotData* d = TALA_JackpotData::create();
    d->multiplier = multiplier;
    d->valueA = valueA;
    d->payerSfsId = payerSfsId;
    d->amount = amount;
    return d;
}

CountedObject* TALA_SFSResponse::onEatJackpot(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const int32_t multiplier = in.i32();
    const int32_t sfsId = in.i32();
    if (!in.ok())
        return nullptr;
    TALA_EatJackpotData* d = TALA_EatJackpotData::create();
    d->multiplier = multiplier;
    d->sfsId = sfsId;
    return d;
}

CountedObject* TALA_SFSResponse::getErrorData(PayloadBuffer& buffer)
{
    Wire in{buffer};
    const bool flag = in.flag();  // first on the wire
    std::string command = in.text();
    std::string message = in.text();
    if (!in.ok())
        return nullptr;
    TALA_SFSErrorData* d = TALA_SFSErrorData::create();
    d->flag = flag;
    d->command = std::move(command);
    d->message = std::move(message);
    return d;
}

CountedObject* TALA_SFSResponse::onCheckReconnect(PayloadBuffer& buffer)
{
    Wire in{buffer};
    // Message first, then room name; both are texts, so a swap would decode without an error.
    std::string message = in.text();
    std::string roomName = in.text();
    if (!in.ok())
        return nullptr;
    TALA_CheckReconnectData* d = TALA_CheckReconnectData::create();
    d->message = std::move(message);
    d->roomName = std::move(roomName);
    return d;
}

// This and the next two pass the untouched buffer to decoders shared outside this class. Wire's
// card check plays no part there, and TALA_parse drops the message only if they return null.
CountedObject* TALA_SFSResponse::onUserInfo(PayloadBuffer& buffer) { return SFSUserInfoData::decodeInfoPlayer(buffer); }

CountedObject* TALA_SFSResponse::onListWaiting(PayloadBuffer& buffer) { return ListWaitingData::decode(buffer); }

CountedObject* TALA_SFSResponse::onGetTimeTour(PayloadBuffer& buffer) { return TourData::decode(buffer); }
