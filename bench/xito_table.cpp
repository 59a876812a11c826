// One frame of a five-seat Xì tố table in a betting round: three cards each, the raise
// bar shown, the turn ring running; a raise comes every half second. Drawn offscreen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/TableFrames.h"
#include "core/GVariables.h"
#include "core/SceneId.h"
#include "games/xito/XITO_DrawData.h"
#include "games/xito/XITO_GameScene.h"
#include "games/xito/XITO_JoinTableData.h"
#include "games/xito/XITO_PickACardData.h"
#include "games/xito/XITO_StartGameData.h"
#include "games/xito/XITO_ToData.h"
#include "platform/notice/NoticeBoard.h"

namespace {

using platform::NoticeBoard;

XITO_PlayerData* player(int16_t seat, int32_t user, const std::string& name)
{
    XITO_PlayerData* p = XITO_PlayerData::create();
    p->seat = seat;
    p->userId = user;
    p->accountId = user * 100;
    p->name = name;
    p->money = 100000;
    return p;
}

// Turn order by user id, not by seat: user 5 sits at seat 2 and user 7 at seat 0. The card loops
// in bettingRound() use the same index.
const int32_t kUsers[5] = {5, 7, 8, 9, 10};

// Posts the finished record straight to the notice board, so no payload parsing is part of the
// measured frame. The amounts are the same on each call; only the raiser and the next player
// change.
void raise(int32_t who, int32_t next)
{
    XITO_ToData* to = XITO_ToData::create();
    to->userId = who;
    to->callPart = 0;
    to->amount = 2000;
    to->cap = 97000;
    to->pot = 7000;
    to->nextUserId = next;
    NoticeBoard::instance().post("111", to);
}

// Brings the table to the state to be measured by posting notices in the order of a hand: join,
// start, one picked card per player, one drawn card per player, then a raise. The advances between
// them let time pass on the host before the next step arrives.
void bettingRound(platform::testing::TestHost& host)
{
    XITO_JoinTableData* t = XITO_JoinTableData::create();
    t->config = XITO_ChangeSettingData::create();
    t->config->bet = 1000;
    t->config->time = 15;
    t->ownerId = 5;
    for (XITO_PlayerData* p : {player(2, 5, "An"), player(0, 7, "Bình"), player(1, 8, "Cường"), player(3, 9, "Dũng"),
                               player(4, 10, "Hà")})
        t->players.pushBack(p);
    NoticeBoard::instance().post("123", t);
    NoticeBoard::instance().post("103");
    XITO_StartGameData* start = XITO_StartGameData::create();
    start->myCards = {24, 13};
    NoticeBoard::instance().post("129", start);
    host.advance(1.2);
    // Indexed like kUsers. The first entry, 24, belongs to user 5 and is one of the two cards
    // dealt to that player above.
    const int16_t faceUp[5] = {24, 20, 9, 2, 14};
    for (int i = 0; i < 5; ++i) {
        XITO_PickACardData* pick = XITO_PickACardData::create();
        pick->userId = kUsers[i];
        pick->card = faceUp[i];
        NoticeBoard::instance().post("114", pick);
    }
    XITO_DrawData* draw = XITO_DrawData::create();
    for (int i = 0; i < 5; ++i) {
        XITO_PickACardData* card = XITO_PickACardData::create();
        card->userId = kUsers[i];
        // Gives 1, 6, 11, 16 and 21, none of which repeats a card already dealt or picked.
        card->card = static_cast<int16_t>(i * 5 + 1);
        draw->cards.pushBack(card);
    }
    NoticeBoard::instance().post("127", draw);
    host.advance(1.2);
    // User 9 raises and the turn passes to 5, the id that run() sets as the own player.
    raise(9, 5);
    host.advance(0.6);
}

void run(benchmark::State& state, bool draw)
{
    benchtable::TableFrames table;
    table.scene = kSceneXito;
    table.prepare = [] {
        GVariables::m_iSfsId = 5;
        GVariables::m_iCurrentZone = 0;
        GVariables::m_sCurrentRoom = "cho01";
        GVariables::m_sCurrentTable = "ban03";
        XITO_GameScene::isSpec = true;
        XITO_GameScene::playing = false;
    };
    table.midHand = bettingRound;
    int turn = 0;
    // turn is captured by reference, which works because benchtable::run() is called while this
    // function's locals still live. The raises go round the table: turn 0 is 5 to 7, turn 4 is 10
    // back to 5.
    table.everyHalfSecond = [&turn] {
        raise(kUsers[turn % 5], kUsers[(turn + 1) % 5]);
        ++turn;
    };
    benchtable::run(state, draw, table);
    // These statics outlive the benchmark, so they are put back for whatever runs next in the
    // process.
    XITO_GameScene::isSpec = true;
    XITO_GameScene::playing = false;
    GVariables::m_iSfsId = 0;
}

void BM_XitoTableFrameTick(benchmark::State& state) { run(state, false); }
void BM_XitoTableFrameDrawn(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_XitoTableFrameTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XitoTableFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
