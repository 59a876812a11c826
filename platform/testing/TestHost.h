#pragma once

#include "platform/host/ScreenHost.h"
#include "platform/view/Geometry.h"

namespace platform::testing {

// A headless host on virtual time. Construction starts from a fresh host with
// a view of the given frame size at the 960 x 640 fixed-height design size;
// destruction drops every screen, timer, observer and pooled object.
class TestHost {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestHost(Extent2 frameSize = {960, 640});
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    void frame(double dt = kFrame) { m_host.tick(dt); }   // one frame
    void advance(double seconds);                          // whole frames of 1/60 s
    ScreenHost& host() { return m_host; }

private:
    ScreenHost& m_host;
};

}  // namespace platform::testing
