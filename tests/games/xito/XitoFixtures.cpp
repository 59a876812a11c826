/*
 * Builds a list of sample server messages, each paired with a check of the record read from it. A
 * builder writes values into a Msg in wire order, and the check it returns takes a CountedObject,
 * casts it through as() to the expected record type and compares the fields with what was written.
 * Some entries also carry a function that counts the list items in the record. Failures are
 * reported through gtest, not returned. Because write order and comparisons describe one layout
 * twice, a change to either side must be matched in the other.
 */
#include "tests/games/xito/XitoFixtures.h"

#include <gtest/gtest.h>

#include "games/xito/XITO_ChangeSettingData.h"
#include "games/xito/XITO_DrawData.h"
#include "games/xito/XITO_JoinTableData.h"
#include "games/xito/XITO_MaxMinData.h"
#include "games/xito/XITO_PickACardData.h"
#include "games/xito/XITO_PlayerData.h"
#include "games/xito/XITO_StartGameData.h"
#include "games/xito/XITO_ToData.h"
#include "games/xito/XITO_TongKetData.h"
#include "net/ErrorData.h"
#include "net/ListWaitingData.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"

using platform::CountedObject;

namespace xito_test {

namespace {

using Ints = std::vector<int32_t>;

// One join entry as sent, plus what it should be read as. Members stand in the order
// writeJoinEntry sends them, apart from cards, which is only compared. The samples below are
// filled by position, and accountId and userId have the same type, so swapping those two would
// still compile and silently change the samples.
struct Player {
    int16_t wireSeat;
    bool flagA;
    int32_t valueA, accountId, userId;
    std::string name;
    double money;
    std::string textB;
    bool flagB;
    std::string cardText;
    Ints cards;  // what cardText reads as
    int16_t valueB;
};

// Distinct values everywhere, so a field read out of order shows.
const Player kAn{3, true, 41, 500, 5, "An", 150000.5, "tb", true, "3,17,", {3, 17}, 9};
// No comma closes the text here, so "3,17" is expected to read as {3}, while kAn's "3,17," gives
// {3, 17}: a number counts only once a comma follows it. Wire seat 1 also covers the lowest
// result, seat 0.
const Player kBinh{1, false, -2, 700, 7, "Bình Thống", 500000, "", false, "3,17", {3}, 0};
// The name holds printf specifiers, which must come through as plain characters.
const Player kHoa{5, true, 0, 900, 9, "Hoà %s%n", 3.25, "x", false, "", {}, -6};  // listed past count

// The optional pair sits in the middle of the entry, not at its end. A reader that wrongly expects
// or skips it therefore also gets valueB wrong, and everything after this entry.
void writeJoinEntry(Msg& m, const Player& p, bool inHand)
{
    m.s(p.wireSeat).b(p.flagA).i(p.valueA).i(p.accountId).i(p.userId).t(p.name).d(p.money).t(p.textB);
    if (inHand)
        m.b(p.flagB).t(p.cardText);
    m.s(p.valueB);
}

// Takes the same inHand value the entry was written with, since the expected flag and cards depend
// on it. Seats are one-based on the wire and zero-based in the record, so kAn's 3 must arrive as
// 2.
void expectJoinEntry(const XITO_PlayerData* got, const Player& want, bool inHand)
{
    // A fatal assertion leaves only this helper; the calling check goes on to its next entry.
    ASSERT_NE(got, nullptr);
    SCOPED_TRACE(want.name);
    EXPECT_EQ(got->seat, want.wireSeat - 1);
    EXPECT_EQ(got->flagA, want.flagA);
    EXPECT_EQ(got->valueA, want.valueA);
    EXPECT_EQ(got->accountId, want.accountId);
    EXPECT_EQ(got->userId, want.userId);
    EXPECT_EQ(got->name, want.name);
    EXPECT_DOUBLE_EQ(got->money, want.money);
    EXPECT_EQ(got->textB, want.textB);
    // kAn has flagB set, so its waiting case proves that the flag stays false when the message
    // doesn't carry it.
    EXPECT_EQ(got->flagB, inHand && want.flagB);
    EXPECT_EQ(got->cards, inHand ? want.cards : Ints{});
    EXPECT_EQ(got->valueB, want.valueB);
    // A join entry brings no hole card, so the field must still hold -2. That differs from -1,
    // which the "result" message below really sends.
    EXPECT_EQ(got->holeCard, -2);
    EXPECT_EQ(got->resultText, "");
}

// Uses EXPECT because gtest's ASSERT macros return without a value and can't be used in a function
// that returns one. On a wrong type the result is null, so checks assert on it before reading
// fields.
template <class T>
T* as(CountedObject* o)
{
    auto* t = dynamic_cast<T*>(o);
    EXPECT_NE(t, nullptr) << "wrong record type";
    return t;
}

// "123": count 2 and three entries, so the third is one of the others.
Fixture joinTable(const std::string& name, bool playing)
{
    Msg m("123");
    // The header order is bet, valueA, valueB, owner, playing, time, count. The number passed to
    // cut here and below equals the entries written so far, the same quantity the entries function
    // counts.
    m.i(1000).i(11).i(-12).i(7).b(playing).i(15).s(2).cut(0);
    writeJoinEntry(m, kAn, playing);
    m.cut(1);
    writeJoinEntry(m, kBinh, playing);
    m.cut(2);
    writeJoinEntry(m, kHoa, false);  // others never carry the in-hand part
    m.cut(3);
    // Captures by copy because the check is called after this function has returned and its
    // parameters are gone.
    auto check = [=](CountedObject* o) {
        auto* d = as<XITO_JoinTableData>(o);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->config);
        EXPECT_EQ(d->config->bet, 1000);
        EXPECT_EQ(d->config->time, 15);
        EXPECT_EQ(d->valueA, 11);
        EXPECT_EQ(d->valueB, -12);
        EXPECT_EQ(d->ownerId, 7);
        EXPECT_EQ(d->playing, playing);
        EXPECT_EQ(d->count, 2);
        ASSERT_EQ(d->players.size(), 2u);
        expectJoinEntry(d->players[0], kAn, playing);
        expectJoinEntry(d->players[1], kBinh, playing);
        ASSERT_EQ(d->others.size(), 1u);
        expectJoinEntry(d->others[0], kHoa, false);
    };
    // Adds both lists, so the total follows the wire whichever list an entry lands in: 2 players
    // and 1 other match cut(3).
    auto entries = [](CountedObject* o) {
        auto* d = as<XITO_JoinTableData>(o);
        return d->players.size() + d->others.size();
    };
    return {name, std::move(m), check, entries};
}

// "129": the own cards are a tail a spectator's message goes without.
Fixture startGame()
{
    Msg m("129");
    // Each player here sends userId before accountId, the reverse of a join entry. Wire seats 3
    // and 1 must become 2 and 0.
    m.i(-4).s(2).s(3).i(5).i(500).d(150000).s(1).i(7).i(700).d(500000.25).cut(0);
    // The leading 2 is the number of cards; only 24 and 13 belong in myCards.
    m.s(2).s(24).s(13);
    auto check = [](CountedObject* o) {
        auto* d = as<XITO_StartGameData>(o);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->valueA, -4);
        EXPECT_EQ(d->count, 2);
        ASSERT_EQ(d->players.size(), 2u);
        EXPECT_EQ(d->players[0]->seat, 2);
        EXPECT_EQ(d->players[0]->userId, 5);
        EXPECT_EQ(d->players[0]->accountId, 500);
        EXPECT_DOUBLE_EQ(d->players[0]->money, 150000);
        EXPECT_EQ(d->players[1]->seat, 0);
        EXPECT_EQ(d->players[1]->userId, 7);
        EXPECT_EQ(d->players[1]->accountId, 700);
        EXPECT_DOUBLE_EQ(d->players[1]->money, 500000.25);
        EXPECT_EQ(d->myCards, (Ints{24, 13}));
    };
    return {"start", std::move(m), check, [](CountedObject* o) { return as<XITO_StartGameData>(o)->myCards.size(); }};
}

// Serves two commands with the same layout, a user id and then a card, both read into one record
// type.
Fixture pickACard(const std::string& name, const char* command, int32_t userId, int16_t card)
{
    Msg m(command);
    m.i(userId).s(card);
    auto check = [=](CountedObject* o) {
        auto* d = as<XITO_PickACardData>(o);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->userId, userId);
        EXPECT_EQ(d->card, card);
    };
    return {name, std::move(m), check};
}

Fixture userIdOnly(const std::string& name, const char* command)
{
    Msg m(command);
    // 70007 doesn't fit in 16 bits: a reader taking a short would not return it whole. The other
    // ids must keep their unset value of -1.
    m.i(70007);
    auto check = [](CountedObject* o) {
        auto* d = as<XITO_PlayerData>(o);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->userId, 70007);
        EXPECT_EQ(d->seat, -1);
        EXPECT_EQ(d->accountId, -1);
    };
    return {name, std::move(m), check};
}

// The seconds are written only for a status of zero or more. With -1 the message ends after the
// status, and secondsLeft is expected to be 0 whatever was passed in.
Fixture tour(const std::string& name, int32_t status, double secondsLeft)
{
    Msg m("timetour_rs");
    m.i(status);
    if (status >= 0)
        m.d(secondsLeft);
    auto check = [=](CountedObject* o) {
        auto* d = as<TourData>(o);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->status, status);
        EXPECT_DOUBLE_EQ(d->secondsLeft, status >= 0 ? secondsLeft : 0.0);
    };
    return {name, std::move(m), check};
}

}  // namespace

std::vector<Fixture> fixtures()
{
    std::vector<Fixture> all;
    all.push_back(joinTable("join_waiting", false));
    all.push_back(joinTable("join_playing", true));

    {
        Msg m("118");
        m.i(20).i(2000);  // time first here, unlike "123"
        all.push_back({"setconfig", std::move(m), [](CountedObject* o) {
                           auto* d = as<XITO_ChangeSettingData>(o);
                           ASSERT_NE(d, nullptr);
                           EXPECT_EQ(d->time, 20);
                           EXPECT_EQ(d->bet, 2000);
                       }});
    }
    {
        Msg m("115");
        m.i(1000).i(50000);
        all.push_back({"maxmin", std::move(m), [](CountedObject* o) {
                           auto* d = as<XITO_MaxMinData>(o);
                           ASSERT_NE(d, nullptr);
                           EXPECT_EQ(d->min, 1000);
                           EXPECT_EQ(d->max, 50000);
                       }});
    }
    {
        Msg m("120");
        // Fills the same record type as a join entry but in another layout: flagB comes before
        // textB, and no card text is sent, so cards must stay empty.
        m.i(99).s(2).b(true).i(-3).i(77).i(5).t("An").d(5000).b(true).t("tb").s(4);
        all.push_back({"sitdown", std::move(m), [](CountedObject* o) {
                           auto* d = as<XITO_PlayerData>(o);
                           ASSERT_NE(d, nullptr);
                           EXPECT_EQ(d->seat, 1);
                           EXPECT_TRUE(d->flagA);
                           EXPECT_EQ(d->valueA, -3);
                           EXPECT_EQ(d->accountId, 77);
                           EXPECT_EQ(d->userId, 5);
                           EXPECT_EQ(d->name, "An");
                           EXPECT_DOUBLE_EQ(d->money, 5000);
                           EXPECT_TRUE(d->flagB);
                           EXPECT_EQ(d->textB, "tb");
                           EXPECT_EQ(d->valueB, 4);
                           EXPECT_TRUE(d->cards.empty());
                       }});
    }
    {
        Msg m("client_listWaitingHandlerRs");
        m.cut(0);
        // An entry whose flag is false goes on with two more ints, here 8 and 9. The next one has
        // the flag true and stops there, so its valueB must remain 0.
        m.t("Lan").d(2500.5).i(31).i(3100).i(-1).b(false).i(8).i(9).cut(1);
        m.t("Đức").d(0).i(32).i(3200).i(-1).b(true).cut(2);
        all.push_back({"listwaiting", std::move(m),
                       [](CountedObject* o) {
                           auto* d = as<ListWaitingData>(o);
                           ASSERT_NE(d, nullptr);
                           ASSERT_EQ(d->players.size(), 2u);
                           EXPECT_EQ(d->players[0]->name, "Lan");
                           EXPECT_EQ(d->players[0]->serverUserId, 31);
                           EXPECT_EQ(d->players[0]->accountId, 3100);
                           EXPECT_EQ(d->players[0]->valueB, 8);
                           EXPECT_EQ(d->players[0]->valueC, 9);
                           EXPECT_EQ(d->players[1]->name, "Đức");
                           EXPECT_EQ(d->players[1]->valueB, 0);
                       },
                       [](CountedObject* o) { return as<ListWaitingData>(o)->players.size(); }});
    }
    all.push_back(startGame());
    all.push_back(pickACard("pick", "114", 5, 24));
    all.push_back(pickACard("reveal", "119", 7, 17));
    {
        Msg m("127");
        // A count of 2, then pairs of user id and card: 5 with 8, 7 with 3.
        m.s(2).i(5).s(8).i(7).s(3);
        all.push_back({"draw", std::move(m), [](CountedObject* o) {
                           auto* d = as<XITO_DrawData>(o);
                           ASSERT_NE(d, nullptr);
                           ASSERT_EQ(d->cards.size(), 2u);
                           EXPECT_EQ(d->cards[0]->userId, 5);
                           EXPECT_EQ(d->cards[0]->card, 8);
                           EXPECT_EQ(d->cards[1]->userId, 7);
                           EXPECT_EQ(d->cards[1]->card, 3);
                       }});
    }
    all.push_back(userIdOnly("turn", "128"));
    all.push_back(userIdOnly("fold", "109"));
    {
        Msg m("110");
        // Order is user, amount, cap, pot. No call part is sent, so that field must read 0.
        m.i(5).d(2000).d(147000).d(6000);
        all.push_back({"call", std::move(m), [](CountedObject* o) {
                           auto* d = as<XITO_ToData>(o);
                           ASSERT_NE(d, nullptr);
                           EXPECT_EQ(d->userId, 5);
                           EXPECT_DOUBLE_EQ(d->amount, 2000);
                           EXPECT_DOUBLE_EQ(d->cap, 147000);
                           EXPECT_DOUBLE_EQ(d->pot, 6000);
                           EXPECT_DOUBLE_EQ(d->callPart, 0);
                           EXPECT_EQ(d->nextUserId, -1);  // a call names no next turn
                       }});
    }
    {
        Msg m("111");
        // Shares its record type with "110" but not its order: callPart takes the second place,
        // and amount moves from there to the end, after the next user and the pot.
        m.i(7).d(500).d(147000).i(5).d(4000).d(2000);
        all.push_back({"raise", std::move(m), [](CountedObject* o) {
                           auto* d = as<XITO_ToData>(o);
                           ASSERT_NE(d, nullptr);
                           EXPECT_EQ(d->userId, 7);
                           EXPECT_DOUBLE_EQ(d->callPart, 500);
                           EXPECT_DOUBLE_EQ(d->cap, 147000);
                           EXPECT_EQ(d->nextUserId, 5);
                           EXPECT_DOUBLE_EQ(d->pot, 4000);
                           EXPECT_DOUBLE_EQ(d->amount, 2000);
                       }});
    }
    {
        // count 3 announced, two rows sent: the rows present are what counts.
        Msg m("126");
        m.i(-9).s(3).cut(0);
        m.s(3).i(5).i(500).d(3000).s(13).t("Thắng! Dách").cut(1);
        m.s(1).i(7).i(700).d(-3000).s(-1).t("Thua! Mậu Thầu").cut(2);
        all.push_back({"result", std::move(m),
                       [](CountedObject* o) {
                           auto* d = as<XITO_TongKetData>(o);
                           ASSERT_NE(d, nullptr);
                           EXPECT_EQ(d->valueA, -9);
                           // The announced count is kept as sent, even though only two rows
                           // follow, so it can't be used as the size of rows.
                           EXPECT_EQ(d->count, 3);
                           ASSERT_EQ(d->rows.size(), 2u);
                           EXPECT_EQ(d->rows[0]->seat, -1);  // the wire's seat is not kept
                           EXPECT_EQ(d->rows[0]->userId, 5);
                           EXPECT_EQ(d->rows[0]->accountId, 500);
                           EXPECT_DOUBLE_EQ(d->rows[0]->money, 3000);
                           EXPECT_EQ(d->rows[0]->holeCard, 13);
                           EXPECT_EQ(d->rows[0]->resultText, "Thắng! Dách");
                           EXPECT_EQ(d->rows[0]->name, "");
                           EXPECT_EQ(d->rows[1]->userId, 7);
                           EXPECT_DOUBLE_EQ(d->rows[1]->money, -3000);
                           EXPECT_EQ(d->rows[1]->holeCard, -1);
                           EXPECT_EQ(d->rows[1]->resultText, "Thua! Mậu Thầu");
                       },
                       [](CountedObject* o) { return as<XITO_TongKetData>(o)->rows.size(); }});
    }
    {
        Msg m("error_rs");
        // The command is sent as text, not as a number, and the %s in the message must survive
        // unformatted.
        m.b(true).t("108").t("Bàn đã giải tán %s");
        all.push_back({"error", std::move(m), [](CountedObject* o) {
                           auto* d = as<ErrorData>(o);
                           ASSERT_NE(d, nullptr);
                           EXPECT_TRUE(d->flag);
                           EXPECT_EQ(d->command, "108");
                           EXPECT_EQ(d->message, "Bàn đã giải tán %s");
                       }});
    }
    {
        Msg m("info_player_rs");
        // The ints 1, 2, 3 go to valueA, valueC, valueB in that order, so the names don't follow
        // the wire. The account id 700 comes before the server user id 7.
        m.t("Binh").d(500000).i(1).i(2).i(3).i(4).i(700).i(7).i(5);
        all.push_back({"userinfo", std::move(m), [](CountedObject* o) {
                           auto* d = as<SFSUserInfoData>(o);
                           ASSERT_NE(d, nullptr);
                           EXPECT_EQ(d->name, "Binh");
                           EXPECT_DOUBLE_EQ(d->money, 500000);
                           EXPECT_EQ(d->valueA, 1);
                           EXPECT_EQ(d->valueC, 2);
                           EXPECT_EQ(d->valueB, 3);
                           EXPECT_EQ(d->level, 4);
                           EXPECT_EQ(d->accountId, 700);
                           EXPECT_EQ(d->serverUserId, 7);
                           EXPECT_EQ(d->vipTier, 5);
                       }});
    }
    all.push_back(tour("timetour_running", 1, 100.5));
    all.push_back(tour("timetour_none", -1, 0));
    return all;
}

}  // namespace xito_test
