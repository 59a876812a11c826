/*
 * Checks a byte buffer that appends values at its end and reads them from a separate position.
 * Numbers are stored high byte first and text as a two-byte count followed by its bytes. A read
 * that runs short returns zero or empty, moves to the end and sets a flag that later good reads do
 * not clear. A caller can thus read a whole message and ask failed() once afterwards.
 */
#include "platform/room/PayloadBuffer.h"

#include <functional>
#include <gtest/gtest.h>

#include "platform/base/DebugLog.h"

using platform::PayloadBuffer;
using Bytes = PayloadBuffer::Bytes;

namespace {

// Runs one writer on an empty buffer and hands back a copy of the result, which outlives the local
// buffer.
Bytes bytesOf(const std::function<void(PayloadBuffer&)>& write)
{
    PayloadBuffer buf;
    write(buf);
    return buf.bytes();
}

}  // namespace

TEST(PayloadBuffer, CodecTable)
{
    const std::string big(32768, 'x');
    const struct {
        const char* why;
        std::function<void(PayloadBuffer&)> write;
        Bytes bytes;
        std::function<bool(PayloadBuffer&)> readsBack;
    } cases[] = {
        {"int32 -2", [](auto& b) { b.writeInt(-2); }, {0xFF, 0xFF, 0xFF, 0xFE},
         [](auto& b) { return b.readInt() == -2; }},
        {"int32 high byte first", [](auto& b) { b.writeInt(0x01020304); }, {1, 2, 3, 4},
         [](auto& b) { return b.readInt() == 0x01020304; }},
        {"int16 -1 is not 65535", [](auto& b) { b.writeShort(-1); }, {0xFF, 0xFF},
         [](auto& b) { return b.readShort() == -1; }},
        {"bool true", [](auto& b) { b.writeBool(true); }, {0x01}, [](auto& b) { return b.readBool(); }},
        {"bool false", [](auto& b) { b.writeBool(false); }, {0x00}, [](auto& b) { return !b.readBool(); }},
        {"double 1.0", [](auto& b) { b.writeDouble(1.0); }, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0},
         [](auto& b) { return b.readDouble() == 1.0; }},
        {"double 0.0", [](auto& b) { b.writeDouble(0.0); }, {0, 0, 0, 0, 0, 0, 0, 0},
         [](auto& b) { return b.readDouble() == 0.0; }},
        {"text Bàn counts bytes", [](auto& b) { b.writeText("Bàn"); }, {0x00, 0x04, 0x42, 0xC3, 0xA0, 0x6E},
         [](auto& b) { return b.readText() == "Bàn"; }},
        {"empty text", [](auto& b) { b.writeText(""); }, {0x00, 0x00}, [](auto& b) { return b.readText().empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Bytes written = bytesOf(c.write);
        EXPECT_EQ(written, c.bytes);
        // Reading starts from a fresh buffer, as a receiver would. Ending with position equal to
        // length shows that the read took exactly what the write produced, no more and no less.
        PayloadBuffer back(written);
        EXPECT_TRUE(c.readsBack(back));
        EXPECT_FALSE(back.failed());
        EXPECT_EQ(back.position(), back.length());
    }

    SCOPED_TRACE("bytes other than 01 read as false");
    for (uint8_t byte : {0x02, 0xFF, 0x80}) {
        PayloadBuffer b(Bytes{byte});
        // Only 01 is true. Any other value is still a complete read of one byte, so it gives false
        // without setting the flag.
        EXPECT_FALSE(b.readBool());
        EXPECT_FALSE(b.failed());
    }
}

TEST(PayloadBuffer, TextLimitIs32768Bytes)
{
    PayloadBuffer buf;
    ASSERT_TRUE(buf.writeText(std::string(32768, 'a')));
    EXPECT_EQ(buf.length(), 2u + 32768u);
    // 32768 is 0x8000, so the count is stored as 80 00. Taken as a signed short it would be -32768
    // and the text would be lost.
    EXPECT_EQ(buf.bytes()[0], 0x80);
    EXPECT_EQ(buf.bytes()[1], 0x00);
    EXPECT_EQ(buf.readText().size(), 32768u);  // the count is unsigned

    platform::LogCapture log;
    const size_t before = buf.length();
    EXPECT_FALSE(buf.writeText(std::string(32769, 'a')));
    // A refused text leaves nothing behind, not even its count, so the buffer can still be used
    // after writeText returns false.
    EXPECT_EQ(buf.length(), before);
    EXPECT_TRUE(log.hasLine("String length cannot be greater then 32768 !"));
}

TEST(PayloadBuffer, WritesAppendWithoutMovingTheReadPosition)
{
    PayloadBuffer buf;
    buf.writeInt(7);
    EXPECT_EQ(buf.readInt(), 7);
    buf.writeShort(9);
    // Four bytes were read and two more appended: the position stays at 4, where the short begins.
    EXPECT_EQ(buf.position(), 4u);
    EXPECT_EQ(buf.readShort(), 9);
    EXPECT_FALSE(buf.failed());
}

TEST(PayloadBuffer, ShortReadsAreStickyZeroesAndEndTheBuffer)
{
    // Each case asks for more than is there, or for a negative count, which is treated the same
    // way. Turned into an unsigned size, -1 would be enormous.
    const struct {
        const char* why;
        Bytes bytes;
        std::function<bool(PayloadBuffer&)> readIsZero;
    } cases[] = {
        {"int from 3 bytes", {1, 2, 3}, [](auto& b) { return b.readInt() == 0; }},
        {"short from 1 byte", {1}, [](auto& b) { return b.readShort() == 0; }},
        {"bool from nothing", {}, [](auto& b) { return !b.readBool(); }},
        {"double from 7 bytes", {0x3F, 0xF0, 0, 0, 0, 0, 0}, [](auto& b) { return b.readDouble() == 0.0; }},
        {"text count cut", {0x00}, [](auto& b) { return b.readText().empty(); }},
        {"text count above what remains", {0x00, 0x05, 'a', 'b'}, [](auto& b) { return b.readText().empty(); }},
        {"text count 0xFFFF on 2 bytes", {0xFF, 0xFF}, [](auto& b) { return b.readText().empty(); }},
        {"bytes count above what remains", {1, 2}, [](auto& b) { return b.readBytes(3).length() == 0; }},
        {"negative bytes count", {1, 2}, [](auto& b) { return b.readBytes(-1).length() == 0; }},
        {"huge bytes count", {1, 2}, [](auto& b) { return b.readBytes(0x7FFFFFFF).length() == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        PayloadBuffer buf(c.bytes);
        EXPECT_TRUE(c.readIsZero(buf));
        EXPECT_TRUE(buf.failed());
        EXPECT_EQ(buf.position(), buf.length());   // a read-to-the-end loop stops
        // The jump to the end matters here. If the position had stayed at 0 after the bytes 1, 2,
        // 3, this int would be read as 0x01020300 instead of 5.
        buf.writeInt(5);                           // bytes that come later do not clear the flag
        EXPECT_EQ(buf.readInt(), 5);
        EXPECT_TRUE(buf.failed());
    }
}

TEST(PayloadBuffer, ReadBytesGivesAFreshBuffer)
{
    PayloadBuffer sub;
    sub.writeText("ab");
    sub.writeInt(3);
    PayloadBuffer buf;
    // writeBytes adds no count of its own, so the writer puts the length first and the reader
    // passes it to readBytes. Here `sub` is 8 bytes: 2 for the count, 2 for "ab" and 4 for the
    // int.
    buf.writeInt(static_cast<int32_t>(sub.length()));
    buf.writeBytes(sub);
    buf.writeBool(true);

    PayloadBuffer read = buf.readBytes(buf.readInt());
    EXPECT_EQ(read.position(), 0u);
    EXPECT_EQ(read.bytes(), sub.bytes());
    EXPECT_EQ(read.readText(), "ab");
    EXPECT_EQ(read.readInt(), 3);
    // The outer position has moved past the 8 bytes to the bool, whatever was read from the inner
    // buffer, and each buffer keeps its own flag.
    EXPECT_TRUE(buf.readBool());
    EXPECT_FALSE(buf.failed());
    EXPECT_FALSE(read.failed());

    PayloadBuffer empty(Bytes{9});
    // An empty result is not in itself a failure: asking for 0 bytes succeeds, and only failed()
    // tells it from a short read.
    EXPECT_EQ(empty.readBytes(0).length(), 0u);
    EXPECT_FALSE(empty.failed());
}

TEST(PayloadBuffer, TextBytesAreKeptAsTheyCome)
{
    const Bytes invalid = {0x00, 0x03, 0xC3, 0xFF, 0x00};
    PayloadBuffer buf(invalid);
    const std::string text = buf.readText();
    // The bytes are not valid UTF-8 and end in a zero, so the expected string needs its length
    // given. Without the 3 it would stop at the zero.
    EXPECT_EQ(text, std::string("\xC3\xFF\x00", 3));
    PayloadBuffer out;
    out.writeText(text);
    EXPECT_EQ(out.bytes(), invalid);
}
