#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tools/peer/GamePeer.h"
#include "tools/peer/WebPeer.h"

namespace peer {

// Both local peers as orvanta-peer runs them: the game server and the web
// services side by side, the web side's sessions told to the game side and its
// configuration pointing at the game side's port.
class PeerServices {
public:
    static constexpr int kDefaultWebPort = 18480;  // what config/settings.json points at
    static constexpr const char* kUsage =
        "usage: orvanta-peer [--game-port N] [--scenario FILE]... [--roads] [--sessions FILE]\n"
        "                    [--log FILE] [--web-port N] [--web-data FOLDER] [--game-tls STEM]\n"
        "       orvanta-peer --hash-password   (reads a password on standard input)\n";

    struct Options {
        int gamePort = 0;                 // 0 picks a free one
        int webPort = kDefaultWebPort;    // 0 picks a free one
        std::vector<std::string> scenarios;  // each served by the zones it names
        std::string sessions = GamePeer::defaultSessionsPath();
        std::string log;                  // the game side's request log
        std::string webData = WebPeer::Data::defaultFolder();
        std::string gameTls;              // STEM.crt and STEM.key: the game side serves TLS
        bool hashPassword = false;
    };
    static bool parse(const std::vector<std::string>& args, Options& out);  // false: print kUsage
    // The seven games' road scenarios (scenarios/road_*.json), each on its own game's zones:
    // what --roads serves, and what the window's run plays against.
    static std::vector<std::string> roadScenarios();
    // The store's commands, answered in every zone of every scenario after the scenario's own rules:
    // a card the peer cannot check is refused, a conversion credits chips (scenarios/store.json).
    static std::string storeRules();

    // Sessions the web side issues (and those it knows already) sign in on the game side.
    static void link(GamePeer& game, WebPeer& web);

    PeerServices() = default;
    ~PeerServices() { stop(); }
    PeerServices(const PeerServices&) = delete;
    PeerServices& operator=(const PeerServices&) = delete;

    // The lines to print once both listen; error: one line saying which side failed and why.
    bool start(const Options& options, std::vector<std::string>& lines, std::string& error);
    void stop();

    GamePeer& game() { return m_game; }
    WebPeer* web() { return m_web.get(); }

private:
    GamePeer m_game;
    std::unique_ptr<WebPeer> m_web;
    std::ofstream m_log;
};

}  // namespace peer
