/*
 * Checks the exact bytes of the table's requests. A tap on SFSConnection catches the command and
 * the parameters of each send, the fixture keeps them in sent, and the tests compare that list
 * with what they expect. The tap holds a pointer to the fixture, so it is set in SetUp and removed
 * in TearDown.
 */
#include "games/tala/TALA_SFSRequest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/testing/TestHost.h"

using platform::ParamObject;
using platform::PayloadBuffer;

namespace {

using Bytes = PayloadBuffer::Bytes;

Bytes hex(const std::string& text)
{
    // Spaces only group the digits for the reader: "0025 0000" becomes the bytes 00 25 00 00. The
    // texts need an even number of digits, because a last single one is left out.
    Bytes out;
    std::string digits;
    for (char c : text)
        if (c != ' ')
            digits += c;
    for (size_t k = 0; k + 1 < digits.size(); k += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(k, 2), nullptr, 16)));
    return out;
}

class TalaRequestTest : public ::testing::Test {
protected:
    struct Sent {
        std::string command;
        ParamObject::Ptr params;
    };
    void SetUp() override
    {
        SFSConnection::setRequestTap([this](const std::string& c, const ParamObject::Ptr& p) { sent.push_back({c, p}); });
    }
    void TearDown() override { SFSConnection::setRequestTap(nullptr); }
    static TALA_SFSRequest& request() { return *Singleton<TALA_SFSRequest>::getInstance(); }

    platform::testing::TestHost host;
    std::vector<Sent> sent;
};

}  // namespace

TEST_F(TalaRequestTest, EveryRequestSendsItsCommandAndExactBytes)
{
    // Numbers go high byte first, player ids in four bytes and cards in two, negatives in two's
    // complement: -1 is ffff and -9 is fffffff7. A text has a two byte length in front that counts
    // bytes, not letters, so "Bàn" has length 4.
    const struct {
        const char* command;
        std::function<void()> call;
        const char* data;  // hex of "d"; none: no parameter object at all
    } cases[] = {
        {"128", [] { request().tala_Request_GetCard(); }, "0002"},
        {"126", [] { request().tala_Request_HitCard(37); }, "0025 0000"},
        {"126", [] { request().tala_Request_HitCard(0); }, "0000 0000"},
        {"130", [] { request().tala_Request_HaBai({0, 4, 8, -1, 13, 17, 21}); }, "0000 0004 0008 ffff 000d 0011 0015"},
        {"130", [] { request().tala_Request_HaBai({}); }, ""},
        {"129", [] { request().tala_Request_GuiBai(77, 9, 2); }, "0000004d 0009 0002"},
        {"104", [] { request().tala_Request_ChangePos(5, -9); }, "00000005 fffffff7"},
        {"110", [] { request().tala_Request_NewConfig(5000, 20, true, "12"); }, "00001388 00000014 01 0002 3132"},
        {"110", [] { request().tala_Request_NewConfig(100, 7, false, ""); }, "00000064 00000007 00 0000"},
        {"106", [] { request().tala_Request_KickUser(12); }, "0000000c"},
        {"info_player", [] { request().tala_Request_GetUserInfo(70000); }, "00011170"},
        {"client_joinroom", [] { request().tala_Request_JoinRoom("tala_12", ""); }, "0007 74616c615f3132 0000"},
        {"client_joinroom", [] { request().tala_Request_JoinRoom("Bàn", "4321"); }, "0004 42c3a06e 0004 34333231"},
        {"120", [] { request().tala_Request_StartGame(); }, nullptr},
        {"client_listWaitingHandler", [] { request().tala_Request_GetListWaiting(); }, nullptr},
        {"timetour", [] { request().tala_Request_GetTimeTour(); }, nullptr},
        {"127", [] { request().tala_Request_EatCard(); }, nullptr},
        {"131", [] { request().tala_Request_U(); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + (c.data ? c.data : "(none)"));
        // The rows share one list, so it is emptied first; a request that sends twice or not at
        // all then fails the count.
        sent.clear();
        c.call();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].command, c.command);
        ASSERT_NE(sent[0].params, nullptr);
        // A null here expects a parameter object without keys. An empty text is different: the key
        // is there with a buffer of no bytes, as when laying down no cards.
        if (!c.data) {
            EXPECT_EQ(sent[0].params->size(), 0u);
            continue;
        }
        EXPECT_EQ(sent[0].params->keys(), std::vector<std::string>{ParamObject::kData});
        const PayloadBuffer::Ptr d = sent[0].params->getBuffer(ParamObject::kData);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->bytes(), hex(c.data));
    }
}

// A text past the wire's limit would leave a field out and the server would
// read the next one in its place: nothing goes, and the caller is told.
TEST_F(TalaRequestTest, ATextTooLongForTheWireSendsNothingAndSaysSo)
{
    platform::LogCapture log;
    const std::string longText(PayloadBuffer::kMaxTextBytes + 1, '7');
    // The limit itself is still allowed, one byte more is not. Both texts of a join are checked,
    // and the return value is how the caller learns that nothing went.
    const std::string fits(PayloadBuffer::kMaxTextBytes, '7');
    EXPECT_FALSE(request().tala_Request_NewConfig(100, 10, false, longText));
    EXPECT_FALSE(request().tala_Request_JoinRoom(longText, ""));
    EXPECT_FALSE(request().tala_Request_JoinRoom("tala_1", longText));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(request().tala_Request_JoinRoom(fits, "1"));
    EXPECT_TRUE(request().tala_Request_NewConfig(100, 10, false, "9"));
    EXPECT_EQ(sent.size(), 2u);
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("777"), std::string::npos) << line;  // no password in the log
}
