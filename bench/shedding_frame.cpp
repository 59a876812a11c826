// One frame of a four-player Tiến lên table in mid-hand: four seats with their hands, the turn
// ring running, played sets flying to the board. Once headless (the frame's clock, motions and
// tree) and once with the offscreen draw.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/TableFrames.h"
#include "core/GVariables.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "games/sam_tlmn/TLMN_GameScene.h"
#include "games/sam_tlmn/TLMN_SFSResponse.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/room/PayloadBuffer.h"
#include "platform/testing/TestHost.h"

namespace {

using platform::PayloadBuffer;

constexpr int kOwnAccount = 1001;

void deliver(const std::string& command, const PayloadBuffer& data)
{
    Singleton<TLMN_SFSResponse>::getInstance()->parse(command, PayloadBuffer::create(data.bytes()));
}

void entry(PayloadBuffer& w, const std::string& name, int32_t sid, int32_t account, int16_t seat)
{
    w.writeText(name);
    w.writeInt(sid);
    w.writeShort(static_cast<int16_t>(seat % 7));
    w.writeShort(0);
    w.writeInt(account);
    w.writeDouble(1250000.0 + seat * 75000);
    w.writeShort(seat);
    w.writeText("");
    w.writeBool(false);
}

void play(int32_t next, int32_t who, const std::vector<int16_t>& cards, int32_t type)
{
    PayloadBuffer w;
    w.writeInt(next);
    w.writeInt(who);
    w.writeShort(static_cast<int16_t>(cards.size()));
    for (int16_t id : cards)
        w.writeShort(id);
    w.writeInt(type);
    deliver("121", w);
}

// Four at the table, dealt, a round under way: two sets on the board, the third flying in.
void midHand(platform::testing::TestHost& host)
{
    PayloadBuffer table;
    table.writeInt(5000);
    table.writeInt(15);
    table.writeInt(0);
    table.writeBool(false);
    const char* names[] = {"Hồng", "Lan", "Minh", "Tuấn"};
    for (int16_t seat = 0; seat < 4; ++seat)
        entry(table, names[seat], 1 + seat, kOwnAccount + seat, seat);
    deliver("108", table);

    PayloadBuffer deal;
    deal.writeInt(1);
    for (int16_t id : {3, 7, 9, 14, 18, 21, 25, 30, 34, 38, 41, 47, 51})
        deal.writeShort(id);
    deliver("120", deal);
    host.advance(1.2);
    play(2, 1, {3}, 1);
    host.advance(0.6);
    play(3, 2, {6}, 1);
    host.advance(0.6);
    play(4, 3, {12}, 1);
    host.advance(0.2);
}

void run(benchmark::State& state, bool draw, platform::RenderBackend backend = platform::RenderBackend::Software)
{
    benchtable::TableFrames table;
    table.scene = kSceneTlmn;
    table.prepare = [] {
        GVariables::m_iPellavoId = kOwnAccount;
        GVariables::m_iCurrentZone = 1;
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = kSceneTlmn;
    };
    table.midHand = midHand;
    table.everyHalfSecond = [] {  // another set flies in, as in a quick round
        deliver("122", [] { PayloadBuffer w; w.writeInt(1); return w; }());
        play(2, 1, {7}, 1);
    };
    benchtable::run(state, draw, table, backend);
}

void BM_SheddingFrameTick(benchmark::State& state) { run(state, false); }
void BM_SheddingFrameDrawn(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_SheddingFrameTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SheddingFrameDrawn)->Unit(benchmark::kMicrosecond);

// The same frame on each headless renderer, side by side.
void BM_SheddingFrameOn(benchmark::State& state)
{
    const auto backend = static_cast<platform::RenderBackend>(state.range(0));
    state.SetLabel(platform::backendName(backend));
    run(state, true, backend);
}
BENCHMARK(BM_SheddingFrameOn)
    ->ArgName("backend")
    ->Arg(static_cast<int>(platform::RenderBackend::Software))
    ->Arg(static_cast<int>(platform::RenderBackend::OpenGL))
    ->Arg(static_cast<int>(platform::RenderBackend::OpenGLES2))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
