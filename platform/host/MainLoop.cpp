/*
 * Drives the host with measured wall time: each pass polls events, ticks with the time since the
 * last pass, and sleeps out the rest of the frame interval.
 */
#include "platform/host/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/host/ScreenHost.h"

namespace platform {

uint64_t MainLoop::run(ScreenHost& host, const Options& options)
{
    using Clock = std::chrono::steady_clock;
    // A frame after a long stall (a debugger, a suspended laptop) counts as at most this long.
    constexpr double kLongestFrame = 0.5;

    uint64_t frames = 0;
    auto last = Clock::now();
    while (!host.isEnded()) {
        if (options.pollEvents && !options.pollEvents())
            break;
        const auto now = Clock::now();
        const double dt = std::min(kLongestFrame, std::chrono::duration<double>(now - last).count());
        // Updated even while animation is stopped, so the idle time is not delivered as one large
        // dt on resuming.
        last = now;
        if (host.isAnimating()) {
            host.tick(dt);
            ++frames;
            if (options.maxFrames && frames >= options.maxFrames)
                break;
        }
        // Counted from the start of the pass, so a tick's own time shortens the sleep and an
        // overlong tick gets none.
        const auto next = now + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(host.frameInterval()));
        std::this_thread::sleep_until(next);
    }
    return frames;
}

}  // namespace platform
