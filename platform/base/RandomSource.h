#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// The pseudo-random source of the tables (board jitter, decoys). Tests install
// their own subclass, or seed the default one, to make draws repeatable.
class RandomSource {
public:
    RandomSource();
    explicit RandomSource(uint64_t seed);
    virtual ~RandomSource() = default;

    virtual uint32_t below(uint32_t k);   // uniform in [0, k); 0 when k is 0
    virtual int32_t draw48();             // the classic 48-bit generator: uniform in [0, 2^31)
    void seed(uint64_t seed);

    static RandomSource& instance();
    static void install(std::shared_ptr<RandomSource> source);  // none restores a fresh default

private:
    uint64_t m_state = 0;                 // 48 bits
};

}  // namespace platform
