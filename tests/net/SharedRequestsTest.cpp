/*
 * Compares the exact bytes that the request builders put under the key "d", and the message taken
 * from a login error's JSON text. Requests with arguments carry a single buffer there, while those
 * without leave the parameters empty. A text too long to encode gives null in place of a request.
 */
#include "net/SharedRequests.h"

#include <functional>
#include <gtest/gtest.h>

#include "net/SFSLoginError.h"
#include "platform/base/ReleasePool.h"

using platform::ParamObject;
using platform::PayloadBuffer;
using Bytes = PayloadBuffer::Bytes;

TEST(SharedRequests, DataLayouts)
{
    // Ints go high byte first: 258 is 1 * 256 + 2, so 0, 0, 1, 2. Text lengths count UTF-8 bytes,
    // so "Bàn" has length 4. An empty password is written as a zero length by joinRoom but left
    // out by joinLobbyTable.
    const struct { const char* why; ParamObject::Ptr params; bool hasData; Bytes data; } cases[] = {
        {"info_player", SharedRequests::infoPlayer(-2), true, {0xFF, 0xFF, 0xFF, 0xFE}},
        {"client_invite", SharedRequests::invite(258), true, {0, 0, 1, 2}},
        {"join by name", SharedRequests::joinRoom("Bàn"), true, {0, 4, 0x42, 0xC3, 0xA0, 0x6E}},
        {"join always with the password", SharedRequests::joinRoom("b", ""), true, {0, 1, 'b', 0, 0}},
        {"lobby table without a password", SharedRequests::joinLobbyTable("b", ""), true, {0, 1, 'b'}},
        {"lobby table with a password", SharedRequests::joinLobbyTable("b", "k"), true, {0, 1, 'b', 0, 1, 'k'}},
        {"client_listWaitingHandler", SharedRequests::listWaiting(), false, {}},
        {"timetour", SharedRequests::timeTour(), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(c.params);
        PayloadBuffer::Ptr d = c.params->getBuffer("d");
        ASSERT_EQ(d != nullptr, c.hasData);
        EXPECT_EQ(c.params->size(), c.hasData ? 1u : 0u);
        if (d) {
            EXPECT_EQ(d->bytes(), c.data);
        }
    }
    // 40000 would fit an unsigned 16-bit length but is above 32767, the signed limit. Either text
    // being too long refuses the whole request; nothing is truncated.
    EXPECT_EQ(SharedRequests::joinRoom(std::string(40000, 'x')), nullptr);
    EXPECT_EQ(SharedRequests::joinRoom("b", std::string(40000, 'x')), nullptr);
}

TEST(SFSLoginError, MsgFromTheErrorText)
{
    const struct { const char* text; const char* msg; } cases[] = {
        {R"({"msg":"x"})", "x"},
        {R"({"msg":"Sai phiên","code":3})", "Sai phiên"},
        {"not json", ""},
        {R"({"msg":5})", ""},
        {"[]", ""},
        {"", ""},
        {R"({"msg":"a)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The result is dereferenced at once: text that is not JSON, or has no string under "msg",
        // must still give an object, with an empty msg.
        EXPECT_EQ(SFSLoginError::fromErrorMessage(c.text)->msg, c.msg);
    }
    platform::ReleasePool::instance().drain();
}
