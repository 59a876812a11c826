/*
 * Wraps an action in a touch callback that runs it only in the Ended phase.
 */
#include "ui/TouchEnd.h"

#include <utility>

#include "core/SoundManager.h"

using platform::TouchPhase;
using platform::Widget;

Widget::TouchCallback TouchEnd::run(std::function<void()> act)
{
    // Moving the action into the closure lets the callback own it.
    return [act = std::move(act)](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            act();
    };
}

Widget::TouchCallback TouchEnd::clickThenRun(std::function<void()> act)
{
    return [act = std::move(act)](Widget*, TouchPhase phase) {
        if (phase != TouchPhase::Ended)
            return;
        SoundManager::playSound("click");
        act();
    };
}
