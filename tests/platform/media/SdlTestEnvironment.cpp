// This program draws and plays without devices.
#include "platform/testing/SdlTestDrivers.h"

namespace {
[[maybe_unused]] const bool kDrivers = platform::testing::kSdlTestDrivers;
}
