#include <benchmark/benchmark.h>

#include <string>

#include "platform/host/Screen.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/TestHost.h"
#include "platform/view/ColorSheet.h"
#include "platform/view/NineSlice.h"
#include "platform/view/Picture.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextLabel.h"

using namespace platform;

// One frame of a 960 x 640 table drawn offscreen: 300 elements, of them 40
// labels, 52 card pictures (the drawn faces of the whole deck), and the rest
// panels, seats and placeholder pictures. The texture uploads and text
// rasterising happen in the warm-up frame, as they do once on a real screen.
static void frameOf300(benchmark::State& state, RenderBackend backend)
{
    platform::testing::TestHost host;
    RenderServices::install();
    auto renderer = TreeRenderer::offscreen(*host.host().view(), backend);
    if (!renderer) {
        RenderServices::uninstall();
        state.SkipWithError((std::string("no ") + backendName(backend) + " context here").c_str());
        return;
    }
    host.host().setRenderer(renderer);
    Sheet* sheet = Sheet::create();
    host.runScreen(sheet);

    int made = 0;
    sheet->addChild(ColorSheet::createGradient({10, 60, 30, 255}, {5, 30, 15, 255}, 960, 640));
    ++made;
    static const char* kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    static const char* kSuits[] = {"B", "T", "R", "C"};
    for (int i = 0; i < 52; ++i, ++made) {
        Picture* card = Picture::create(std::string("Card/") + kRanks[i % 13] + kSuits[i / 13] + ".png");
        card->setPosition(60.0f + static_cast<float>(i % 13) * 64.0f, 120.0f + static_cast<float>(i / 13) * 90.0f);
        card->setRotation(static_cast<float>(i % 5) * 3.0f - 6.0f);
        sheet->addChild(card, 2);
    }
    for (int i = 0; i < 40; ++i, ++made) {
        TextLabel* label = TextLabel::create(i % 2 ? "Người chơi " + std::to_string(i) : std::to_string(i * 12500) + " đ",
                                             "Arial", 18);
        label->setPosition(20.0f + static_cast<float>(i % 8) * 115.0f, 20.0f + static_cast<float>(i / 8) * 20.0f);
        sheet->addChild(label, 3);
    }
    while (made < 300) {
        ViewElement* e = nullptr;
        switch (made % 3) {
        case 0: e = NineSlice::create("bg_seat.png"); static_cast<NineSlice*>(e)->setPreferredSize({120, 48}); break;
        case 1: e = Picture::create("avatar_" + std::to_string(made % 9) + ".png"); break;
        default: e = ColorSheet::create({0, 0, 0, 120}, 80, 30); break;
        }
        e->setPosition(static_cast<float>(made * 37 % 900), static_cast<float>(made * 53 % 600));
        sheet->addChild(e, 1);
        ++made;
    }
    host.frame();  // uploads and rasterises once
    for (auto _ : state)
        host.frame();
    state.counters["elements"] = static_cast<double>(host.all().size() - 2);   // not the screen and its sheet
    state.counters["draws"] = static_cast<double>(renderer->lastFrameDraws());
    host.host().setRenderer(nullptr);
    RenderServices::uninstall();
}

static void BM_RenderTableFrame(benchmark::State& state) { frameOf300(state, RenderBackend::Software); }
BENCHMARK(BM_RenderTableFrame)->Unit(benchmark::kMillisecond);

// The same frame on each headless renderer, side by side.
static void BM_RenderTableFrameOn(benchmark::State& state)
{
    const auto backend = static_cast<RenderBackend>(state.range(0));
    state.SetLabel(backendName(backend));
    frameOf300(state, backend);
}
BENCHMARK(BM_RenderTableFrameOn)
    ->ArgName("backend")
    ->Arg(static_cast<int>(RenderBackend::Software))
    ->Arg(static_cast<int>(RenderBackend::OpenGL))
    ->Arg(static_cast<int>(RenderBackend::OpenGLES2))
    ->Unit(benchmark::kMillisecond);
