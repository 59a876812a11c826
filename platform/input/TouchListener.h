#pragma once

#include <functional>

#include "platform/base/CountedObject.h"
#include "platform/input/Touch.h"

namespace platform {

// A one-touch listener registered with the InputRouter. began returns true to
// claim the touch; a claimed touch then reports moved, ended or cancelled here.
// A swallowing listener that claims stops the touch from reaching anything after it.
class TouchListener : public CountedObject {
public:
    using BeganFn = std::function<bool(const Touch&)>;
    using PhaseFn = std::function<void(const Touch&)>;

    static TouchListener* create(bool swallowTouches = true);

    void setOnBegan(BeganFn fn) { m_began = std::move(fn); }
    void setOnMoved(PhaseFn fn) { m_moved = std::move(fn); }
    void setOnEnded(PhaseFn fn) { m_ended = std::move(fn); }
    void setOnCancelled(PhaseFn fn) { m_cancelled = std::move(fn); }
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool swallowsTouches() const { return m_swallow; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // --- the router's calls; each copies its function first, as the call may drop this listener
    bool began(const Touch& t) { BeganFn fn = m_began; return fn ? fn(t) : false; }
    void moved(const Touch& t) { PhaseFn fn = m_moved; if (fn) fn(t); }
    void ended(const Touch& t) { PhaseFn fn = m_ended; if (fn) fn(t); }
    void cancelled(const Touch& t) { PhaseFn fn = m_cancelled; if (fn) fn(t); }

private:
    explicit TouchListener(bool swallow) : m_swallow(swallow) {}

    BeganFn m_began;
    PhaseFn m_moved, m_ended, m_cancelled;
    bool m_swallow;
    bool m_enabled = true;
};

}  // namespace platform
