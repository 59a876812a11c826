#include "platform/motion/CallbackStep.h"

namespace platform {

CallbackStep* CallbackStep::create(std::function<void()> callback)
{
    auto* m = new CallbackStep(std::move(callback));
    m->autorelease();
    return m;
}

double CallbackStep::advance(double dt)
{
    if (isDone() || isStopped())
        return dt;
    finish();
    // A copy: the call may stop and drop this very motion.
    if (std::function<void()> callback = m_callback)
        callback();
    return dt;
}

}  // namespace platform
