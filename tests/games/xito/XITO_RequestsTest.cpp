/*
 * Pins the wire format of the table's requests: each builder call is compared with its command and
 * the exact bytes under the data key, numbers big-endian. A second test catches what the session
 * is given and checks that sending passes on the built object without copying or filling it.
 */
#include "games/xito/XITO_Requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/SFSConnection.h"
#include "platform/testing/TestHost.h"

using platform::ParamObject;
using platform::PayloadBuffer;
using R = XITO_Requests;

namespace {

using Bytes = PayloadBuffer::Bytes;

// Spaces are dropped first, so the table can set fields apart; then two digits make one byte. A
// text without digits gives no bytes, and an odd last digit is left out.
Bytes hex(const std::string& text)
{
    Bytes out;
    std::string digits;
    for (char c : text)
        if (c != ' ')
            digits += c;
    for (size_t k = 0; k + 1 < digits.size(); k += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(k, 2), nullptr, 16)));
    return out;
}

// Null keeps "no data key" apart from "a buffer with no bytes"; the loop branches on the pointer,
// not on the text.
const char* const kNoData = nullptr;

}  // namespace

TEST(XitoRequests, EveryRequestHasItsCommandAndExactBytes)
{
    // The values are chosen to show width and sign: 70007 is 0x00011177, -2 is FFFFFFFE in two's
    // complement, and 20000.5 proves that a fraction survives.
    const struct {
        const char* command;
        R::Request request;
        const char* data;  // hex of the buffer under "d"; kNoData: the object holds nothing at all
    } cases[] = {
        {"102", R::start(), kNoData},
        {"110", R::call(), kNoData},
        {"111", R::raise(1000), "408F400000000000"},
        {"111", R::raise(20000.5), "40D3882000000000"},
        {"109", R::fold(), ""},  // an empty buffer, unlike "102" and "110"
        {"114", R::pickFaceUp(24), "FFFFFFFF 0018"},
        {"114", R::pickFaceUp(0), "FFFFFFFF 0000"},
        {"120", R::sitDown(3, 150000), "00000003 41024F8000000000"},
        {"118", R::changeSettings(15, 2000), "0000000F 000007D0 0000"},
        {"107", R::kick(7), "00000007"},
        {"107", R::kick(-2), "FFFFFFFE"},
        {"info_player", R::infoPlayer(70007), "00011177"},
        {"client_listWaitingHandler", R::listWaiting(), kNoData},
        {"timetour", R::timeTour(), kNoData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(c.request.command, c.command);
        ASSERT_NE(c.request.params, nullptr);
        if (!c.data) {
            EXPECT_EQ(c.request.params->size(), 0u);
            continue;
        }
        EXPECT_EQ(c.request.params->keys(), std::vector<std::string>{ParamObject::kData});
        ASSERT_EQ(c.request.params->typeOf(ParamObject::kData), ParamObject::Type::Buffer);
        const PayloadBuffer::Ptr data = c.request.params->getBuffer(ParamObject::kData);
        EXPECT_EQ(data->bytes(), hex(c.data));
        EXPECT_EQ(data->position(), 0u);  // the server reads from the start
    }
}

TEST(XitoRequests, SendHandsTheBuiltObjectToTheSessionAsItIs)
{
    platform::testing::TestHost host;
    std::vector<std::pair<std::string, ParamObject::Ptr>> sent;
    // The tap holds a reference to sent and outlives this scope unless it is reset, so it is
    // cleared before the first ASSERT can leave the test.
    SFSConnection::setRequestTap([&](const std::string& c, const ParamObject::Ptr& p) { sent.emplace_back(c, p); });
    const R::Request pick = R::pickFaceUp(24);
    R::send(pick);
    R::send(R::start());
    SFSConnection::setRequestTap(nullptr);

    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "114");
    // Compares pointers: an equal copy would fail.
    EXPECT_EQ(sent[0].second, pick.params);
    EXPECT_EQ(sent[1].first, "102");
    ASSERT_NE(sent[1].second, nullptr);
    EXPECT_FALSE(sent[1].second->containsKey(ParamObject::kData));
}
