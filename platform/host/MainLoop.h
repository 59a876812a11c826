#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class ScreenHost;

// The real frame loop: runs ScreenHost::tick at the host's frame interval on
// the calling thread until the host ends, the event pump asks to quit, or the
// frame limit is reached. Tests drive tick themselves instead.
class MainLoop {
public:
    struct Options {
        uint64_t maxFrames = 0;                 // 0: no limit
        std::function<bool()> pollEvents;       // window events; false asks to quit
    };

    static uint64_t run(ScreenHost& host, const Options& options);  // returns the frames run
};

}  // namespace platform
