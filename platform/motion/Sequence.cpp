/*
 * Plays a list of motions in order, with m_index marking the current one. advance() spends the
 * frame's time on that step and carries the remainder on until a step is unfinished or the list
 * ends.
 */
#include "platform/motion/Sequence.h"

namespace platform {

Sequence* Sequence::create(std::initializer_list<Motion*> steps) { return create(std::vector<Motion*>(steps)); }

Sequence* Sequence::create(const std::vector<Motion*>& steps)
{
    auto* s = new Sequence();
    // Null steps are dropped here, so the other methods call each step unchecked.
    for (Motion* step : steps)
        if (step)
            s->m_steps.emplace_back(step);
    s->autorelease();
    return s;
}

double Sequence::getDuration() const
{
    double total = 0.0;
    for (const auto& step : m_steps)
        total += step->getDuration();
    return total;
}

void Sequence::start(ViewElement* target)
{
    Motion::start(target);
    m_index = 0;
    if (!m_steps.empty())
        m_steps[0]->start(target);
}

double Sequence::advance(double dt)
{
    if (isDone() || isStopped())
        return dt;
    while (m_index < m_steps.size()) {
        Motion* step = m_steps[m_index].get();
        const double left = step->advance(dt);
        if (isStopped())
            return 0.0;  // a call-back step stopped us: nothing after it may run
        if (!step->isDone())
            return 0.0;
        dt = left;
        // Starting a step only now lets it read the state its predecessor left, such as the angle
        // a rotation begins from.
        if (++m_index < m_steps.size())
            m_steps[m_index]->start(getTarget());
    }
    finish();
    return dt;
}

void Sequence::stop()
{
    if (m_index < m_steps.size())
        m_steps[m_index]->stop();
    Motion::stop();
}

}  // namespace platform
