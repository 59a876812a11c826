/*
 * Wraps a timed motion of the same duration: start and stop are forwarded, and each update hands
 * the inner motion a reshaped progress, so only the wrapper has to keep time.
 */
#include "platform/motion/EaseMotion.h"

#include <cmath>

namespace platform {

namespace {
constexpr double kHalfPi = 1.57079632679489661923;

EaseMotion* make(EaseMotion* m)
{
    m->autorelease();
    return m;
}
}  // namespace

EaseMotion* EaseMotion::in(TimedMotion* inner, float rate) { return make(new EaseMotion(inner, Kind::In, rate)); }

EaseMotion* EaseMotion::sineIn(TimedMotion* inner) { return make(new EaseMotion(inner, Kind::SineIn, 1.0f)); }

EaseMotion* EaseMotion::sineOut(TimedMotion* inner) { return make(new EaseMotion(inner, Kind::SineOut, 1.0f)); }

EaseMotion::EaseMotion(TimedMotion* inner, Kind kind, float rate)
    : TimedMotion(inner ? inner->getDuration() : 0.0), m_inner(inner), m_kind(kind), m_rate(rate)
{
}

double EaseMotion::shape(Kind kind, double rate, double t)
{
    // At t 0.5, In with rate 2 gives 0.25, SineIn about 0.293 and SineOut about 0.707.
    switch (kind) {
    case Kind::In: return std::pow(t, rate);
    case Kind::SineIn: return 1.0 - std::cos(t * kHalfPi);
    case Kind::SineOut: return std::sin(t * kHalfPi);
    }
    return t;
}

void EaseMotion::start(ViewElement* target)
{
    TimedMotion::start(target);
    if (m_inner)
        m_inner->start(target);
}

void EaseMotion::update(double progress)
{
    // The end is passed on as exactly 1, so rounding in the curve cannot leave the inner motion
    // short.
    if (m_inner)
        m_inner->update(progress >= 1.0 ? 1.0 : shape(m_kind, m_rate, progress));
}

void EaseMotion::stop()
{
    if (m_inner)
        m_inner->stop();
    TimedMotion::stop();
}

}  // namespace platform
