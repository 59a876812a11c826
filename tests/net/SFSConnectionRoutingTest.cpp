/*
 * Checks what SFSConnection sends back and logs when a response arrives while a given scene is
 * showing. The tests set the scene number, call OnExtensionResponse directly and read the requests
 * that the fixture's tap stored in sent. No server takes part, so an empty list means the session
 * tried to send nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SceneManager.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/testing/TestHost.h"

using platform::ParamObject;
using platform::PayloadBuffer;

namespace {

// Keeps the pointer that was passed to the tap, so a test can tell the same object from an equal
// copy.
struct Sent {
    std::string command;
    ParamObject::Ptr params;
};

class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SFSConnection::setRequestTap([this](const std::string& c, const ParamObject::Ptr& p) { sent.push_back({c, p}); });
    }
    // The tap captures this and is static, so it must be cleared before the fixture goes; the
    // scene number is shared in the same way.
    void TearDown() override
    {
        SFSConnection::setRequestTap(nullptr);
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
    }
    static SFSConnection& session() { return *Singleton<SFSConnection>::getInstance(); }

    platform::testing::TestHost test;
    std::vector<Sent> sent;
};

// The payload gives the object one entry, so an echo cannot be mistaken for a bare answer, whose
// size is 0.
ParamObject::Ptr keepAlive()
{
    auto params = ParamObject::create();
    auto buffer = PayloadBuffer::create();
    buffer->writeInt(42);
    params->putBuffer(ParamObject::kData, buffer);
    return params;
}

}  // namespace

TEST_F(RoutingTest, KeepAliveIsEchoedOnlyWhereTheServerExpectsIt)
{
    // At most one flag is set in a row. With neither set, as in scene 6 or the unlisted-looking
    // 99, the keep-alive must go unanswered.
    const struct {
        int scene;
        bool echoedAsIs;   // the same object goes back
        bool answeredBare; // a "108" without data
    } cases[] = {
        {11, true, false}, {15, true, false}, {13, false, true},
        {6, false, false}, {0, false, false}, {12, false, false}, {14, false, false},
        {21, false, false}, {22, false, false}, {99, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        sent.clear();
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = c.scene;
        const ParamObject::Ptr params = keepAlive();
        session().OnExtensionResponse("108", params);
        if (!c.echoedAsIs && !c.answeredBare) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].command, "108");
        if (c.echoedAsIs) {
            // Compares pointers, not contents: a rebuilt object holding 42 would fail.
            EXPECT_EQ(sent[0].params, params);
        } else {
            ASSERT_NE(sent[0].params, nullptr);
            EXPECT_EQ(sent[0].params->size(), 0u);
        }
    }
}

TEST_F(RoutingTest, EveryResponseIsLoggedByCommandAndAMissingObjectIsSafe)
{
    platform::LogCapture log;
    for (int scene : {0, 6, 11, 12, 13, 14, 15, 21, 22}) {
        SCOPED_TRACE(scene);
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = scene;
        session().OnExtensionResponse("client_lobbyHandler", nullptr);
        // An object that exists but carries no data is a different case from the null one above;
        // neither may cause a request.
        session().OnExtensionResponse("101", ParamObject::create());
    }
    EXPECT_TRUE(log.hasLine("OnExtensionResponse client_lobbyHandler"));
    EXPECT_TRUE(sent.empty());
}
