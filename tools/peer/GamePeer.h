#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/peer/PeerRequest.h"
#include "tools/peer/PeerScenario.h"

namespace peer {

// The local game server: loopback only, plain TCP or TLS, one I/O thread, driven by a
// PeerScenario. It signs users in by the session ids it knows, joins them to
// rooms, relays public messages, answers pings and extension requests, and
// logs every request for tests.
class GamePeer {
public:
    using RequestHook = std::function<void(const PeerRequest&)>;  // on the peer's thread

    GamePeer();
    ~GamePeer();
    GamePeer(const GamePeer&) = delete;
    GamePeer& operator=(const GamePeer&) = delete;

    // --- set-up, before start
    // Several scenarios may be served at once: a sign-in takes the first whose zones hold its
    // zone (one without zones takes any), and that user is served by it from then on.
    void setScenario(PeerScenario scenario);                          // the only one
    void addScenario(PeerScenario scenario);
    bool loadScenario(const std::string& path, std::string& error);   // the only one
    bool addScenarioFile(const std::string& path, std::string& error);
    void setRequestHook(RequestHook hook);
    // TLS with this certificate chain and key (PEM files) instead of plain TCP; start fails when they do not load.
    void serveTls(const std::string& certificateFile, const std::string& keyFile);

    // --- sessions; any thread, also while running (the web peer adds the ids it issues)
    void addSession(const std::string& sid, const std::string& accountName);
    bool loadSessions(const std::string& path, std::string& error);  // {"sessions": [{"sid", "name"}]}
    static std::string defaultSessionsPath();                        // tools/peer/data/sessions.json

    // --- running
    uint16_t start(uint16_t port = 0);  // 127.0.0.1 only; port 0 picks a free one; 0 on failure
    void stop();
    uint16_t port() const { return m_port; }

    // --- for tests; any thread
    std::vector<PeerRequest> requests() const;
    std::vector<PeerRequest> requests(const std::string& command) const;   // ext only
    // Waits until a request satisfies the test or the time is up; false then.
    bool waitFor(const std::function<bool(const std::vector<PeerRequest>&)>& test,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    size_t connectionCount() const;
    size_t tlsSessionCount() const;                  // handshakes completed
    void sendRawToAll(std::vector<uint8_t> bytes);   // fault injection outside a scenario
    void stopReading();                              // from each connection's next frame on, as a stuck server

private:
    struct Server;
    friend struct Server;
    void record(PeerRequest request);
    bool sessionName(const std::string& sid, std::string& name) const;

    std::vector<PeerScenario> m_scenarios;   // never empty: an empty scenario takes every zone
    bool m_added = false;                     // false: m_scenarios holds that empty one
    RequestHook m_hook;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<PeerRequest> m_requests;
    std::map<std::string, std::string> m_sessions;   // sid -> account name
    uint16_t m_port = 0;
    std::string m_tlsCertificate;
    std::string m_tlsKey;
    std::unique_ptr<Server> m_server;
};

}  // namespace peer
