/*
 * Checks when the room client will talk to a server, using a scripted peer with certificates made
 * for each test. With a trusted certificate the client connects, signs in and trades frames;
 * otherwise it must give up before any request reaches the peer. The remaining tests cover the
 * rule behind this: without TLS, secrets may go only to a loopback address, and connect() applies
 * it before opening a socket.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/base/DebugLog.h"
#include "platform/room/RoomServerClient.h"
#include "tools/peer/PeerCertificate.h"
#include "tools/peer/RoomLink.h"

using platform::ClientEvent;
using platform::CommandRequest;
using platform::RoomServerClient;
using peer::PeerCertificate;
using peer::RoomLink;
using Kind = ClientEvent::Kind;

namespace {

// The peer's script: a request named "echo" is answered with "echo_rs", the response the first
// test waits for.
constexpr const char* kEcho = R"({"rules": [{"on": "echo", "do": [{"send": "echo_rs"}]}]})";

// Certificates made for the run: the peer's own, one for another address, and a stranger's.
class RoomLinkTls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side from overwriting or deleting
        // each other's keys.
        folder = ::testing::TempDir() + "roomlink-tls-" + std::to_string(::getpid());
        std::string error;
        ASSERT_TRUE(PeerCertificate::make(folder, "peer", {"127.0.0.1", "localhost"}, own, error)) << error;
        ASSERT_TRUE(PeerCertificate::make(folder, "elsewhere", {"127.0.0.2"}, elsewhere, error)) << error;
        // The stranger's certificate names an address that the peer's own also names, so trusting
        // it can fail only because it is a different certificate, not because of the address.
        ASSERT_TRUE(PeerCertificate::make(folder, "stranger", {"127.0.0.1"}, stranger, error)) << error;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The first member asks for TLS and the second is the certificate file to trust. An empty name
    // falls back to the system's store.
    static RoomServerClient::Security trusting(const std::string& file) { return {true, file}; }

    std::string folder;
    PeerCertificate own, elsewhere, stranger;
};

}  // namespace

TEST_F(RoomLinkTls, SignsInAndTradesFramesOverTls)
{
    RoomLink link;
    // The peer is given its certificate before it starts, and the client signs in before it sends
    // anything else.
    link.serveTls(own.certificateFile, own.keyFile);
    ASSERT_TRUE(link.startPeer(kEcho));
    ASSERT_TRUE(link.connect(trusting(own.certificateFile)));
    ASSERT_TRUE(link.signIn());
    link.client().send(CommandRequest("echo"));
    EXPECT_TRUE(link.waitForResponse("echo_rs"));
    EXPECT_EQ(link.peer().tlsSessionCount(), 1u);
    // The first request the peer received carries the session id, so the sign-in came ahead of the
    // echo.
    EXPECT_EQ(link.peer().requests().front().params->getText("sidAuthen"), RoomLink::kSid);

    link.client().disconnect();
    const auto lost = link.waitFor(Kind::ConnectionLost);
    ASSERT_TRUE(lost);
    // Even a disconnect the client asked for is reported as ConnectionLost. The reason is what
    // tells it from a broken link.
    EXPECT_EQ(lost->params->getText("reason"), "manual");
}

TEST_F(RoomLinkTls, AServerWithoutTrustedCertificateGetsNothing)
{
    struct Case {
        const char* name;
        bool peerTls;
        std::string trusted;  // the client's certificate file
    };
    const Case cases[] = {
        {"a certificate nobody named", true, stranger.certificateFile},
        {"the system's trust store", true, ""},
        {"a certificate for another address", true, elsewhere.certificateFile},
        {"a trusted file that is missing", true, folder + "/none.crt"},
        {"a server that does not speak TLS", false, own.certificateFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture and a new link for each case, so a log line or request left by an earlier
        // one cannot satisfy the checks.
        platform::LogCapture log;
        RoomLink link;
        if (c.peerTls)
            link.serveTls(own.certificateFile, own.keyFile);
        ASSERT_TRUE(link.startPeer(kEcho));
        EXPECT_FALSE(link.connect(trusting(c.trusted)));
        EXPECT_FALSE(link.client().isConnected());
        // ConnectionLost is for a link that once stood, so a failed attempt must not raise it.
        EXPECT_EQ(link.count(Kind::ConnectionLost), 0u);
        EXPECT_TRUE(log.contains("RoomServerClient: connection failed"));
        EXPECT_TRUE(link.peer().requests().empty());  // no sign-in, no session id
        EXPECT_EQ(link.peer().tlsSessionCount(), 0u);
    }
}

TEST(RoomLinkSecurity, SecretsGoOnlyOverTlsOrToAnAddressOfThisMachine)
{
    struct Case {
        const char* host;
        bool loopback;
    };
    // The text itself is judged, without a lookup. "localhost" is refused because a name can
    // resolve to anything, and so are hex parts, brackets and a part above 255, since only plain
    // literal addresses count.
    const Case cases[] = {
        {"127.0.0.1", true},        {"127.255.255.254", true}, {"::1", true},           {"[::1]", false},
        {"0:0:0:0:0:0:0:1", true},  {"localhost", false},      {"127.0.0.256", false},  {"127.0.0.1.5", false},
        {"127.evil.example", false}, {"0x7f.0.0.1", false},    {"192.0.2.10", false},   {"128.0.0.1", false},
        {"::2", false},             {"", false},               {"[127.0.0.1]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(RoomServerClient::isLoopbackAddress(c.host), c.loopback);
        // The empty braces mean no TLS, so the answer follows the loopback check. With TLS
        // requested, the next line expects yes for each host, even the empty one.
        EXPECT_EQ(RoomServerClient::mayCarrySecrets(c.host, {}), c.loopback);
        EXPECT_TRUE(RoomServerClient::mayCarrySecrets(c.host, {true, ""}));
    }
}

TEST(RoomLinkSecurity, APlainLinkOffThisMachineFailsBeforeAnyTraffic)
{
    // TEST-NET-1 is never routed; the refusal comes before a socket is opened, not from a timeout.
    platform::LogCapture log;
    RoomLink link;
    // The long timeout is set before connecting, so a result that arrives soon cannot have come
    // from it.
    link.newClient()->setConnectTimeout(60.0);
    link.client().connect("192.0.2.10", 9933);
    const auto e = link.waitFor(Kind::Connection);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->params->getBool("success"));
    EXPECT_TRUE(log.contains("needs TLS"));
    EXPECT_FALSE(log.contains("timed out"));
}
