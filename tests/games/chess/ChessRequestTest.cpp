/*
 * Checks the exact command and bytes that the two chess request classes hand to the connection.
 * The fixture installs a tap on SFSConnection that copies each outgoing request into sent, and the
 * tests call one method at a time and compare the copy. The typed suite runs the same cases for Cờ
 * tướng and Cờ úp, which differ in "REMOVE_READY" and "MOVE". The request objects are singletons
 * and the tap is global, so it is set before each test and taken away afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "games/chess/CT_SFSRequest.h"
#include "games/chess/CU_SFSRequest.h"
#include "net/SFSConnection.h"
#include "tests/games/chess/ChessProtocolTesting.h"

using namespace chess_protocol;
using platform::ParamObject;

namespace {

struct Sent {
    std::string command;
    std::optional<Bytes> data;  // nullopt: no "d" at all
    // Counts the parameters sent, so an extra key beside "d" is caught; stays 0 when there are no
    // parameters at all.
    size_t keys = 0;
};

template <class Proto>
class ChessRequest : public ::testing::Test {
protected:
    using Requests = std::conditional_t<kCoUp<Proto>, CU_SFSRequest, CT_SFSRequest>;

    void SetUp() override
    {
        SFSConnection::setRequestTap([this](const std::string& command, const ParamObject::Ptr& params) {
            // Starts as "no d". The bytes are filled in below when the key is present, which keeps
            // a missing "d" apart from an empty one.
            Sent s{command, std::nullopt, params ? params->size() : 0};
            if (params && params->containsKey(ParamObject::kData)) {
                auto buffer = params->getBuffer(ParamObject::kData);
                s.data = buffer ? buffer->bytes() : Bytes{0xEE};  // a "d" that is not a buffer shows up as junk
            }
            sent.push_back(std::move(s));
        });
    }
    // The tap captures this fixture, so it must not outlive the test.
    void TearDown() override { SFSConnection::setRequestTap(nullptr); }

    Requests& requests() { return *Singleton<Requests>::getInstance(); }

    std::vector<Sent> sent;
};

using Twins = ::testing::Types<CoTuongProtocol, CoUpProtocol>;
TYPED_TEST_SUITE(ChessRequest, Twins);

}  // namespace

// "No d" and "empty d" are different requests to the server; each command has its own.
TYPED_TEST(ChessRequest, EachRequestCarriesExactlyItsBytes)
{
    const bool coUp = kCoUp<TypeParam>;
    auto& r = this->requests();
    const Bytes empty;
    // Ints go out with the high byte first: 250000 is 0x0003D090, hence 0, 0x03, 0xD0, 0x90, and
    // -2 becomes FF FF FF FE. "REMOVE_READY" with true is the one case here where the twins
    // differ: Cờ úp sends an empty buffer, Cờ tướng none.
    const struct {
        const char* command;
        std::function<void()> send;
        std::optional<Bytes> data;
    } cases[] = {
        {"READY", [&] { r.sendReady(); }, std::nullopt},
        {"REMOVE_READY", [&] { r.sendRemoveReady(false); }, std::nullopt},
        {"REMOVE_READY", [&] { r.sendRemoveReady(true); }, coUp ? std::optional<Bytes>(empty) : std::nullopt},
        {"START", [&] { r.sendStart(); }, empty},
        {"UNDO", [&] { r.sendUndo(); }, empty},
        {"C_UNDO", [&] { r.sendUndoAnswer(true); }, Bytes{1}},
        {"C_UNDO", [&] { r.sendUndoAnswer(false); }, Bytes{0}},
        {"FINISH", [&] { r.sendResign(); }, std::nullopt},
        {"client_listWaitingHandler", [&] { r.sendListWaiting(); }, empty},
        {"client_invite", [&] { r.sendInvite(0x01020304); }, Bytes{1, 2, 3, 4}},
        {"KICK_PLAYER", [&] { r.sendKick(-2); }, Bytes{0xFF, 0xFF, 0xFF, 0xFE}},
        {"requestSetNewConfig", [&] { r.sendNewConfig(250000, 15); }, Bytes{0, 0x03, 0xD0, 0x90, 0, 0, 0, 15}},
        {"timetour", [&] { r.sendTimeTour(); }, empty},
        {"pingpong", [&] { r.sendPing(); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        this->sent.clear();
        c.send();
        // Stops the test before sent[0] is read from an empty list.
        ASSERT_EQ(this->sent.size(), 1u);
        EXPECT_EQ(this->sent[0].command, c.command);
        EXPECT_EQ(this->sent[0].data, c.data);
        EXPECT_EQ(this->sent[0].keys, c.data ? 1u : 0u) << "nothing but \"d\" goes along";
    }
}

TYPED_TEST(ChessRequest, MoveNamesThePieceAndItsTarget)
{
    this->sent.clear();
    // The methods have different signatures, so the choice must be made at compile time. Piece 612
    // is 2 * 256 + 100, which gives the bytes 0, 0, 2, 100; Cờ úp adds its flag as a thirteenth
    // byte.
    if constexpr (kCoUp<TypeParam>) {
        this->requests().sendMove(612, 2, 7, true);
        this->requests().sendMove(612, 2, 7, false);
        ASSERT_EQ(this->sent.size(), 2u);
        EXPECT_EQ(this->sent[0].data, (Bytes{0, 0, 2, 100, 0, 0, 0, 2, 0, 0, 0, 7, 1}));
        EXPECT_EQ(this->sent[1].data, (Bytes{0, 0, 2, 100, 0, 0, 0, 2, 0, 0, 0, 7, 0}));
    } else {
        this->requests().sendMove(612, 2, 7);
        ASSERT_EQ(this->sent.size(), 1u);
        EXPECT_EQ(this->sent[0].data, (Bytes{0, 0, 2, 100, 0, 0, 0, 2, 0, 0, 0, 7}));
    }
    EXPECT_EQ(this->sent[0].command, "MOVE");
}
