/*
 * Builds the list of sample server messages for the tala game, pairing the encoded bytes with the
 * record a reader should produce from them. fixtures() assembles the entries: a Msg is filled
 * field by field in wire order, then moved into a Fixture next to the expected notification, the
 * zone and a check on the decoded object. Messages with optional or repeating tails also mark
 * places where they may be cut short, and supply a counter that tells how many items the record
 * then holds. Helpers build the larger table snapshots from three shared players, so that writer
 * and expectations draw on the same values.
 */
#include "tests/games/tala/TalaFixtures.h"

#include <gtest/gtest.h>

#include "games/tala/TALA_AnLaoData.h"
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
#include "games/tala/TALA_SFSResponse.h"
#include "games/tala/TALA_SendCardList.h"
#include "games/tala/TALA_TaiData.h"
#include "games/tala/TALA_UData.h"
#include "games/tala/TALA_UserData.h"
#include "net/ListWaitingData.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"

using platform::CountedObject;

namespace tala_test {

namespace {

using R = TALA_SFSResponse;
using Shorts = std::vector<int16_t>;
using Ints = std::vector<int32_t>;

// One table player as the tests know it. writePlayer sends these values and expectPlayer compares
// them, so a new field has to be added to both, at its wire position in the writer. tourMoney and
// the two lists are written only on request, and the expectation falls back to 0 or empty lists
// when they are left out.
struct Player {
    int32_t accountId;
    int32_t sfsId;
    std::string name;
    double money;
    int16_t seat;
    int32_t valueA;
    bool flagA;
    int16_t vipTier;
    int16_t valueB;
    std::string textA, textB;
    double tourMoney;
    Ints discards, eatenCards;
};

// Distinct values everywhere, so a field read out of order shows.
const Player kLan{9001, 11, "Lan", 150000.5, 2, 7, true, 2, 3, "a", "bb", 2500.25, {5, 17}, {}};
// Covers multi-byte text and zero values: seat 0 must come back as a real seat, and the empty
// textA must still take up its place, or "x" would land in the wrong field. The lists are the
// reverse of those in kLan, empty discards but one eaten card, so swapping them fails for either
// player.
const Player kMinh{9002, 12, "Đức Minh", 80000, 0, 0, false, 5, 0, "", "x", 10.5, {}, {33}};
// The name holds printf conversions, which must come through as plain text. The discards include 0
// and -1, so a reader that drops either value or stops at it returns a list shorter than three.
const Player kHoa{9003, 13, "Hoa %s%n", 3.25, 3, -4, false, 1, 9, "t", "", 0, {0, 51, -1}, {22, 44}};

// Writes one player entry in wire order. The entry carries no marker for its optional parts: tour
// and lists must agree with what the reader derives from the zone and the message head, otherwise
// the following entry is read from the wrong offset.
void writePlayer(Msg& m, const Player& p, bool tour, bool lists)
{
    m.i(p.accountId).i(p.sfsId).t(p.name).d(p.money).s(p.seat).i(p.valueA).b(p.flagA).s(p.vipTier).s(p.valueB)
        .t(p.textA).t(p.textB);
    // The tour money sits between the texts and the lists, so a reader that misses it in a tour
    // zone takes the bytes of a double for the discard count.
    if (tour)
        m.d(p.tourMoney);
    if (lists)
        m.countedInts(p.discards).countedInts(p.eatenCards);
}

// Compares one decoded player with its source. The fatal check on got returns from this helper
// only, so the caller still goes on to the next player. Pass the same tour and lists values that
// were given to writePlayer.
void expectPlayer(const TALA_PlayerData* got, const Player& want, bool tour, bool lists, bool owner)
{
    ASSERT_NE(got, nullptr);
    // Adds the player's name to failures reported below, since the same checks run for three
    // players in a row.
    SCOPED_TRACE(want.name);
    EXPECT_EQ(got->accountId, want.accountId);
    EXPECT_EQ(got->sfsId, want.sfsId);
    EXPECT_EQ(got->name, want.name);
    EXPECT_DOUBLE_EQ(got->money, want.money);
    EXPECT_EQ(got->seat, want.seat);
    EXPECT_EQ(got->valueA, want.valueA);
    EXPECT_EQ(got->flagA, want.flagA);
    EXPECT_EQ(got->vipTier, want.vipTier);
    EXPECT_EQ(got->valueB, want.valueB);
    EXPECT_EQ(got->textA, want.textA);
    EXPECT_EQ(got->textB, want.textB);
    // A part that was not sent has to stay at its default: 0.0 for the money here, empty for both
    // lists below.
    EXPECT_DOUBLE_EQ(got->tourMoney, tour ? want.tourMoney : 0.0);
    EXPECT_EQ(got->discards, lists ? want.discards : Ints{});
    EXPECT_EQ(got->eatenCards, lists ? want.eatenCards : Ints{});
    EXPECT_EQ(got->isOwner, owner);
    // The decoded position is expected to be 0 whatever the seat, for example for kLan, whose seat
    // is 2. The reader must not copy the seat into it.
    EXPECT_EQ(got->position, 0);
}

// Casts a decoded record to the expected type and records a failure if the cast yields null, which
// a null input does too. EXPECT is used because ASSERT needs a function returning void; the checks
// therefore follow up with their own ASSERT_NE before they touch a field.
template <class T>
T* as(CountedObject* o)
{
    auto* t = dynamic_cast<T*>(o);
    EXPECT_NE(t, nullptr) << "wrong record type";
    return t;
}

size_t playersOf(CountedObject* o) { return as<TALA_UserData>(o)->players.size(); }

// "100": three flags, the hand or starter head, the table settings, players to the end.
Fixture userData(const std::string& name, bool playing, bool watching, bool jackpot, int zone)
{
    // Zone 3 is what switches the tour layout on. The message itself does not say so, which is why
    // the zone travels with the fixture.
    const bool tour = zone == 3;
    Msg m("100");
    m.b(playing).b(watching).b(true);
    // The head has three shapes. While playing it holds the first player, the player to act and
    // the deck count, whether or not the receiver watches; seated without a running hand it holds
    // only the starter id; a watcher with no running hand gets nothing here, and the settings
    // follow at once.
    if (playing)
        m.i(12).i(11).s(23);
    else if (!watching)
        m.i(13);
    m.i(5000).i(20).b(true).b(false).b(jackpot);
    // The two jackpot shorts exist only when the flag just before them is true. Without them the
    // player list starts straight after the flag.
    if (jackpot)
        m.s(4).s(10);
    // Ending here leaves a complete head and no players, hence 0. In the loop below, ending after
    // entry k leaves k + 1 players, so the number passed to cut is what playersOf should return
    // for the shortened message.
    m.cut(0);
    const Player* players[] = {&kLan, &kMinh, &kHoa};
    for (size_t k = 0; k < 3; ++k) {
        writePlayer(m, *players[k], tour, playing);
        m.cut(k + 1);
    }
    // Captures by value, because the check is stored in the fixture and runs after this function
    // has returned.
    auto check = [=](CountedObject* o) {
        auto* d = as<TALA_UserData>(o);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->isPlaying, playing);
        EXPECT_EQ(d->isWatching, watching);
        EXPECT_TRUE(d->flagA);
        EXPECT_EQ(d->firstSfsId, playing ? 12 : 0);
        EXPECT_EQ(d->turnSfsId, playing ? 11 : 0);
        EXPECT_EQ(d->deckCount, playing ? 23 : 0);
        // Starter and first player exclude each other: 13 is expected only if neither flag is set,
        // while firstSfsId is 12 only when playing. For a watcher with no hand running both stay
        // 0.
        EXPECT_EQ(d->starterSfsId, !playing && !watching ? 13 : 0);
        EXPECT_EQ(d->bet, 5000);
        EXPECT_EQ(d->turnSeconds, 20);
        EXPECT_TRUE(d->isLocked);
        EXPECT_FALSE(d->flagB);
        EXPECT_EQ(d->hasJackpot, jackpot);
        EXPECT_EQ(d->jackpotValueA, jackpot ? 4 : 0);
        EXPECT_EQ(d->jackpotMultiplier, jackpot ? 10 : 0);
        // This message carries nothing about the receiver's own hand, so the own fields keep their
        // defaults: id 0, last discard -1, phase 0 and no cards.
        EXPECT_EQ(d->selfSfsId, 0);
        EXPECT_EQ(d->lastDiscard, -1);
        EXPECT_EQ(d->turnPhase, 0);
        EXPECT_TRUE(d->ownCards.empty());
        // Has to be a fatal check, as the lines after it index three entries.
        ASSERT_EQ(d->players.size(), 3u);
        // The owner is not sent as a field; the first entry in the list is expected to be marked
        // as owner and the others not.
        expectPlayer(d->players[0], kLan, tour, playing, true);
        expectPlayer(d->players[1], kMinh, tour, playing, false);
        expectPlayer(d->players[2], kHoa, tour, playing, false);
    };
    return {name, std::move(m), R::kUserData, zone, check, playersOf};
}

// "103": the own block follows the entry of selfSfsId (the middle one here).
Fixture reconnect(const std::string& name, bool jackpot, int zone, int32_t self)
{
    const bool tour = zone == 3;
    Msg m("103");
    // The settings come before the hand state here, the reverse of "100". The lock flag and flagB
    // also have the opposite values from that message, so a reader that swaps them fails in both.
    m.i(self).i(3000).i(10).b(false).b(true).b(jackpot);
    if (jackpot)
        m.s(1).s(7);
    m.i(13).i(12).s(9);
    m.cut(0);
    const Player* players[] = {&kLan, &kMinh, &kHoa};
    for (size_t k = 0; k < 3; ++k) {
        writePlayer(m, *players[k], tour, true);
        // The own block interrupts the player list. With self 12 the stream is Lan, Minh, then 26,
        // 3 and the four cards, then Hoa; a reader that did not consume the block would decode Hoa
        // from the wrong bytes. The cut mark comes after the block, so an entry counts together
        // with it.
        if (players[k]->sfsId == self)
            m.s(26).s(3).countedInts({0, 4, 8, 20});
        m.cut(k + 1);
    }
    // With an id that matches no entry, such as 99, no own block is written, and the own fields
    // must keep their defaults while all three players are still read.
    const bool ownSeen = self == kLan.sfsId || self == kMinh.sfsId || self == kHoa.sfsId;
    auto check = [=](CountedObject* o) {
        auto* d = as<TALA_UserData>(o);
        ASSERT_NE(d, nullptr);
        // The message has no playing or watching flag. The reader has to set isPlaying itself, and
        // the player lists are present in every entry as a consequence.
        EXPECT_TRUE(d->isPlaying);
        EXPECT_FALSE(d->isWatching);
        EXPECT_FALSE(d->flagA);
        EXPECT_EQ(d->selfSfsId, self);
        EXPECT_EQ(d->bet, 3000);
        EXPECT_EQ(d->turnSeconds, 10);
        EXPECT_FALSE(d->isLocked);
        EXPECT_TRUE(d->flagB);
        EXPECT_EQ(d->hasJackpot, jackpot);
        EXPECT_EQ(d->jackpotValueA, jackpot ? 1 : 0);
        EXPECT_EQ(d->jackpotMultiplier, jackpot ? 7 : 0);
        EXPECT_EQ(d->firstSfsId, 13);
        EXPECT_EQ(d->turnSfsId, 12);
        EXPECT_EQ(d->deckCount, 9);
        EXPECT_EQ(d->starterSfsId, 0);
        EXPECT_EQ(d->lastDiscard, ownSeen ? 26 : -1);
        EXPECT_EQ(d->turnPhase, ownSeen ? 3 : 0);
        EXPECT_EQ(d->ownCards, ownSeen ? (Ints{0, 4, 8, 20}) : Ints{});
        ASSERT_EQ(d->players.size(), 3u);
        expectPlayer(d->players[0], kLan, tour, true, true);
        expectPlayer(d->players[1], kMinh, tour, true, false);
        expectPlayer(d->players[2], kHoa, tour, true, false);
    };
    return {name, std::move(m), R::kReconnect, zone, check, playersOf};
}

// Builds a melds message for either of two commands that share one layout and record type. The
// cards run to the end with no count, and -1 separates the groups: 0 4 8, then 13 14 15, then 40
// 44 48. The separators stay in the decoded list and count as entries, so the full message gives
// 11 and a cut after the first separator gives 4.
Fixture haBai(const std::string& name, const char* command, const char* notification)
{
    Msg m(command);
    m.i(12).b(false).cut(0);
    const Shorts cards{0, 4, 8, -1, 13, 14, 15, -1, 40, 44, 48};
    for (size_t k = 0; k < cards.size(); ++k)
        m.s(cards[k]).cut(k + 1);
    auto check = [=](CountedObject* o) {
        auto* d = as<TALA_HaBaiData>(o);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->sfsId, 12);
        EXPECT_FALSE(d->isMom);
        EXPECT_EQ(d->cards, cards);
    };
    return {name, std::move(m), notification, 0, check,
            [](CountedObject* o) { return as<TALA_HaBaiData>(o)->cards.size(); }};
}

// The counterpart of haBai with the flag set. The three extra bytes hold one whole short and half
// of another, and the card list must stay empty despite them.
Fixture haBaiMom(const std::string& name, const char* command, const char* notification)
{
    Msg m(command);
    m.i(11).b(true).cut(0).junk({0x00, 0x05, 0x00});  // cards after móm mean nothing
    auto check = [](CountedObject* o) {
        auto* d = as<TALA_HaBaiData>(o);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->sfsId, 11);
        EXPECT_TRUE(d->isMom);
        EXPECT_TRUE(d->cards.empty());
    };
    return {name, std::move(m), notification, 0, check,
            [](CountedObject* o) { return as<TALA_HaBaiData>(o)->cards.size(); }};
}

}  // namespace

// Returns the fixtures in a fixed order. Every block below opens its own scope so that the name m
// can be reused, and m is finished before it is moved into the list. The trailing counter is given
// only for messages that mark cuts or add junk.
std::vector<Fixture> fixtures()
{
    std::vector<Fixture> f;

    // The first four calls cover every combination of playing and watching outside a tour. The
    // last two repeat the playing and the seated shape in zone 3, where entries carry the tour
    // money, with and without the lists after it.
    f.push_back(userData("userdata_playing", true, false, true, 0));
    f.push_back(userData("userdata_playing_watcher", true, true, false, 0));
    f.push_back(userData("userdata_seated", false, false, false, 0));
    f.push_back(userData("userdata_watcher", false, true, true, 0));
    f.push_back(userData("userdata_tour", true, false, false, 3));
    f.push_back(userData("userdata_tour_seated", false, false, true, 3));

    // The own id is placed in the middle, first and last entry and finally in none, so the own
    // block is met at each position in the list, including right at the end of the message.
    f.push_back(reconnect("reconnect_middle", false, 0, 12));
    f.push_back(reconnect("reconnect_first_tour_jackpot", true, 3, 11));
    f.push_back(reconnect("reconnect_last", true, 0, 13));
    f.push_back(reconnect("reconnect_not_listed", false, 0, 99));

    {
        Msg m("101");
        m.i(41).i(57);
        f.push_back({"newsfsid", std::move(m), R::kNewSfsId, 0, [](CountedObject* o) {
                         auto* d = as<TALA_NewSfsIdData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->oldSfsId, 41);
                         EXPECT_EQ(d->newSfsId, 57);
                     }});
    }
    {
        Msg m("110");
        // The jackpot flag precedes the lock flag here, while "100" sends the lock first and the
        // jackpot last.
        m.i(20000).i(15).b(true).b(false);  // bet before turnSeconds
        f.push_back({"newconfig", std::move(m), R::kNewConfig, 0, [](CountedObject* o) {
                         auto* d = as<TALA_ConfigData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->bet, 20000);
                         EXPECT_EQ(d->turnSeconds, 15);
                         EXPECT_TRUE(d->hasJackpot);
                         EXPECT_FALSE(d->isLocked);
                     }});
    }
    {
        Msg m("115");
        // The minimum is sent first, although the notification's name puts the maximum in front.
        m.i(1000).i(500000);
        f.push_back({"maxmin", std::move(m), R::kMaxMin, 0, [](CountedObject* o) {
                         auto* d = as<TALA_MinMaxData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->minBet, 1000);
                         EXPECT_EQ(d->maxBet, 500000);
                     }});
    }
    {
        Msg m("104");
        m.i(11).i(13);
        f.push_back({"changepos", std::move(m), R::kChangePos, 0, [](CountedObject* o) {
                         auto* d = as<TALA_ChangePosData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->sfsIdA, 11);
                         EXPECT_EQ(d->sfsIdB, 13);
                     }});
    }
    {
        Msg m("122");
        m.i(12).cut(0);
        // The cards run to the end of the message without a count. 0 is a card like the others and
        // sits second, so a reader that took it for a terminator would return one card instead of
        // nine.
        const Shorts dealt{51, 0, 17, 22, 30, 31, 9, 44, 3};
        for (size_t k = 0; k < dealt.size(); ++k)
            m.s(dealt[k]).cut(k + 1);
        f.push_back({"sendcardlist", std::move(m), R::kSendCardList, 0,
                     [=](CountedObject* o) {
                         auto* d = as<TALA_SendCardList>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->firstSfsId, 12);
                         EXPECT_EQ(d->cards, dealt);
                     },
                     [](CountedObject* o) { return as<TALA_SendCardList>(o)->cards.size(); }});
    }
    {
        Msg m("122");
        m.i(11);  // a watcher gets no cards
        f.push_back({"sendcardlist_watcher", std::move(m), R::kSendCardList, 0, [](CountedObject* o) {
                         auto* d = as<TALA_SendCardList>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->firstSfsId, 11);
                         EXPECT_TRUE(d->cards.empty());
                     }});
    }
    {
        Msg m("128");
        // The int and the bool take 5 bytes, so a message of 6 leaves only half of the short. The
        // card must then be -1, which the counter reports as 0 items.
        m.i(11).b(true).cut().cutAt(6).s(45);  // cut to the bool, or one stray byte: no card
        f.push_back({"getcard_own", std::move(m), R::kGetCard, 0,
                     [](CountedObject* o) {
                         auto* d = as<TALA_GetCardData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->sfsId, 11);
                         EXPECT_TRUE(d->doubleTime);
                         EXPECT_EQ(d->card, 45);
                     },
                     [](CountedObject* o) { return size_t(as<TALA_GetCardData>(o)->card == -1 ? 0 : 1); }});
    }
    {
        Msg m("128");
        // When another player draws, the message ends after the bool, and -1 stands for the
        // unknown card. It cannot be 0, since 0 is a valid card.
        m.i(12).b(false);
        f.push_back({"getcard_other", std::move(m), R::kGetCard, 0, [](CountedObject* o) {
                         auto* d = as<TALA_GetCardData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->sfsId, 12);
                         EXPECT_FALSE(d->doubleTime);
                         EXPECT_EQ(d->card, -1);
                     }});
    }
    {
        Msg m("126");
        // The last bool is optional. Ending before it must read as canEat false, which the counter
        // turns into 0; with it present the counter gives 1.
        m.i(11).s(37).i(12).b(false).cut().b(true);
        f.push_back({"hitcard_caneat", std::move(m), R::kHitCard, 0,
                     [](CountedObject* o) {
                         auto* d = as<TALA_HitCardData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->sfsId, 11);
                         EXPECT_EQ(d->card, 37);
                         EXPECT_EQ(d->nextSfsId, 12);
                         EXPECT_FALSE(d->doubleTime);
                         EXPECT_TRUE(d->canEat);
                     },
                     [](CountedObject* o) { return size_t(as<TALA_HitCardData>(o)->canEat ? 1 : 0); }});
    }
    {
        Msg m("126");
        // The same message without its optional tail: doubleTime is true and canEat must still be
        // false, so the reader may not reuse the earlier flag. Card 0 is again an ordinary value.
        m.i(13).s(0).i(11).b(true);
        f.push_back({"hitcard_no_tail", std::move(m), R::kHitCard, 0, [](CountedObject* o) {
                         auto* d = as<TALA_HitCardData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->sfsId, 13);
                         EXPECT_EQ(d->card, 0);
                         EXPECT_EQ(d->nextSfsId, 11);
                         EXPECT_TRUE(d->doubleTime);
                         EXPECT_FALSE(d->canEat);
                     }});
    }
    {
        Msg m("127");
        m.i(12).s(37);
        f.push_back({"eatcard", std::move(m), R::kEatCard, 0, [](CountedObject* o) {
                         auto* d = as<TALA_EatCardData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->sfsId, 12);
                         EXPECT_EQ(d->card, 37);
                     }});
    }
    // Both commands decode to the same record and differ only in the notification, so each layout
    // is run under both.
    f.push_back(haBai("habai_melds", "137", R::kHaBai));
    f.push_back(haBaiMom("habai_mom", "137", R::kHaBai));
    f.push_back(haBai("haphom_melds", "130", R::kHaPhom));
    f.push_back(haBaiMom("haphom_mom", "130", R::kHaPhom));
    {
        Msg m("129");
        m.i(11).i(13).s(12).s(2);
        f.push_back({"guibai", std::move(m), R::kGuiBai, 0, [](CountedObject* o) {
                         auto* d = as<TALA_GuiBaiData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->sfsId, 11);
                         EXPECT_EQ(d->targetSfsId, 13);
                         EXPECT_EQ(d->card, 12);
                         EXPECT_EQ(d->meldNumber, 2);
                     }});
    }
    {
        Msg m("138");
        m.i(13);
        f.push_back({"tai", std::move(m), R::kTai, 0, [](CountedObject* o) {
                         auto* d = as<TALA_TaiData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->sfsId, 13);
                     }});
    }
    {
        Msg m("134");
        m.i(12);
        f.push_back({"anlao", std::move(m), R::kAnLao, 0, [](CountedObject* o) {
                         auto* d = as<TALA_AnLaoData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->sfsId, 12);
                     }});
    }
    {
        Msg m("140");
        // With kind 22 the 3 ahead of the cards is their count. The junk begins with two 0xff
        // bytes, which read as a short are -1, so a reader running to the end would add a
        // separator and more; the count has to stay 3 with or without the junk.
        m.i(11).i(-1).s(22).s(3).shorts({2, 9, 40}).cut(3).junk({0xff, 0xff, 0x00, 0x07}, 3);  // counted: the rest is not cards
        f.push_back({"u_khan", std::move(m), R::kU, 0, [](CountedObject* o) {
                         auto* d = as<TALA_UData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->winnerSfsId, 11);
                         EXPECT_EQ(d->payerSfsId, -1);
                         EXPECT_EQ(d->kind, 22);
                         EXPECT_EQ(d->cards, (Shorts{2, 9, 40}));
                     },
                     [](CountedObject* o) { return as<TALA_UData>(o)->cards.size(); }});
    }
    {
        Msg m("140");
        // With kind 23 no count is sent: the shorts after the kind are the cards themselves, with
        // -1 between groups, up to the end of the message. Taking the leading 0 for a count would
        // give an empty list.
        m.i(12).i(13).s(23).cut(0);
        const Shorts melds{0, 1, 2, -1, 20, 24, 28, 32, -1, 47, 51};
        for (size_t k = 0; k < melds.size(); ++k)
            m.s(melds[k]).cut(k + 1);
        f.push_back({"u_den", std::move(m), R::kU, 0,
                     [=](CountedObject* o) {
                         auto* d = as<TALA_UData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->winnerSfsId, 12);
                         EXPECT_EQ(d->payerSfsId, 13);
                         EXPECT_EQ(d->kind, 23);
                         EXPECT_EQ(d->cards, melds);
                     },
                     [](CountedObject* o) { return as<TALA_UData>(o)->cards.size(); }});
    }
    {
        Msg m("133");
        // The message has no head and no row count. Cut at the very start it is an empty but valid
        // record, and afterwards the number of complete rows decides the result.
        m.cut(0);
        m.i(11).t("Lan").s(4).d(-12000.5).t("Móm").s(37).countedInts({0, 51, 30}).cut(1);
        // An empty card list still sends its count, so the next row starts right after it.
        m.i(12).t("Đức Minh").s(0).d(24000).t("Nhất").s(0).countedInts({}).cut(2);
        m.i(77).t("").s(-1).d(0).t("%s%n").s(5).countedInts({-1}).cut(3);  // a player who left mid-hand
        f.push_back({"userdataend", std::move(m), R::kUserDataEnd, 0,
                     [](CountedObject* o) {
                         auto* d = as<TALA_EndData>(o);
                         ASSERT_NE(d, nullptr);
                         ASSERT_EQ(d->rows.size(), 3u);
                         const TALA_UserDataEnd* a = d->rows[0];
                         EXPECT_EQ(a->sfsId, 11);
                         EXPECT_EQ(a->name, "Lan");
                         EXPECT_EQ(a->valueA, 4);
                         EXPECT_DOUBLE_EQ(a->moneyChange, -12000.5);
                         EXPECT_EQ(a->resultText, "Móm");
                         EXPECT_EQ(a->points, 37);
                         // The cards are written through countedInts but held as 16-bit values in
                         // the record, unlike the card lists of a table player, which stay 32-bit.
                         EXPECT_EQ(a->cards, (Shorts{0, 51, 30}));
                         const TALA_UserDataEnd* b = d->rows[1];
                         EXPECT_EQ(b->sfsId, 12);
                         EXPECT_EQ(b->name, "Đức Minh");
                         EXPECT_DOUBLE_EQ(b->moneyChange, 24000);
                         EXPECT_EQ(b->resultText, "Nhất");
                         EXPECT_TRUE(b->cards.empty());
                         const TALA_UserDataEnd* c = d->rows[2];
                         EXPECT_EQ(c->sfsId, 77);
                         EXPECT_EQ(c->valueA, -1);
                         EXPECT_EQ(c->resultText, "%s%n");
                         EXPECT_EQ(c->points, 5);
                         EXPECT_EQ(c->cards, (Shorts{-1}));
                     },
                     [](CountedObject* o) { return as<TALA_EndData>(o)->rows.size(); }});
    }
    {
        Msg m("124");
        // Four ints in a row carry no hint of their meaning, so their distinct values are what
        // exposes a wrong order: multiplier, valueA, payer, amount.
        m.i(40).i(3).i(12).i(250000);
        f.push_back({"jackpot", std::move(m), R::kJackpot, 0, [](CountedObject* o) {
                         auto* d = as<TALA_JackpotData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->multiplier, 40);
                         EXPECT_EQ(d->valueA, 3);
                         EXPECT_EQ(d->payerSfsId, 12);
                         EXPECT_EQ(d->amount, 250000);
                     }});
    }
    {
        Msg m("125");
        m.i(40).i(13);
        f.push_back({"eatjackpot", std::move(m), R::kEatJackpot, 0, [](CountedObject* o) {
                         auto* d = as<TALA_EatJackpotData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->multiplier, 40);
                         EXPECT_EQ(d->sfsId, 13);
                     }});
    }
    {
        Msg m("error_rs");
        // The command is sent as text, so "11" must be compared as a string and not as a number.
        m.b(true).t("11").t("Bàn có mật khẩu %s");  // the flag comes first on the wire
        f.push_back({"error", std::move(m), R::kError, 0, [](CountedObject* o) {
                         auto* d = as<TALA_SFSErrorData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_TRUE(d->flag);
                         EXPECT_EQ(d->command, "11");
                         EXPECT_EQ(d->message, "Bàn có mật khẩu %s");
                     }});
    }
    {
        Msg m("check_reconnect");
        m.t("Bạn có muốn quay lại bàn?").t("tala_12");
        f.push_back({"checkreconnect", std::move(m), R::kCheckReconnect, 0, [](CountedObject* o) {
                         auto* d = as<TALA_CheckReconnectData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->message, "Bạn có muốn quay lại bàn?");
                         EXPECT_EQ(d->roomName, "tala_12");
                     }});
    }
    {
        Msg m("info_player_rs");
        m.t("Lan").d(150000.5).i(1).i(3).i(2).i(8).i(9001).i(11).i(2);  // valueC before valueB
        f.push_back({"userinfo", std::move(m), R::kUserInfo, 0, [](CountedObject* o) {
                         auto* d = as<SFSUserInfoData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->name, "Lan");
                         EXPECT_DOUBLE_EQ(d->money, 150000.5);
                         EXPECT_EQ(d->valueA, 1);
                         EXPECT_EQ(d->valueC, 3);
                         EXPECT_EQ(d->valueB, 2);
                         EXPECT_EQ(d->level, 8);
                         EXPECT_EQ(d->accountId, 9001);
                         EXPECT_EQ(d->serverUserId, 11);
                         EXPECT_EQ(d->vipTier, 2);
                     }});
    }
    {
        Msg m("client_listWaitingHandlerRs");
        m.cut(0);
        // The bool decides the length of the entry: true ends it, false adds two more ints. Hoa
        // therefore keeps valueB at 0, while Tú gets 4 and 6. Reading the two ints in both cases
        // would eat into Tú's entry.
        m.t("Hoa").d(500).i(21).i(9021).i(-7).b(true).cut(1);
        m.t("Tú").d(7500.5).i(22).i(9022).i(0).b(false).i(4).i(6).cut(2);
        f.push_back({"listwaiting", std::move(m), R::kListWaiting, 0,
                     [](CountedObject* o) {
                         auto* d = as<ListWaitingData>(o);
                         ASSERT_NE(d, nullptr);
                         ASSERT_EQ(d->players.size(), 2u);
                         EXPECT_EQ(d->players[0]->name, "Hoa");
                         EXPECT_EQ(d->players[0]->serverUserId, 21);
                         EXPECT_EQ(d->players[0]->accountId, 9021);
                         EXPECT_EQ(d->players[0]->valueB, 0);
                         EXPECT_EQ(d->players[1]->name, "Tú");
                         EXPECT_DOUBLE_EQ(d->players[1]->money, 7500.5);
                         EXPECT_EQ(d->players[1]->valueB, 4);
                         EXPECT_EQ(d->players[1]->valueC, 6);
                     },
                     [](CountedObject* o) { return as<ListWaitingData>(o)->players.size(); }});
    }
    {
        Msg m("timetour_rs");
        // A status of 1 is followed by the remaining time as a double, here with a fraction that
        // must not be lost.
        m.i(1).d(3599.5);
        f.push_back({"timetour_running", std::move(m), R::kTimeTour, 0, [](CountedObject* o) {
                         auto* d = as<TourData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->status, 1);
                         EXPECT_DOUBLE_EQ(d->secondsLeft, 3599.5);
                     }});
    }
    {
        Msg m("timetour_rs");
        m.i(-1);  // no clock follows a negative status
        f.push_back({"timetour_none", std::move(m), R::kTimeTour, 0, [](CountedObject* o) {
                         auto* d = as<TourData>(o);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->status, -1);
                         // Nothing was sent for the time, so the record has to report 0.
                         EXPECT_DOUBLE_EQ(d->secondsLeft, 0);
                     }});
    }
    return f;
}

}  // namespace tala_test
