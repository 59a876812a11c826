#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The byte buffer every game-server request and response carries under "d".
// No tags: both sides read and write a command's fields in one fixed order.
// Big-endian; a text is an unsigned 16-bit byte count and the raw bytes.
//
// Writes append and leave the read position alone. A read past the end
// returns a zero value, moves the position to the end (so a read-to-the-end
// loop stops) and sets failed(), which stays set: a decoder reads its whole
// record, checks failed() once, and only then writes state or posts.
class PayloadBuffer {
public:
    using Bytes = std::vector<uint8_t>;
    using Ptr = std::shared_ptr<PayloadBuffer>;
    static constexpr size_t kMaxTextBytes = 32768;  // the count is 16 bits, the server takes no more

    static Ptr create() { return std::make_shared<PayloadBuffer>(); }
    static Ptr create(Bytes bytes) { return std::make_shared<PayloadBuffer>(std::move(bytes)); }

    PayloadBuffer() = default;
    explicit PayloadBuffer(Bytes bytes) : m_bytes(std::move(bytes)) {}
    PayloadBuffer(const uint8_t* data, size_t size) : m_bytes(data, data + size) {}

    // --- writing
    void writeInt(int32_t value);
    void writeShort(int16_t value);
    void writeBool(bool value);               // 01 or 00
    void writeDouble(double value);
    bool writeText(std::string_view text);    // false (logged, nothing appended) past kMaxTextBytes
    void writeBytes(const uint8_t* data, size_t size);  // raw, no count; a sub-buffer writes its Int count first
    void writeBytes(const PayloadBuffer& other) { writeBytes(other.data(), other.length()); }

    // --- reading
    int32_t readInt();
    int16_t readShort();
    bool readBool();                          // true only for the byte 01
    double readDouble();
    std::string readText();                   // bytes as they came, not validated
    std::string_view readTextView();          // the same, in place: valid while the buffer lives unchanged
    PayloadBuffer readBytes(int32_t count);   // a new buffer at position 0; a negative or too large count fails

    // --- state
    size_t position() const { return m_position; }
    size_t length() const { return m_bytes.size(); }
    size_t remaining() const { return m_bytes.size() - m_position; }
    bool failed() const { return m_failed; }
    const uint8_t* data() const { return m_bytes.data(); }
    const Bytes& bytes() const { return m_bytes; }

private:
    const uint8_t* take(size_t count);        // null (and failed) when fewer bytes remain
    uint64_t readUnsigned(size_t width);
    void writeUnsigned(uint64_t value, size_t width);

    Bytes m_bytes;
    size_t m_position = 0;
    bool m_failed = false;
};

}  // namespace platform
