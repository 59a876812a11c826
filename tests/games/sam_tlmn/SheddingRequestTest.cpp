/*
 * Checks the exact command and data bytes that each request function of the two shedding games
 * hands to the connection. A tap on the connection, set before each test and removed after it,
 * copies outgoing requests into the fixture's list. A helper then runs one send and compares what
 * was recorded. The typed suite repeats every test for both rule sets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "games/sam_tlmn/SAM_SFSRequest.h"
#include "games/sam_tlmn/TLMN_SFSRequest.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/room/ParamObject.h"
#include "tests/games/sam_tlmn/ShedWire.h"

using platform::ParamObject;
using namespace shedtest;

namespace {

struct Sent {
    std::string command;
    ParamObject::Ptr params;
};

template <class Rules>
class ShedRequests : public ::testing::Test {
protected:
    using Request = SheddingSFSRequest<Rules>;

    void SetUp() override
    {
        // The tap is static and the lambda holds this fixture's address, so TearDown has to remove
        // it before the fixture is destroyed.
        SFSConnection::setRequestTap([this](const std::string& c, const ParamObject::Ptr& p) { sent.push_back({c, p}); });
    }
    void TearDown() override { SFSConnection::setRequestTap(nullptr); }

    // The one request `send` made: its command and its data bytes, none for an empty object.
    void expectOne(const std::function<void()>& send, const std::string& command, const std::optional<Bytes>& data)
    {
        // Several sends share one test, so earlier records must go or the count below would be
        // wrong.
        sent.clear();
        send();
        // Guards the indexing below. A failed ASSERT leaves only this helper, so the caller's loop
        // still runs its remaining cases.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].command, command);
        ASSERT_NE(sent[0].params, nullptr);
        if (!data) {
            EXPECT_EQ(sent[0].params->size(), 0u);
            return;
        }
        // Comparing the whole key list also fails on an extra entry beside the data.
        EXPECT_EQ(sent[0].params->keys(), std::vector<std::string>{ParamObject::kData});
        const auto buffer = sent[0].params->getBuffer(ParamObject::kData);
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->bytes(), *data);
    }

    std::vector<Sent> sent;
};

using Twins = ::testing::Types<SamRules, TlmnRules>;
TYPED_TEST_SUITE(ShedRequests, Twins, TwinNames);

}  // namespace

TYPED_TEST(ShedRequests, EveryRequestCarriesItsBytes)
{
    using Q = typename TestFixture::Request;
    // Numbers go high byte first: cards take two bytes, other integers four, so 5000 is 00 00 13
    // 88. Text has a two-byte length counted in bytes: "Bàn" gives 4, as "à" takes two.
    const struct {
        const char* command;
        std::function<void()> send;
        std::optional<Bytes> data;
    } cases[] = {
        {"116", [] { Q::sendPingAnswer(); }, std::nullopt},
        {"120", [] { Q::sendStartGame(); }, std::nullopt},
        {"121", [] { Q::sendDanh({9, 10}); }, Bytes{0x00, 0x09, 0x00, 0x0A}},  // pick order, no count
        {"121", [] { Q::sendDanh({52, 1, 30}); }, Bytes{0x00, 0x34, 0x00, 0x01, 0x00, 0x1E}},
        {"123", [] { Q::sendBoLuot(); }, std::nullopt},
        {"105", [] { Q::sendSetting(5000, 15); },
         Bytes{0x00, 0x00, 0x13, 0x88, 0x00, 0x00, 0x00, 0x0F, 0x00}},
        {"103", [] { Q::sendKick(-2); }, Bytes{0xFF, 0xFF, 0xFF, 0xFE}},
        {"114", [] { Q::sendChangePos(101, 70000); }, Bytes{0x00, 0x00, 0x00, 0x65, 0x00, 0x01, 0x11, 0x70}},
        {"info_player", [] { Q::sendInfoPlayer(103); }, Bytes{0x00, 0x00, 0x00, 0x67}},
        {"client_listWaitingHandler", [] { Q::sendListWaiting(); }, std::nullopt},
        {"client_joinroom", [] { EXPECT_TRUE(Q::sendJoinRoom("Bàn")); }, Bytes{0x00, 0x04, 0x42, 0xC3, 0xA0, 0x6E}},
        {"timetour", [] { Q::sendTimeTour(); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        this->expectOne(c.send, c.command, c.data);
    }
    // The branch is discarded at compile time for the other rules, so their request class need not
    // offer sendBao.
    if constexpr (isSam<TypeParam>) {
        this->expectOne([] { Q::sendBao(true); }, "129", Bytes{0x01});
        this->expectOne([] { Q::sendBao(false); }, "129", Bytes{0x00});
    }
}

TYPED_TEST(ShedRequests, ReconnectNamePastTheTextLimitSendsNothing)
{
    // The name is the server's, and its texts may be longer than a request can carry.
    platform::LogCapture log;
    // 40000 is above 32767, the largest signed 16-bit length, though an unsigned one would hold
    // it.
    EXPECT_FALSE(TestFixture::Request::sendJoinRoom(std::string(40000, 'a')));
    EXPECT_TRUE(this->sent.empty());
}
