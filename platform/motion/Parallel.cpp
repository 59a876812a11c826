/*
 * Runs its parts side by side on one target, giving each the same dt, and is done when the last
 * part is. Null parts are dropped at creation; an empty group finishes on its first advance and
 * returns all of dt.
 */
#include "platform/motion/Parallel.h"

#include <algorithm>

namespace platform {

Parallel* Parallel::create(std::initializer_list<Motion*> parts) { return create(std::vector<Motion*>(parts)); }

Parallel* Parallel::create(const std::vector<Motion*>& parts)
{
    auto* p = new Parallel();
    for (Motion* part : parts)
        if (part)
            p->m_parts.emplace_back(part);
    p->autorelease();
    return p;
}

double Parallel::getDuration() const
{
    double longest = 0.0;
    for (const auto& part : m_parts)
        longest = std::max(longest, part->getDuration());
    return longest;
}

void Parallel::start(ViewElement* target)
{
    Motion::start(target);
    for (auto& part : m_parts)
        part->start(target);
}

double Parallel::advance(double dt)
{
    if (isDone() || isStopped())
        return dt;
    bool allDone = true;
    double left = dt;
    for (auto& part : m_parts) {
        if (part->isDone())
            continue;
        const double partLeft = part->advance(dt);
        // A part may have stopped the whole group from inside its own advance, so the remaining
        // parts are left alone.
        if (isStopped())
            return 0.0;
        // The slowest part decides: if two finish with 0.4 and 0.2 left, the group returns 0.2.
        if (part->isDone())
            left = std::min(left, partLeft);
        else
            allDone = false;
    }
    if (!allDone)
        return 0.0;
    finish();
    return left;
}

void Parallel::stop()
{
    for (auto& part : m_parts)
        if (!part->isDone())
            part->stop();
    Motion::stop();
}

}  // namespace platform
