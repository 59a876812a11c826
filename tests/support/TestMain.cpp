// Every test executable's main. The web addresses default to the port the app's own peers
// listen on, so a test that names none would reach whatever runs there (a developer's
// `scripts/run`, for one) and draw its answers. Point them instead at a port this process
// holds bound and never listens on: a request no test serves is refused at once, the same
// on every machine. Tests that need a service set its address to their own peer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/Settings.h"

namespace {

int refusingPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return 0;
    }
    return ntohs(address.sin_port);  // the socket stays open for the process's life
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int port = refusingPort();
    if (port == 0) {
        std::fprintf(stderr, "tests: no loopback port to refuse web requests on\n");
        return 1;
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    Settings& s = Settings::instance();
    for (std::string* address : {&s.m_sIdentityBase, &s.m_sConfigBase, &s.m_sVersionBase, &s.m_sNewsBase,
                                 &s.m_sMissionBase, &s.m_sSmsTopupBase, &s.m_sItemListBase})
        *address = base;
    s.m_sAvatarBase = base + "/avatar/";
    s.m_sProbeUrl = base + "/ping";
    return RUN_ALL_TESTS();
}
