#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace demo {

// The app's headless demonstration: a fresh host at the frame size, the renderer
// drawing offscreen, the application started and the road driven to its end.
// Prints each step's progress and each picture's path on standard output and
// a failed step's name and cause on standard error.
class DemoRun {
public:
    struct Options {
        std::string accountFile;        // the peer's demo account (DemoAccount)
        std::string shotFolder;         // made when missing
        std::string game = "tlmn";      // the road (DemoRoad::games())
        uint64_t maxFrames = 0;         // 0: to the road's end
        int width = 960;
        int height = 640;
        std::function<bool()> stopAsked;
    };

    // The exit status: 0 at the road's end, at the frame limit or on a stop; 1 for a
    // step that did not finish; 2 for an unknown game, an unreadable account file or shot folder.
    static int run(const Options& options);
};

}  // namespace demo
