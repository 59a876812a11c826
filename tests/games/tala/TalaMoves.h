/*
 * Builds ready-made server messages for table tests. A builder opens a Msg with its command and
 * appends fields in wire order; since nothing in the body is labelled, swapping two calls changes
 * what the decoder reads. The results go to TableFixture::feed, or a test appends more fields
 * first.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/games/tala/TalaTable.h"

namespace tala_test {

using CardList = TALA_GameScene::CardList;

// Starter 7 is also TableFixture's default own id, so the test's player sits in seat 0. Jackpot 20
// makes waitingState add its two optional shorts.
inline Msg twoPlayers() { return waitingState(7, 1000, 10, 20, {{1007, 7, "me", 0}, {1009, 9, "bob", 1}}); }

inline Msg deal(int32_t first, const CardList& cards)
{
    Msg m("122");
    // The cards go out without a count, so the list runs to the end of the message and must stay
    // the last field.
    m.i(first).shorts(cards);
    return m;
}
inline Msg hit(int32_t who, int16_t card, int32_t next, bool canEat)
{
    Msg m("126");
    m.i(who).s(card).i(next).b(false).b(canEat);
    return m;
}
inline Msg draw(int32_t who, int16_t card = -1)
{
    Msg m("128");
    m.i(who).b(false);
    // The default -1 ends the message after the flag; card 0 is still written.
    if (card >= 0) m.s(card);
    return m;
}
inline Msg eat(int32_t who, int16_t card)
{
    Msg m("127");
    m.i(who).s(card);
    return m;
}
inline Msg layDown(const std::string& command, int32_t who, const CardList& cards)
{
    Msg m(command);
    m.i(who).b(false).shorts(cards);
    return m;
}
inline Msg send(int32_t who, int32_t target, int16_t card, int16_t meld)
{
    Msg m("129");
    m.i(who).i(target).s(card).s(meld);
    return m;
}
inline Msg error(const std::string& command, const std::string& message)
{
    Msg m("error_rs");
    m.b(false).t(command).t(message);
    return m;
}
inline Bytes shorts(const CardList& cards)
{
    Msg m("");
    m.shorts(cards);
    return m.bytes();
}

// A seat of a running hand: its discards and eaten cards as the server lists them.
struct Playing {
    int32_t sfsId;
    std::string name;
    int16_t seat;
    std::vector<int32_t> discards, eaten;
};
// "100" of a running hand, seen by a seated player.
inline Msg runningState(int32_t first, int32_t turn, int16_t deck, const std::vector<Playing>& seats)
{
    Msg m("100");
    m.b(true).b(false).b(false).i(first).i(turn).s(deck).i(1000).i(10).b(false).b(false).b(false);
    // player() hands back the same Msg, so both counted lists land right behind their own entry.
    // Account ids follow twoPlayers: sfsId 7 becomes 1007.
    for (const Playing& p : seats) player(m, 1000 + p.sfsId, p.sfsId, p.name, p.seat).countedInts(p.discards).countedInts(p.eaten);
    return m;
}
// "103" for self, whose block follows its entry: the last discard, the turn phase and the own cards.
inline Msg rejoinState(int32_t self, int32_t first, int32_t turn, const std::vector<Playing>& seats, int16_t lastDiscard,
                       int16_t phase, const std::vector<int32_t>& own)
{
    Msg m("103");
    m.i(self).i(1000).i(10).b(false).b(false).b(false).i(first).i(turn).s(20);
    for (const Playing& p : seats) {
        player(m, 1000 + p.sfsId, p.sfsId, p.name, p.seat).countedInts(p.discards).countedInts(p.eaten);
        if (p.sfsId == self)
            m.s(lastDiscard).s(phase).countedInts(own);
    }
    return m;
}

// 7, 11, 15, 19 and 24, 28, 32 climb in fours, the step a run needs.
const CardList kDealt{7, 11, 15, 19, 24, 28, 32, 25, 45, 50};

}  // namespace tala_test
