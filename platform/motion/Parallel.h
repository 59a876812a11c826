#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/motion/Motion.h"

namespace platform {

// Runs its parts together; done when the longest is. Parts are stepped in the
// order given, so of two absolute parts on one value the later wins.
class Parallel : public Motion {
public:
    static Parallel* create(std::initializer_list<Motion*> parts);
    static Parallel* create(const std::vector<Motion*>& parts);

    double getDuration() const override;
    void start(ViewElement* target) override;
    double advance(double dt) override;
    void stop() override;

private:
    Parallel() = default;

    std::vector<Retained<Motion>> m_parts;
};

}  // namespace platform
