#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/room/PayloadBuffer.h"

namespace testsupport {

// The payload of texts one after the other, as a request carries them.
inline platform::PayloadBuffer::Bytes texts(std::initializer_list<std::string> values)
{
    platform::PayloadBuffer b;
    for (const std::string& v : values)
        b.writeText(v);
    return platform::PayloadBuffer::Bytes(b.data(), b.data() + b.length());
}

// An IEEE-754 double, big-endian, as the server reads it.
inline platform::PayloadBuffer::Bytes float64(double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    platform::PayloadBuffer::Bytes out;
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(bits >> shift));
    return out;
}

}  // namespace testsupport
