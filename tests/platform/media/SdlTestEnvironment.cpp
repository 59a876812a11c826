// Every test here draws without a display and plays without a sound card: the
// drivers are chosen before anything starts SDL, so no device is ever probed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/FontLibrary.h"
#include "platform/render/FontResolver.h"

namespace {

class SdlTestEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        platform::FontLibrary::instance().clear();
        platform::FontResolver::instance().reset();
    }
};

const bool kDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::AddGlobalTestEnvironment(new SdlTestEnvironment());
    return true;
}();

}  // namespace
