#pragma once

#include <functional>

#include "platform/motion/Motion.h"

namespace platform {

// Calls a function, taking no time. What the function captured lives as long as
// this step: retain a record in the capture (Retained<T>) to keep it until the
// call. A stopped motion never calls it.
class CallbackStep : public Motion {
public:
    static CallbackStep* create(std::function<void()> callback);
    double advance(double dt) override;

private:
    explicit CallbackStep(std::function<void()> callback) : m_callback(std::move(callback)) {}

    std::function<void()> m_callback;
};

}  // namespace platform
