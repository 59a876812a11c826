// One frame of the Mậu binh table while the results of a four-player hand are shown: the
// rows opening, the comparison and sweep pictures, the motions of 52 small cards. Once
// headless (the frame's clock, motions and tree) and once with the offscreen draw.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "games/binh/BINH_GameScene.h"
#include "games/binh/BINH_SFSResponse.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/room/PayloadBuffer.h"
#include "platform/testing/TestHost.h"

namespace {

using platform::PayloadBuffer;

// Hands the message straight to the game's response parser as a fresh buffer, so no connection or
// peer is needed.
void deliver(const std::string& command, const PayloadBuffer& data)
{
    Singleton<BINH_SFSResponse>::getInstance()->BINH_parse(command, PayloadBuffer::create(data.bytes()));
}

// Writes one player's record within the table snapshot. The fields have no names on the wire, so
// their order and widths must stay as the parser reads them; sfsId 11 also gets the account number
// 9011.
void player(PayloadBuffer& w, int32_t sfsId, int16_t seat)
{
    w.writeInt(9000 + sfsId);
    w.writeInt(sfsId);
    w.writeText("Người " + std::to_string(sfsId));
    w.writeDouble(125000);
    w.writeShort(seat);
    w.writeInt(0);
    w.writeBool(false);
    w.writeShort(3);
    w.writeShort(0);
    w.writeText("");
    w.writeText("");
}

// Together the four hands use each id from 0 to 51 exactly once, as a real deal would. Row 0
// belongs to sfsId 11, row 1 to 12, and so on; keep the ids distinct when changing one.
const std::vector<int32_t> kHands[4] = {
    {51, 2, 7, 9, 14, 19, 24, 31, 36, 40, 45, 47, 3},
    {0, 5, 10, 12, 17, 22, 27, 28, 33, 38, 43, 44, 49},
    {1, 6, 11, 13, 18, 23, 26, 29, 34, 39, 42, 46, 50},
    {4, 8, 15, 16, 20, 21, 25, 30, 32, 35, 37, 41, 48},
};

// A table of four in the middle of its results, just as the back rows open.
void startResults(platform::testing::TestHost& host)
{
    // The messages follow the order of a hand: the table, the deal, the money, then the end with
    // all cards. Players 11 to 14 sit on seats 0 to 3, and the later messages refer to them by
    // those ids.
    PayloadBuffer table;
    table.writeBool(false);
    table.writeInt(11);
    table.writeInt(1000);
    table.writeInt(60);
    table.writeBool(false);
    table.writeBool(false);
    for (int16_t seat = 0; seat < 4; ++seat)
        player(table, 11 + seat, seat);
    deliver("100", table);

    PayloadBuffer deal;
    deal.writeText("deal");
    // Only the first hand is dealt, as it is the local player's; the other three arrive with the
    // end message. Ids go as shorts here but as ints there.
    for (int32_t id : kHands[0])
        deal.writeShort(static_cast<int16_t>(id));
    deliver("122", deal);
    // Lets the deal's motions run before the results come in.
    host.advance(2.5);

    PayloadBuffer money;
    for (int32_t i = 0; i < 4; ++i) {
        money.writeInt(11 + i);
        money.writeInt(0);
        // The amounts balance: player 11 loses 3000 and the other three win 1000 each.
        money.writeInt(i == 0 ? -3000 : 1000);
        money.writeText("Kết quả");
    }
    deliver("133", money);

    PayloadBuffer end;
    std::string compares = "[";
    for (int32_t i = 0; i < 4; ++i) {
        end.writeInt(11 + i);
        end.writeInt(0);
        for (int32_t id : kHands[i])
            end.writeInt(id);
        end.writeShort(2);
        end.writeInt(0);
        end.writeInt(0);
        end.writeInt(0);
        // Builds three comparisons, 11 against 12, 13 and 14. The comma comes only from i = 2 on,
        // since i = 1 writes the first entry of the array.
        if (i > 0)
            compares += std::string(i > 1 ? "," : "") + R"({"idx1":11,"idx2":)" + std::to_string(11 + i) +
                        R"(,"soChi":"1, 0, 2"})";
    }
    end.writeText(compares + "]");
    end.writeText(R"([{"sfsId":12,"thuacalang":false,"thangcalang":true,"xinthuacalang":false}])");
    deliver("134", end);
    // This wait decides which part of the results the timed frames show, so it must follow any
    // change in the table's timing.
    host.advance(10.9);
}

// Shared body of both benchmarks; draw adds only the offscreen renderer. Opening the table and
// playing up to the results happen before the timed loop.
void run(benchmark::State& state, bool draw)
{
    platform::LogCapture quiet;  // placeholders for missing pictures would log every rebuild
    platform::testing::TestHost host;
    std::shared_ptr<platform::TreeRenderer> renderer;
    if (draw) {
        platform::RenderServices::install();
        renderer = platform::TreeRenderer::offscreen(*host.host().view());
        if (!renderer) {
            // This early return skips the teardown at the end, so the services are taken down
            // here.
            platform::RenderServices::uninstall();
            state.SkipWithError("no offscreen canvas");
            return;
        }
        host.host().setRenderer(renderer);
    }
    // Matches the first player in startResults, which makes seat 0 the local one; it is set before
    // the scene opens.
    GVariables::m_iSfsId = 11;
    GVariables::m_iCurrentZone = 1;
    SFSConnection::setRequestTap([](const std::string&, const platform::ParamObject::Ptr&) {});
    host.runScreen();
    Singleton<SceneManager>::getInstance()->switchScene(kSceneBinh);
    startResults(host);
    auto* table = host.findByType<BINH_GameScene>();
    state.counters["pictures"] = table ? static_cast<double>(table->cardLayer()->getChildrenCount()) : 0;
    int frames = 0;
    for (auto _ : state) {
        host.frame();
        // At 60 frames a second 240 frames make four seconds; the replay itself is kept out of the
        // timing.
        if (++frames == 240) {  // the four seconds around the back rows, again and again
            state.PauseTiming();
            startResults(host);
            frames = 0;
            state.ResumeTiming();
        }
    }
    if (renderer)
        state.counters["draws"] = static_cast<double>(renderer->lastFrameDraws());
    // The tap, the renderer and the scene number outlive this call, so they are put back for the
    // next benchmark. The host ends and runs one more frame while the renderer is still in place;
    // the services go last.
    SFSConnection::setRequestTap(nullptr);
    host.host().end();
    host.frame();
    if (draw) {
        host.host().setRenderer(nullptr);
        platform::RenderServices::uninstall();
    }
    Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
}

void BM_BinhTableResultsFrame(benchmark::State& state) { run(state, false); }
void BM_BinhTableResultsFrameDrawn(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_BinhTableResultsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BinhTableResultsFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
