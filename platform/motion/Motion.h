#pragma once

#include "platform/base/CountedObject.h"

namespace platform {

class ViewElement;

// A timed change run on one element (ViewElement::runMotion). The host's
// MotionRunner steps it once per frame; composite motions step their parts.
// A motion object runs on one element at a time; build a new one per element.
class Motion : public CountedObject {
public:
    static constexpr int kNoTag = -1;

    // --- identity
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    virtual double getDuration() const { return 0.0; }   // seconds; forever-motions report 0
    ViewElement* getTarget() const { return m_target; }
    bool isDone() const { return m_done; }
    bool isStopped() const { return m_stopped; }

    // --- driving (the runner and composite motions)
    virtual void start(ViewElement* target);  // takes the start values; overrides call the base
    virtual double advance(double dt) = 0;    // moves on by dt; returns the time left over once done
    virtual void stop();                      // no further effect; overrides call the base

protected:
    Motion() = default;
    void finish() { m_done = true; }

    // Timed steps complete in the frame whose total reaches their duration, even when
    // the sum of frame times lands a rounding error short of it.
    static constexpr double kTimeEpsilon = 1e-7;

private:
    ViewElement* m_target = nullptr;  // not retained: the element stops its motions before it goes
    int m_tag = kNoTag;
    bool m_done = false;
    bool m_stopped = false;
};

}  // namespace platform
