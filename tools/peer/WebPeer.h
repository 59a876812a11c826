#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

// The web side of the local peer: every web service the client calls, served on
// 127.0.0.1 from the data it is given (the files of tools/peer/data/web by default),
// with a log of every request that tests read. Test and demonstration only.
class WebPeer {
public:
    struct Account {
        std::string username;       // empty: no account sign-in
        std::string passwordHash;   // PasswordHash's stored form; empty: no account sign-in
        int32_t uid = 0;
        std::string displayName;
        std::string email;
        std::string socialTokenHash;  // the social sign-in token, stored like a password
        std::string deviceId;       // the device whose password recovery this account takes
        std::string sid;            // a session issued in advance (the desktop device sign-in uses one)
    };
    struct Data {
        std::string version;        // /clientadroind/version.txt
        std::string config;         // /config/orvanta_config.txt; ${GAME_HOST} and ${GAME_PORT} filled in
        std::string treasureList;   // /v1/box/treasure/list
        std::string missionList;    // /v1/box/mission/list
        std::string openChest;      // /v1/box/treasure
        std::string claimMission;   // /v1/box/mission
        std::string smsPartner;     // /cashin/smspartner
        std::string storeItems;     // /cashin/items
        std::string smsSyntax;      // /cashin/smssyntax; ${UID}, ${MONEY} and ${CARRIER} filled in
        std::vector<Account> accounts;
        std::string gameHost = "127.0.0.1";
        int gamePort = 0;           // the game-server side's port

        static std::string defaultFolder();  // tools/peer/data/web of the source tree
        // Refuses an accounts file with a password or token that is not a salted hash.
        static bool load(const std::string& folder, Data& out, std::string& error);
    };
    struct Logged {
        std::string method;
        std::string path;
        std::string target;                          // path and query exactly as sent
        std::multimap<std::string, std::string> params;  // decoded query and form fields
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };
    using SessionListener = std::function<void(const std::string& sid, const std::string& name, int32_t uid)>;

    explicit WebPeer(Data data);
    ~WebPeer();
    WebPeer(const WebPeer&) = delete;
    WebPeer& operator=(const WebPeer&) = delete;

    // --- running
    int start(int port = 0);            // 127.0.0.1 only; 0 picks a free port; the port, or 0 on failure
    void stop();
    int port() const { return m_port; }
    std::string baseUrl() const;        // "http://127.0.0.1:<port>"

    // --- sessions
    void setSessionListener(SessionListener listener);  // the game-server side learns each id issued here
    std::string issueSession(int32_t uid, const std::string& name);
    bool sessionMatches(const std::string& sid, int32_t uid) const;

    // --- identity; registrations and password changes last until the peer goes
    std::vector<Account> accounts() const;
    int32_t deviceCode(const std::string& deviceId) const;  // the last recovery code sent to it; 0 when none

    // --- tests
    std::vector<Logged> requests() const;
    std::vector<Logged> requestsTo(const std::string& path) const;
    void clearLog();
    void setReply(const std::string& path, Reply reply);  // answer this path so from now on
    // Requests to a held path are logged and then wait (10 s at most) until it is released,
    // so a test can choose the order replies arrive in.
    void holdPath(const std::string& path);
    void releasePath(const std::string& path);
    void releaseAll();
    void setData(Data data);
    void setGameServer(const std::string& host, int port);  // where the configuration sends the client
    static std::string avatarPng(const std::string& key);  // a small generated picture, its colour from the key
    // Off: an account has no picture of its own (404), as a new player's; the client shows its default.
    void setGeneratedAvatars(bool on) { m_generatedAvatars = on; }

private:
    void routes();
    void identityRoutes();
    void storeRoutes();
    void record(const httplib::Request& req);
    // Logged before answering, so a client that has its reply finds it in the log.
    void answer(const httplib::Request& req, httplib::Response& res, int status, const std::string& body,
                const char* type = "application/json");
    bool overridden(const std::string& path, Reply& reply) const;
    bool sessionUid(const std::string& sid, int32_t& uid) const;

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::atomic<bool> m_generatedAvatars{true};  // read by the server's threads
    Data m_data;
    std::vector<Logged> m_log;
    std::map<std::string, Reply> m_overrides;
    std::set<std::string> m_held;
    std::condition_variable m_released;
    std::map<std::string, std::pair<int32_t, std::string>> m_sessions;  // sid -> uid, name
    std::map<std::string, int32_t> m_deviceCodes;                       // device id -> last code
    SessionListener m_listener;
    uint64_t m_nextSession = 1;
};
