// PayloadBuffer reads in any order over any bytes. Input: 1 byte n, n op bytes,
// then the buffer. An op's low 3 bits pick the read; readBytes takes its count
// from the op's high bits, or an extreme count, and the reads after it go on in
// the sub-buffer, as a decoder of a nested list does.
#include <cstring>
#include <limits>

#include "fuzz/FuzzCheck.h"
#include "platform/room/PayloadBuffer.h"

using platform::PayloadBuffer;

namespace {

int32_t countOf(uint8_t op)
{
    switch (op >> 3) {
    case 31: return std::numeric_limits<int32_t>::max();
    case 30: return std::numeric_limits<int32_t>::min();
    case 29: return -1;
    default: return static_cast<int32_t>(op >> 3) - 2;  // -2 .. 26
    }
}

// The bytes a successful fixed-width read consumed read back as the value, big-endian.
uint64_t bigEndian(const uint8_t* p, size_t width)
{
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i)
        v = (v << 8) | p[i];
    return v;
}

void runOps(PayloadBuffer& buf, const uint8_t* ops, size_t count)
{
    bool wasFailed = buf.failed();
    for (size_t i = 0; i < count; ++i) {
        const uint8_t op = ops[i];
        const size_t before = buf.position();
        const uint8_t* at = buf.data() + before;
        const size_t left = buf.remaining();
        size_t width = 0;
        bool zero = true;
        switch (op & 7) {
        case 0: {
            const int32_t v = buf.readInt();
            width = 4;
            zero = v == 0;
            if (left >= 4)
                FUZZ_CHECK(static_cast<uint32_t>(v) == bigEndian(at, 4));
            break;
        }
        case 1: {
            const int16_t v = buf.readShort();
            width = 2;
            zero = v == 0;
            if (left >= 2)
                FUZZ_CHECK(static_cast<uint16_t>(v) == bigEndian(at, 2));
            break;
        }
        case 2: {
            const bool v = buf.readBool();
            width = 1;
            zero = !v;
            if (left >= 1)
                FUZZ_CHECK(v == (at[0] == 1));
            break;
        }
        case 3: {
            const double v = buf.readDouble();
            width = 8;
            uint64_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            zero = bits == 0;
            if (left >= 8)
                FUZZ_CHECK(bits == bigEndian(at, 8));
            break;
        }
        case 4: {
            const std::string v = buf.readText();
            zero = v.empty();
            if (left >= 2) {
                const size_t n = bigEndian(at, 2);
                width = 2 + n;
                if (left >= width)
                    FUZZ_CHECK(v.size() == n && std::memcmp(v.data(), at + 2, n) == 0);
            } else {
                width = 2;
            }
            break;
        }
        default: {
            const int32_t n = countOf(op);
            PayloadBuffer sub = buf.readBytes(n);
            const bool fits = n >= 0 && static_cast<size_t>(n) <= left;
            FUZZ_CHECK(sub.position() == 0 && !sub.failed());
            if (fits && !wasFailed) {
                FUZZ_CHECK(sub.length() == static_cast<size_t>(n));
                FUZZ_CHECK(n == 0 || std::memcmp(sub.data(), at, static_cast<size_t>(n)) == 0);
                FUZZ_CHECK(buf.position() == before + static_cast<size_t>(n));
                runOps(sub, ops + i + 1, count - i - 1);  // the rest of the ops read the sub-buffer
                return;
            }
            FUZZ_CHECK(sub.length() == 0);
            FUZZ_CHECK(buf.failed() && buf.position() == buf.length());
            wasFailed = true;
            continue;
        }
        }
        FUZZ_CHECK(buf.position() <= buf.length());
        if (wasFailed || left < width) {
            // Past the end: a zero value, the position at the end, the flag set for good.
            if (left < width)
                FUZZ_CHECK(zero);
            FUZZ_CHECK(buf.failed());
            FUZZ_CHECK(buf.position() == buf.length() || !(left < width));
            wasFailed = true;
        } else {
            FUZZ_CHECK(!buf.failed());
            FUZZ_CHECK(buf.position() == before + width);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t count = data[0] < size - 1 ? data[0] : size - 1;
    const uint8_t* ops = data + 1;
    PayloadBuffer buf(ops + count, size - 1 - count);
    runOps(buf, ops, count);
    return 0;
}
