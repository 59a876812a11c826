#include "platform/base/RandomSource.h"

#include <chrono>
#include <random>

namespace platform {

namespace {
constexpr uint64_t kMask48 = (uint64_t(1) << 48) - 1;
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;

std::shared_ptr<RandomSource>& installed()
{
    static std::shared_ptr<RandomSource> source = std::make_shared<RandomSource>();
    return source;
}
}  // namespace

RandomSource::RandomSource()
{
    std::random_device device;
    seed((uint64_t(device()) << 32) ^ device() ^
         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

RandomSource::RandomSource(uint64_t s) { seed(s); }

void RandomSource::seed(uint64_t s)
{
    // As the classic seeding does: the seed's low 32 bits above a fixed 0x330E.
    m_state = ((s & 0xFFFFFFFFULL) << 16 | 0x330E) & kMask48;
}

int32_t RandomSource::draw48()
{
    m_state = (m_state * kMultiplier + kIncrement) & kMask48;
    return static_cast<int32_t>(m_state >> 17);
}

uint32_t RandomSource::below(uint32_t k)
{
    if (k == 0)
        return 0;
    // Rejection keeps it uniform: draws past the last whole multiple of k are redrawn.
    const uint32_t range = uint32_t(1) << 31;
    const uint32_t limit = range - range % k;
    uint32_t r;
    do
        r = static_cast<uint32_t>(draw48());
    while (r >= limit);
    return r % k;
}

RandomSource& RandomSource::instance() { return *installed(); }

void RandomSource::install(std::shared_ptr<RandomSource> source)
{
    installed() = source ? std::move(source) : std::make_shared<RandomSource>();
}

}  // namespace platform
