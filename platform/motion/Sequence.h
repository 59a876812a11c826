#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/motion/Motion.h"

namespace platform {

// Runs its steps one after another. Time left over when a step completes goes
// to the next step in the same frame, so a chain of steps keeps exact time.
class Sequence : public Motion {
public:
    static Sequence* create(std::initializer_list<Motion*> steps);
    static Sequence* create(const std::vector<Motion*>& steps);

    double getDuration() const override;
    void start(ViewElement* target) override;
    double advance(double dt) override;
    void stop() override;

private:
    Sequence() = default;

    std::vector<Retained<Motion>> m_steps;
    size_t m_index = 0;
};

}  // namespace platform
