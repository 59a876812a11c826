#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/room/PayloadBuffer.h"

namespace xito_test {

using Bytes = platform::PayloadBuffer::Bytes;

// One server message under construction. cut() notes a length at which the
// message is still whole (between two entries of a list read to the end, or
// before an optional tail), with the number of entries a decoder then finds.
struct Msg {
    std::string command;
    platform::PayloadBuffer body;
    std::vector<std::pair<size_t, size_t>> cuts;  // (length, entries)

    explicit Msg(std::string c) : command(std::move(c)) {}

    Msg& b(bool v) { body.writeBool(v); return *this; }
    Msg& s(int16_t v) { body.writeShort(v); return *this; }
    Msg& i(int32_t v) { body.writeInt(v); return *this; }
    Msg& d(double v) { body.writeDouble(v); return *this; }
    Msg& t(const std::string& v) { body.writeText(v); return *this; }
    Msg& cut(size_t entries = 0) { cuts.emplace_back(body.length(), entries); return *this; }
    const Bytes& bytes() const { return body.bytes(); }
};

}  // namespace xito_test
