// orvanta-peer: the local peers for tests and demonstrations, on loopback only.
//
//   orvanta-peer [--game-port N] [--scenario FILE] [--sessions FILE] [--log FILE]
//
// Prints "game-server 127.0.0.1:<port>" once listening, then serves until
// SIGINT or SIGTERM. Each peer takes its own flags and prints its own line.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "tools/peer/GamePeer.h"
#include "tools/peer/PeerRequestLog.h"

namespace {

struct Options {
    int gamePort = 0;
    std::string scenario;
    std::string sessions = peer::GamePeer::defaultSessionsPath();
    std::string log;
};

bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == "--game-port" && hasValue) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (*end || port < 0 || port > 65535)
                return false;
            o.gamePort = static_cast<int>(port);
        } else if (flag == "--scenario" && hasValue) {
            o.scenario = argv[++i];
        } else if (flag == "--sessions" && hasValue) {
            o.sessions = argv[++i];
        } else if (flag == "--log" && hasValue) {
            o.log = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

bool startGame(const Options& o, peer::GamePeer& game, std::ofstream& log)
{
    std::string error;
    if (!o.scenario.empty() && !game.loadScenario(o.scenario, error)) {
        std::fprintf(stderr, "orvanta-peer: scenario: %s\n", error.c_str());
        return false;
    }
    if (!game.loadSessions(o.sessions, error)) {
        std::fprintf(stderr, "orvanta-peer: sessions: %s\n", error.c_str());
        return false;
    }
    if (log.is_open())
        game.setRequestHook([&log](const peer::PeerRequest& r) { log << peer::PeerRequestLog::line(r) << std::endl; });
    const uint16_t port = game.start(static_cast<uint16_t>(o.gamePort));
    if (port == 0)
        return false;
    std::printf("game-server 127.0.0.1:%u\n", static_cast<unsigned>(port));
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: orvanta-peer [--game-port N] [--scenario FILE] [--sessions FILE] [--log FILE]\n");
        return 2;
    }

    // Signals are taken by sigwait below; blocked first so the peers' threads inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::ofstream log;
    if (!options.log.empty()) {
        log.open(options.log, std::ios::app);
        if (!log) {
            std::fprintf(stderr, "orvanta-peer: cannot write %s\n", options.log.c_str());
            return 1;
        }
    }

    peer::GamePeer game;
    if (!startGame(options, game, log))
        return 1;
    // The web-services peer starts here, beside the game server, with flags of its own.

    int received = 0;
    sigwait(&signals, &received);
    game.stop();
    return 0;
}
