#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/room/PayloadBuffer.h"

namespace tala_test {

using Bytes = platform::PayloadBuffer::Bytes;

// One server message under construction. cut() notes a length at which the
// message is still whole (between two items of a list read to the end, before
// an optional tail), with the number of items a decoder then finds.
struct Msg {
    std::string command;
    platform::PayloadBuffer body;
    std::vector<std::pair<size_t, size_t>> cuts;  // (length, items)

    explicit Msg(std::string c) : command(std::move(c)) {}

    Msg& b(bool v) { body.writeBool(v); return *this; }
    Msg& s(int16_t v) { body.writeShort(v); return *this; }
    Msg& i(int32_t v) { body.writeInt(v); return *this; }
    Msg& d(double v) { body.writeDouble(v); return *this; }
    Msg& t(const std::string& v) { body.writeText(v); return *this; }
    Msg& shorts(const std::vector<int16_t>& v) { for (int16_t x : v) s(x); return *this; }
    Msg& countedInts(const std::vector<int32_t>& v)
    {
        s(static_cast<int16_t>(v.size()));
        for (int32_t x : v) i(x);
        return *this;
    }
    Msg& cut(size_t items = 0) { cuts.emplace_back(body.length(), items); return *this; }
    Msg& cutAt(size_t length, size_t items = 0) { cuts.emplace_back(length, items); return *this; }
    // Bytes the decoder must ignore: the message is whole at every length among them.
    Msg& junk(const Bytes& bytes, size_t items = 0)
    {
        for (uint8_t x : bytes) {
            body.writeBytes(&x, 1);
            cut(items);
        }
        return *this;
    }
    const Bytes& bytes() const { return body.bytes(); }
};

}  // namespace tala_test
