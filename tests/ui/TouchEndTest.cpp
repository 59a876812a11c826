#include "ui/TouchEnd.h"

#include <gtest/gtest.h>

using platform::TouchPhase;

// Both forms act on the touch's end alone: a press, a drag or a cancelled touch does nothing.
TEST(TouchEnd, OnlyTheEndOfATouchActs)
{
    const struct {
        TouchPhase phase;
        int acts;
    } phases[] = {{TouchPhase::Began, 0}, {TouchPhase::Moved, 0}, {TouchPhase::Cancelled, 0}, {TouchPhase::Ended, 1}};
    for (const bool click : {false, true}) {
        for (const auto& p : phases) {
            SCOPED_TRACE(testing::Message() << (click ? "with the click, phase " : "alone, phase ")
                                            << static_cast<int>(p.phase));
            int acts = 0;
            const auto act = [&acts] { ++acts; };
            const platform::Widget::TouchCallback callback = click ? TouchEnd::clickThenRun(act) : TouchEnd::run(act);
            callback(nullptr, p.phase);
            EXPECT_EQ(acts, p.acts);
        }
    }
}
