#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "platform/room/PayloadBuffer.h"

namespace shedtest {

using Bytes = platform::PayloadBuffer::Bytes;

// A message under construction that also remembers where it could stop and still be
// whole (between the elements of a list read to the end), so a truncation sweep knows
// which cuts must decode and which must drop.
class Wire {
public:
    Wire& i32(int32_t v) { m_buf.writeInt(v); return *this; }
    Wire& i16(int16_t v) { m_buf.writeShort(v); return *this; }
    Wire& flag(bool v) { m_buf.writeBool(v); return *this; }
    Wire& dbl(double v) { m_buf.writeDouble(v); return *this; }
    Wire& text(std::string_view v) { m_buf.writeText(v); return *this; }
    Wire& byte(uint8_t v) { m_buf.writeBytes(&v, 1); return *this; }
    Wire& ids(const std::vector<int32_t>& v)
    {
        for (int32_t id : v) i16(static_cast<int16_t>(id));
        return *this;
    }
    Wire& whole() { m_ends.push_back(m_buf.length()); return *this; }  // a message may end here

    Bytes bytes() const { return m_buf.bytes(); }
    size_t size() const { return m_buf.length(); }
    bool endsAt(size_t n) const
    {
        return n == m_buf.length() || std::find(m_ends.begin(), m_ends.end(), n) != m_ends.end();
    }

private:
    platform::PayloadBuffer m_buf;
    std::vector<size_t> m_ends;
};

template <class Rules>
constexpr bool isSam = std::is_same_v<Rules, SamRules>;

struct TwinNames {
    template <class Rules>
    static std::string GetName(int) { return isSam<Rules> ? "Sam" : "Tlmn"; }
};

}  // namespace shedtest
