/*
 * Appends and reads the fields of a game-server payload as big-endian bytes in one vector. Numbers
 * are written through writeUnsigned; reads go through take, the one place that checks bounds and
 * moves the position. After a short read the position is at the end, so later reads that need a
 * byte fail too, and a caller can check once after the whole record.
 */
#include "platform/room/PayloadBuffer.h"

#include <bit>

#include "platform/base/DebugLog.h"

namespace platform {

// --- writing

void PayloadBuffer::writeUnsigned(uint64_t value, size_t width)
{
    // High byte first, counting down without letting the unsigned index wrap: the short -2 arrives
    // as 65534 and is appended as FF FE.
    for (size_t i = width; i-- > 0;)
        m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PayloadBuffer::writeInt(int32_t value) { writeUnsigned(static_cast<uint32_t>(value), 4); }

void PayloadBuffer::writeShort(int16_t value) { writeUnsigned(static_cast<uint16_t>(value), 2); }

void PayloadBuffer::writeBool(bool value) { m_bytes.push_back(value ? 1 : 0); }

void PayloadBuffer::writeDouble(double value) { writeUnsigned(std::bit_cast<uint64_t>(value), 8); }

bool PayloadBuffer::writeText(std::string_view text)
{
    if (text.size() > kMaxTextBytes) {
        DebugLog::error("String length cannot be greater then 32768 !");
        return false;
    }
    writeUnsigned(text.size(), 2);
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return true;
}

void PayloadBuffer::writeBytes(const uint8_t* data, size_t size)
{
    // An empty source may have a null pointer, so nothing is done with it.
    if (size > 0)
        m_bytes.insert(m_bytes.end(), data, data + size);
}

// --- reading

const uint8_t* PayloadBuffer::take(size_t count)
{
    // Compared with what remains rather than added to the position, so a huge count cannot
    // overflow.
    if (count > remaining()) {
        m_failed = true;
        m_position = m_bytes.size();
        return nullptr;
    }
    const uint8_t* at = m_bytes.data() + m_position;
    m_position += count;
    return at;
}

uint64_t PayloadBuffer::readUnsigned(size_t width)
{
    const uint8_t* at = take(width);
    if (!at)
        return 0;
    uint64_t value = 0;
    // The bytes 01 2C give 1 and then 1 * 256 + 44 = 300.
    for (size_t i = 0; i < width; ++i)
        value = (value << 8) | at[i];
    return value;
}

int32_t PayloadBuffer::readInt() { return static_cast<int32_t>(static_cast<uint32_t>(readUnsigned(4))); }

int16_t PayloadBuffer::readShort() { return static_cast<int16_t>(static_cast<uint16_t>(readUnsigned(2))); }

bool PayloadBuffer::readBool()
{
    const uint8_t* at = take(1);
    return at && *at == 1;
}

double PayloadBuffer::readDouble() { return std::bit_cast<double>(readUnsigned(8)); }

std::string PayloadBuffer::readText() { return std::string(readTextView()); }

std::string_view PayloadBuffer::readTextView()
{
    const size_t count = static_cast<size_t>(readUnsigned(2));
    if (m_failed)
        return {};
    const uint8_t* at = take(count);  // checked against what remains before anything is read
    if (!at)
        return {};
    return std::string_view(reinterpret_cast<const char*>(at), count);
}

PayloadBuffer PayloadBuffer::readBytes(int32_t count)
{
    if (count < 0) {
        take(remaining() + 1);  // fail the same way as a short read
        return {};
    }
    const uint8_t* at = take(static_cast<size_t>(count));
    if (!at)
        return {};
    return PayloadBuffer(at, static_cast<size_t>(count));
}

}  // namespace platform
