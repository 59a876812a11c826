// The road over TLS to the game server, and the refusal of a plain one off this machine.
#include <gtest/gtest.h>

#include "games/sam_tlmn/TLMN_GameScene.h"
#include "platform/base/DebugLog.h"
#include "tests/e2e/RoadFixture.h"
#include "tests/support/Dialogs.h"
#include "tools/peer/PeerCertificate.h"
#include "ui/PassLockLayer.h"

namespace {

class TlsRoadTest : public roadtest::RoadTest {
protected:
    std::string scenarioFile() const override { return "road_variants.json"; }

    // The game peer serves TLS with a certificate made for this run; the settings name it.
    void beforePeersStart() override
    {
        std::string error;
        ASSERT_TRUE(peer::PeerCertificate::make(folder + "-tls", "game", {"127.0.0.1"}, certificate, error)) << error;
        peers.game().serveTls(certificate.certificateFile, certificate.keyFile);
        Settings::instance().m_mGameServers = {{"127.0.0.1", {true, certificate.certificateFile}}};
    }
    void TearDown() override
    {
        RoadTest::TearDown();
        std::filesystem::remove_all(folder + "-tls");
    }

    void toTheLobby(AppDelegate& app)
    {
        ASSERT_NO_FATAL_FAILURE(launchAndSignIn(app));
        ASSERT_NO_FATAL_FAILURE(chooseGameAndFirstZone("onBtnTLMN", "TLMN", "TlmnLobby", "TlmnTapSu"));
    }

    peer::PeerCertificate certificate;
};

class PlainRoadTest : public roadtest::RoadTest {
protected:
    std::string scenarioFile() const override { return "road_variants.json"; }
};

}  // namespace

// Both sign-ins and a locked table's password travel over TLS: the peer takes nothing else.
TEST_F(TlsRoadTest, SignInsAndATablePasswordGoOverTls)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(toTheLobby(app));
    EXPECT_EQ(peers.game().tlsSessionCount(), 2u) << "the lobby zone's link and the zone's";

    ASSERT_TRUE(test.tap(lobby()->tiles[1]->touchButton));
    ASSERT_NE(testsupport::openPrompt(test), nullptr);
    ASSERT_NO_FATAL_FAILURE(testsupport::enterPassword(test, "2468"));
    ASSERT_TRUE(reach(kSceneTlmn)) << boxTexts();
    EXPECT_EQ(sent("client_joinroom").back().data, texts({"ban2", "2468"}));
    EXPECT_EQ(peers.game().tlsSessionCount(), 2u);
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();
}

// A zone on a plain server off this machine is refused before any connection: the lobby
// shows its lost-connection box, the log says why, and no sign-in goes anywhere.
TEST_F(PlainRoadTest, APlainServerOffThisMachineIsRefusedBeforeTheSignIn)
{
    startShots("plain-refused");
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(launchAndSignIn(app));
    ASSERT_NO_FATAL_FAILURE(chooseGameAndFirstZone("onBtnTLMN", "TLMN", "TlmnLobby", "TlmnTapSu"));
    const size_t signInsBefore = signIns("TlmnTapSu");
    for (GameServerData* game : *GVariables::m_vGameServerData)
        for (ZoneData* zone : game->zones)
            zone->host = "192.0.2.10";  // TEST-NET-1: never routed, and never tried

    platform::LogCapture log;
    GVariables::m_bSwitchZone = true;  // as the zone chooser drops the link to change zones
    Singleton<SFSConnection>::getInstance()->disconnectToServer();
    ASSERT_TRUE(pumpUntil([&] { return lastBox() != nullptr; }));
    EXPECT_EQ(boxTexts(), "[Bạn bị mất kết nối!]");
    shot("lobby");
    EXPECT_TRUE(log.contains("the game server 192.0.2.10:")) << "the log says which server and why";
    EXPECT_TRUE(log.contains("needs TLS"));
    EXPECT_FALSE(log.contains("RoomServerClient: connecting to 192.0.2.10"));
    ASSERT_TRUE(SFSConnection::mClient);
    EXPECT_FALSE(SFSConnection::mClient->isConnected());
    EXPECT_EQ(signIns("TlmnTapSu"), signInsBefore);
}
