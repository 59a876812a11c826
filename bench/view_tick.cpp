/*
 * Times one host frame over a fixed tree in which some elements carry endless motions. The tree is
 * built, the motions attached, one frame run and the motion count checked before the timed loop,
 * so only host.frame() is measured. The counters report the sizes beside the timing.
 */
#include <benchmark/benchmark.h>

#include "platform/host/Screen.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/RepeatMotion.h"
#include "platform/motion/RotateMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextLabel.h"

using namespace platform;

// One frame of ScreenHost::tick over a table-sized tree: 2,000 elements, 300 of
// them moving, spinning or fading for ever.
static void BM_TickTreeWithMotions(benchmark::State& state)
{
    platform::testing::TestHost host;
    Sheet* sheet = Sheet::create();
    host.runScreen(sheet);
    int made = 1;
    // made starts at 1 for the sheet itself. 99 full groups of a seat and 19 children reach 1,981;
    // the hundredth adds its seat and 18 children to stop at exactly 2,000.
    for (int group = 0; made < 2000; ++group) {
        ViewElement* seat = ViewElement::create();
        sheet->addChild(seat, group % 7);
        ++made;
        for (int i = 0; i < 19 && made < 2000; ++i, ++made) {
            ViewElement* e = i % 3 ? static_cast<ViewElement*>(Picture::create("Card/0.png"))
                                   : TextLabel::create("1.000.000", "", 20);
            e->setPosition(static_cast<float>(i * 10), static_cast<float>(group));
            seat->addChild(e, i);
        }
    }
    int motions = 0;
    for (ViewElement* seat : sheet->getChildren()) {
        for (ViewElement* e : seat->getChildren()) {
            // Leaves only the inner loop: later seats are still visited but stop at their first
            // child.
            if (motions == 300)
                break;
            switch (motions++ % 3) {
            case 0: e->runMotion(RepeatMotion::forever(RotateMotion::by(0.1, 72))); break;
            case 1:
                // The two moves cancel out, so the element does not drift however long the
                // benchmark runs.
                e->runMotion(RepeatMotion::forever(
                    Sequence::create({MoveMotion::by(0.5, {0, 60}), MoveMotion::by(0.5, {0, -60})})));
                break;
            default:
                e->runMotion(RepeatMotion::forever(Sequence::create({FadeMotion::out(0.3), FadeMotion::in(0.3)})));
            }
        }
    }
    host.frame();
    if (host.host().motions().size() != 300)
        state.SkipWithError("the tree does not hold 300 motions");
    for (auto _ : state)
        host.frame();
    state.counters["elements"] = static_cast<double>(host.all().size() - 1);
    state.counters["motions"] = static_cast<double>(host.host().motions().size());
}
BENCHMARK(BM_TickTreeWithMotions)->Unit(benchmark::kMicrosecond);
