// One frame of a four-player Tá lả table in mid-hand: four seats, the own hand of ten, discard
// piles, melds laid at two seats with a card sent onto one, the turn ring running, and a drawn
// card flying to a seat every half second. Once headless (the frame's clock, motions and tree)
// and once with the offscreen draw.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "bench/TableFrames.h"
#include "core/GVariables.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "games/tala/TALA_GameScene.h"
#include "games/tala/TALA_SFSResponse.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/room/PayloadBuffer.h"
#include "platform/testing/TestHost.h"

namespace {

using platform::PayloadBuffer;

constexpr int32_t kOwnId = 7;

void deliver(const std::string& command, const PayloadBuffer& data)
{
    Singleton<TALA_SFSResponse>::getInstance()->TALA_parse(command, PayloadBuffer::create(data.bytes()));
}

void player(PayloadBuffer& w, int32_t sfsId, const std::string& name, int16_t seat)
{
    w.writeInt(1000 + sfsId);
    w.writeInt(sfsId);
    w.writeText(name);
    w.writeDouble(1250000.0 + seat * 75000);
    w.writeShort(seat);
    w.writeInt(0);
    w.writeBool(false);
    w.writeShort(static_cast<int16_t>(seat + 1));
    w.writeShort(0);
    w.writeText("");
    w.writeText("");
}

void shorts(PayloadBuffer& w, std::initializer_list<int16_t> ids)
{
    for (int16_t id : ids)
        w.writeShort(id);
}

void hit(int32_t who, int16_t card, int32_t next)
{
    PayloadBuffer w;
    w.writeInt(who);
    w.writeShort(card);
    w.writeInt(next);
    w.writeBool(false);
    w.writeBool(false);
    deliver("126", w);
}

void laid(int32_t who, std::initializer_list<int16_t> cards)
{
    PayloadBuffer w;
    w.writeInt(who);
    w.writeBool(false);
    shorts(w, cards);
    deliver("130", w);
}

// Four at the table, dealt, a round of discards, melds down at two seats and a card sent.
void midHand(platform::testing::TestHost& host)
{
    PayloadBuffer table;
    table.writeBool(false);
    table.writeBool(false);
    table.writeBool(false);
    table.writeInt(kOwnId);
    table.writeInt(5000);
    table.writeInt(15);
    table.writeBool(false);
    table.writeBool(false);
    table.writeBool(true);
    table.writeShort(0);
    table.writeShort(10);
    player(table, kOwnId, "Hồng", 0);
    player(table, 9, "Lan", 1);
    player(table, 11, "Nguyễn Văn Cường", 2);
    player(table, 13, "Tuấn", 3);
    deliver("100", table);

    PayloadBuffer deal;
    deal.writeInt(kOwnId);
    shorts(deal, {7, 11, 15, 19, 24, 28, 32, 25, 45, 50});
    deliver("122", deal);
    host.advance(1.5);
    hit(kOwnId, 50, 9);
    hit(9, 2, 11);
    laid(9, {0, 4, 8, -1, 13, 17, 21});
    hit(11, 30, 13);
    hit(13, 36, kOwnId);
    laid(kOwnId, {11, 15, 19, -1, 24, 28, 32});
    PayloadBuffer sendCard;
    sendCard.writeInt(kOwnId);
    sendCard.writeInt(kOwnId);
    sendCard.writeShort(7);
    sendCard.writeShort(1);
    deliver("129", sendCard);
    host.advance(1);
}

void drawBy(int32_t who)
{
    PayloadBuffer w;
    w.writeInt(who);
    w.writeBool(false);
    deliver("128", w);
}

void run(benchmark::State& state, bool draw)
{
    benchtable::TableFrames table;
    table.scene = kSceneTala;
    table.prepare = [] {
        GVariables::m_iSfsId = kOwnId;
        GVariables::m_iCurrentZone = 0;
        GVariables::m_sCurrentTable = "tlb12";
    };
    table.midHand = midHand;
    table.count = [](platform::testing::TestHost& host, benchmark::State& s) {
        auto* scene = host.findByType<TALA_GameScene>();
        s.counters["cards"] = scene ? static_cast<double>(scene->getEffectLayer()->getChildrenCount()) : 0;
        s.counters["melds"] = scene ? static_cast<double>(scene->laidMelds(0).size() + scene->laidMelds(1).size()) : 0;
    };
    table.everyHalfSecond = [turn = 0]() mutable {  // another player draws
        const int32_t others[] = {9, 11, 13};
        drawBy(others[turn++ % 3]);
    };
    benchtable::run(state, draw, table);
}

void BM_TalaTableFrameTick(benchmark::State& state) { run(state, false); }
void BM_TalaTableFrameDrawn(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_TalaTableFrameTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TalaTableFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
