// Seats that change hands faster than avatars arrive, against the local web peer:
// 100 seats each load a new account every frame for 100 frames (10,000 loads, as a
// burst of table snapshots asks for), every avatar a 4096 x 4096 PNG; then frames
// until every download has settled. The fetcher keeps at most 8 in flight, drops
// what no seat waits for any more and decodes at twice the shown size.
// Counters: the worst frame in ms, the frame rate that worst frame allows, the
// requests the peer saw, and the process's peak resident memory in MB (VmHWM).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "core/AvatarFetch.h"
#include "core/ImageLoader.h"
#include "core/Settings.h"
#include "platform/base/DebugLog.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Sheet.h"
#include "platform/web/WebClient.h"
#include "tools/peer/WebPeer.h"

namespace {

constexpr int kSeats = 100;
constexpr int kFrames = 100;
constexpr int kSide = 4096;

double peakRssMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// One colour compresses to a few tens of KB, as a hostile server would send it.
std::string hugePng()
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
    const std::string path = "/tmp/orvanta-bench-avatar.png";
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void SeatsChangingHandsWithHugeAvatars(benchmark::State& state)
{
    platform::DebugLog::setMinimumPriority(platform::DebugLog::Priority::Warn);
    WebPeer web{WebPeer::Data{}};
    if (web.start(0) <= 0) {
        state.SkipWithError("no web peer");
        return;
    }
    const std::string png = hugePng();
    for (int key = 0; key < kSeats * kFrames; ++key)
        web.setReply("/avatar/" + std::to_string(key) + ".ava", {200, png, "image/png"});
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
    Settings::instance() = saved;
    web.stop();
    platform::DebugLog::setMinimumPriority(platform::DebugLog::Priority::Debug);
}

}  // namespace

BENCHMARK(SeatsChangingHandsWithHugeAvatars)->Unit(benchmark::kMillisecond)->Iterations(1);
