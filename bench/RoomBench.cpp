// Decoding shared records, and the round trip of extension requests over loopback.
#include <benchmark/benchmark.h>

#include "net/ListWaitingData.h"
#include "net/SFSUserInfoData.h"
#include "platform/base/ReleasePool.h"
#include "tools/peer/RoomLink.h"

using platform::PayloadBuffer;

// Both byte images are built once, outside the timing; the loop then decodes them in turn, 50,000
// of each per iteration, with the pool's drains inside the measured time.
static void DecodeSharedRecords(benchmark::State& state)
{
    PayloadBuffer b;
    b.writeText("Nguyễn Văn Lan");
    b.writeDouble(1500.5);
    for (int i = 0; i < 7; ++i)
        b.writeInt(i);
    const PayloadBuffer::Bytes info = b.bytes();
    PayloadBuffer w;
    for (int i = 0; i < 4; ++i) {
        w.writeText("bé");
        w.writeDouble(20);
        w.writeInt(7);
        w.writeInt(8);
        w.writeInt(0);
        w.writeBool(i % 2);
        // Records 0 and 2, whose flag is false, carry two more ints than records 1 and 3, so the
        // list mixes two record lengths.
        if (i % 2 == 0) {
            w.writeInt(1);
            w.writeInt(2);
        }
    }
    const PayloadBuffer::Bytes waiting = w.bytes();
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) {
            PayloadBuffer buf(i % 2 ? info : waiting);
            benchmark::DoNotOptimize(i % 2 ? static_cast<void*>(SFSUserInfoData::decodeInfoPlayer(buf))
                                           : static_cast<void*>(ListWaitingData::decode(buf)));
            // Drains at i = 999, 1999 and so on, so results of at most 1000 decodes pile up in the
            // pool.
            if (i % 1000 == 999)
                platform::ReleasePool::instance().drain();  // as the frame's end would
        }
        platform::ReleasePool::instance().drain();
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(DecodeSharedRecords)->Unit(benchmark::kMillisecond);

// Sends 10,000 requests in a burst before waiting for answers, so the figure is throughput with
// many requests under way, not the delay of a single one. The peer's script answers each "echo"
// with one "echo_rs".
static void LoopbackRoundTrips(benchmark::State& state)
{
    peer::RoomLink link;
    if (!link.startPeer(R"({"rules": [{"on": "echo", "do": [{"send": "echo_rs", "data": [{"int": 1}, {"text": "ok"}]}]}]})") ||
        !link.connect() || !link.signIn()) {
        state.SkipWithError("no peer");
        return;
    }
    auto params = platform::ParamObject::create();
    auto d = PayloadBuffer::create();
    d->writeInt(42);
    params->putBuffer("d", d);
    for (auto _ : state) {
        // Without this the previous iteration's 10,000 events would satisfy the wait at once.
        link.events().clear();
        for (int i = 0; i < 10000; ++i)
            link.client().send(platform::CommandRequest("echo", params));
        if (!link.pumpUntil([&] { return link.events().size() >= 10000; }, std::chrono::seconds(60)))
            state.SkipWithError("answers missing");
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(LoopbackRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(5);
