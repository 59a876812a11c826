#pragma once

#include <functional>

#include "platform/view/Widget.h"

// A button acts once its touch ends on it; the press and a cancelled touch
// only show on the button.
class TouchEnd {
public:
    static platform::Widget::TouchCallback run(std::function<void()> act);            // the action alone
    static platform::Widget::TouchCallback clickThenRun(std::function<void()> act);   // the "click" effect first
};
