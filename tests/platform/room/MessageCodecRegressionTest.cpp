// Faults the fuzz targets found in the frame codec.
#include "platform/room/MessageCodec.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using platform::MessageCodec;
using platform::ParamObject;

// The MessagePack packer writes a double with an integral value as an integer,
// so 1500.0 came back an Int (getDouble 0) and 2^63 was dropped as out of range.
TEST(MessageCodecRegression, DoublesStayDoublesWhateverTheirValue)
{
    const double values[] = {0.0, -0.0, 1.0, 1500.0, -3.0, 9223372036854775808.0, 18446744073709551616.0,
                             -9223372036854775808.0, 1e300, 0.5, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (double v : values) {
        SCOPED_TRACE(v);
        ParamObject message;
        message.putDouble("money", v);
        std::vector<uint8_t> body;
        ASSERT_TRUE(MessageCodec::encodeBody(message, body));
        auto back = MessageCodec::decodeBody(body.data(), body.size());
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->typeOf("money"), ParamObject::Type::Double);
        EXPECT_EQ(std::bit_cast<uint64_t>(back->getDouble("money")), std::bit_cast<uint64_t>(v));  // -0.0 and NaN too
        std::vector<uint8_t> again;
        ASSERT_TRUE(MessageCodec::encodeBody(*back, again));
        EXPECT_EQ(again, body);
    }
}
