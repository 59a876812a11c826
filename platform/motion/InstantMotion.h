#pragma once

#include "platform/motion/Motion.h"

namespace platform {

// Steps that take no time: show, hide, and remove the element from its parent
// with clean-up (which stops the element's other motions too).
class InstantMotion : public Motion {
public:
    enum class Kind { Show, Hide, RemoveSelf };

    static InstantMotion* show() { return create(Kind::Show); }
    static InstantMotion* hide() { return create(Kind::Hide); }
    static InstantMotion* removeSelf() { return create(Kind::RemoveSelf); }
    static InstantMotion* create(Kind kind);

    double advance(double dt) override;

private:
    explicit InstantMotion(Kind kind) : m_kind(kind) {}

    Kind m_kind;
};

}  // namespace platform
