#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/room/PayloadBuffer.h"

// Reads one server message and fails on more than the buffer's own sticky
// failure: a game's reader adds its own range checks (cards, seats) through
// fail(), and every list count is checked against the bytes left before
// anything is made for it.
struct WireReader {
    platform::PayloadBuffer& buffer;
    bool bad = false;

    bool ok() const { return !bad && !buffer.failed(); }
    bool more() const { return ok() && buffer.remaining() > 0; }  // for lists that run to the end

    bool flag() { return buffer.readBool(); }
    int16_t i16() { return buffer.readShort(); }
    int32_t i32() { return buffer.readInt(); }
    double f64() { return buffer.readDouble(); }
    std::string text() { return buffer.readText(); }

    void fail() { bad = true; }
    // A count from the wire: 0 or less is an empty list, more items than bytes left a short message.
    size_t bounded(int32_t n, size_t itemBytes)
    {
        if (!ok() || n <= 0)
            return 0;
        if (static_cast<size_t>(n) * itemBytes > buffer.remaining()) {
            bad = true;
            return 0;
        }
        return static_cast<size_t>(n);
    }
};
