// Seats that change hands faster than avatars arrive, against the local web peer:
// 100 seats each load a new account every frame for 100 frames (10,000 loads, as a
// burst of table snapshots asks for), every avatar a 4096 x 4096 PNG; then frames
// until every download has settled. The fetcher keeps at most 8 in flight, drops
// what no seat waits for any more and decodes at twice the shown size.
// Counters: the worst frame in ms, the frame rate that worst frame allows, the
// requests the peer saw, and the process's peak resident memory in MB (VmHWM).
#include <benchmark/benchmark.h>


#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "core/AvatarFetch.h"
#include "core/ImageLoader.h"
#include "core/Settings.h"
#include "platform/base/DebugLog.h"
#include "platform/testing/PlainPng.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Sheet.h"
#include "platform/web/WebClient.h"
#include "tools/peer/WebPeer.h"
#include "bench/PeakMemory.h"

namespace {

constexpr int kSeats = 100;
constexpr int kFrames = 100;
constexpr int kSide = 4096;

void SeatsChangingHandsWithHugeAvatars(benchmark::State& state)
{
    platform::DebugLog::setMinimumPriority(platform::DebugLog::Priority::Warn);
    WebPeer web{WebPeer::Data{}};
    if (web.start(0) <= 0) {
        state.SkipWithError("no web peer");
        return;
    }
    // One colour compresses to a few tens of KB, as a hostile server would send it.
    const std::string png = platform::testing::plainPng(kSide, 200, 40, 40);
    // Each avatar's reply is set as its request leaves: the peer keeps a copy only of those
    // asked for, not of all 10,000 (half a gigabyte the client never sees).
    const std::string base = web.baseUrl();
    platform::WebClient::instance().setTransportHook([&web, &png, &base](const std::string& url) {
        if (url.rfind(base, 0) == 0)
            web.setReply(url.substr(base.size()), {200, png, "image/png"});
    });
    const Settings saved = Settings::instance();
    Settings::instance().m_sAvatarBase = web.baseUrl() + "/avatar/";

    double worst = 0;
    size_t requests = 0;
    for (auto _ : state) {
        platform::testing::TestHost test;
        platform::Sheet* sheet = platform::Sheet::create();
        test.runScreen(sheet);
        std::vector<OVImageLoader*> seats;
        for (int i = 0; i < kSeats; ++i) {
            OVImageLoader* seat = OVImageLoader::create();
            seat->setMaxSize({103, 103});
            sheet->addChild(seat);
            seats.push_back(seat);
        }
        web.clearLog();
        auto timedFrame = [&](const auto& work) {
            const auto start = std::chrono::steady_clock::now();
            work();
            test.frame();
            worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        };
        for (int f = 0; f < kFrames; ++f)
            timedFrame([&] {
                for (int i = 0; i < kSeats; ++i)
                    seats[static_cast<size_t>(i)]->loadImage(std::to_string(f * kSeats + i));
            });
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((AvatarFetch::instance().inFlight() > 0 || AvatarFetch::instance().queued() > 0) &&
               std::chrono::steady_clock::now() < limit) {
            platform::WebClient::instance().waitIdle(std::chrono::milliseconds(5));
            timedFrame([] {});
        }
        requests = web.requests().size();
        platform::WebClient::instance().dropAll();
        AvatarFetch::instance().clear();
    }
    state.counters["worstFrameMs"] = worst * 1000.0;
    state.counters["worstFps"] = worst > 0 ? 1.0 / worst : 0;
    state.counters["requests"] = static_cast<double>(requests);
    state.counters["peakRssMb"] = peakRssMb();
    platform::WebClient::instance().setTransportHook(nullptr);
    Settings::instance() = saved;
    web.stop();
    platform::DebugLog::setMinimumPriority(platform::DebugLog::Priority::Debug);
}

}  // namespace

BENCHMARK(SeatsChangingHandsWithHugeAvatars)->Unit(benchmark::kMillisecond)->Iterations(1);
