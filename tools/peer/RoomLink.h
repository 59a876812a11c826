#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/room/RoomServerClient.h"
#include "tools/peer/GamePeer.h"

namespace peer {

// A game-server peer and one real client joined over loopback, for tests:
// the client runs in thread-safe mode, and every event it delivers is kept.
// Waits are bounded in real time and fail rather than hang.
class RoomLink {
public:
    static constexpr const char* kSid = "link-session";
    static constexpr const char* kName = "link_user";
    static constexpr std::chrono::milliseconds kWait{5000};

    RoomLink();
    ~RoomLink();

    // --- set-up
    bool startPeer(const std::string& scenarioJson, std::string* error = nullptr);  // kSid -> kName known
    bool startPeer(const std::vector<std::string>& scenarioJsons, std::string* error = nullptr);  // served by zone
    void serveTls(const std::string& certificateFile, const std::string& keyFile)  // before startPeer
    {
        m_peer.serveTls(certificateFile, keyFile);
    }
    platform::RoomServerClient::Ptr newClient();   // thread-safe, recording into events()
    bool connect();                                // the first client to the peer; waits for Connection
    bool connect(const platform::RoomServerClient::Security& security);
    bool signIn(const std::string& sid = kSid, const std::string& zone = "zone");  // waits for SignIn or SignInError

    // --- waiting; each pumps the client while it waits
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kWait);
    std::optional<platform::ClientEvent> waitFor(platform::ClientEvent::Kind kind, std::chrono::milliseconds timeout = kWait);
    std::optional<platform::ClientEvent> waitForResponse(const std::string& command, std::chrono::milliseconds timeout = kWait);
    size_t count(platform::ClientEvent::Kind kind) const;

    GamePeer& peer() { return m_peer; }
    platform::RoomServerClient& client() { return *m_client; }
    const platform::RoomServerClient::Ptr& clientPtr() const { return m_client; }
    std::vector<platform::ClientEvent>& events() { return m_events; }
    void dropClient() { m_client.reset(); }

private:
    GamePeer m_peer;
    platform::RoomServerClient::Ptr m_client;
    std::vector<platform::ClientEvent> m_events;
    size_t m_seen = 0;   // waitFor looks only at events that came after the last one it returned
};

}  // namespace peer
