/*
 * Applies one change to the target on its first advance and hands back all of dt, since the step
 * uses no time.
 */
#include "platform/motion/InstantMotion.h"

#include "platform/view/ViewElement.h"

namespace platform {

InstantMotion* InstantMotion::create(Kind kind)
{
    auto* m = new InstantMotion(kind);
    m->autorelease();
    return m;
}

double InstantMotion::advance(double dt)
{
    if (isDone() || isStopped())
        return dt;
    // Marked done before acting, because removal with clean-up can stop this very motion.
    finish();
    ViewElement* target = getTarget();
    if (!target)
        return dt;
    switch (m_kind) {
    case Kind::Show: target->setVisible(true); break;
    case Kind::Hide: target->setVisible(false); break;
    case Kind::RemoveSelf: target->removeFromParent(true); break;  // lives on in the pool to the frame's end
    }
    return dt;
}

}  // namespace platform
