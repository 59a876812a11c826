// orvanta-peer: the local peers for tests and demonstrations, on loopback only.
//
//   orvanta-peer [--game-port N] [--scenario FILE]... [--roads] [--sessions FILE]
//                [--log FILE] [--web-port N] [--web-data FOLDER] [--game-tls STEM]
//   orvanta-peer --hash-password
//
// Prints "game-server 127.0.0.1:<port>" and "web 127.0.0.1:<port>" once both
// listen, then serves until SIGINT or SIGTERM. --roads serves every game's road
// scenario, each on its own zones. --game-tls serves the game side over TLS with
// the certificate STEM.crt and its key STEM.key. --hash-password reads a password
// on standard input and prints the form the web data's accounts file keeps.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/peer/PasswordHash.h"
#include "tools/peer/PeerServices.h"

int main(int argc, char** argv)
{
    peer::PeerServices::Options options;
    if (!peer::PeerServices::parse(std::vector<std::string>(argv + 1, argv + argc), options)) {
        std::fputs(peer::PeerServices::kUsage, stderr);
        return 2;
    }
    if (options.hashPassword) {
        std::string password;
        if (!std::getline(std::cin, password)) {
            std::fputs("orvanta-peer: no password on standard input\n", stderr);
            return 2;
        }
        std::printf("%s\n", peer::PasswordHash::make(password).c_str());
        return 0;
    }

    // Signals are taken by sigwait below; blocked first so the peers' threads inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    peer::PeerServices peers;
    std::vector<std::string> lines;
    std::string error;
    if (!peers.start(options, lines, error)) {
        std::fprintf(stderr, "orvanta-peer: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    peers.stop();
    return 0;
}
