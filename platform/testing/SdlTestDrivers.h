#pragma once

// Included by one file of each test program that draws or plays: the drivers are
// chosen before anything starts SDL, so no display or sound card is ever probed,
// and the font caches are emptied when the program's tests are done.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/FontLibrary.h"
#include "platform/render/FontResolver.h"

namespace platform::testing {

class SdlTestEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        FontLibrary::instance().clear();
        FontResolver::instance().reset();
    }
};

inline const bool kSdlTestDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::AddGlobalTestEnvironment(new SdlTestEnvironment());
    return true;
}();

}  // namespace platform::testing
