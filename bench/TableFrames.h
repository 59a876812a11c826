#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/TestHost.h"

namespace benchtable {

// One table's frames under the clock: the table opened on a test host (drawn offscreen when
// asked), brought to the middle of a hand, then one frame per iteration with `everyHalfSecond`
// run untimed every thirty frames, as the server's next move would come. Drawn frames
// end with the frame whole: an OpenGL backend waits for its GPU, or Mesa's threads.
struct TableFrames {
    int scene = 0;
    std::function<void()> prepare;                                            // the session, before the table opens
    std::function<void(platform::testing::TestHost&)> midHand;
    std::function<void(platform::testing::TestHost&, benchmark::State&)> count;  // counters, once mid-hand
    std::function<void()> everyHalfSecond;
};

inline void run(benchmark::State& state, bool draw, const TableFrames& table,
                platform::RenderBackend backend = platform::RenderBackend::Software)
{
    platform::LogCapture quiet;  // placeholders for missing pictures would log every rebuild
    platform::testing::TestHost host;
    std::shared_ptr<platform::TreeRenderer> renderer;
    if (draw) {
        platform::RenderServices::install();
        renderer = platform::TreeRenderer::offscreen(*host.host().view(), backend);
        if (!renderer) {
            platform::RenderServices::uninstall();
            state.SkipWithError((std::string("no ") + platform::backendName(backend) + " context here").c_str());
            return;
        }
        host.host().setRenderer(renderer);
    }
    table.prepare();
    SFSConnection::setRequestTap([](const std::string&, const platform::ParamObject::Ptr&) {});
    host.runScreen();
    Singleton<SceneManager>::getInstance()->switchScene(table.scene);
    host.frame();
    table.midHand(host);
    state.counters["elements"] = static_cast<double>(host.all().size());
    if (table.count)
        table.count(host, state);
    int frames = 0;
    for (auto _ : state) {
        host.frame();
        if (++frames == 30) {
            state.PauseTiming();
            table.everyHalfSecond();
            frames = 0;
            state.ResumeTiming();
        }
    }
    if (renderer) {
        state.counters["draws"] = static_cast<double>(renderer->lastFrameDraws());
        if (const char* dir = std::getenv("ORVANTA_SHOT_DIR"))   // the last frame, to look at
            renderer->canvas().readFrame().savePng(std::string(dir) + "/table-" + std::to_string(table.scene) + "-" +
                                                   platform::backendName(backend) + ".png");
    }
    SFSConnection::setRequestTap(nullptr);
    host.host().end();
    host.frame();
    if (draw) {
        host.host().setRenderer(nullptr);
        platform::RenderServices::uninstall();
    }
    Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
}

}  // namespace benchtable
