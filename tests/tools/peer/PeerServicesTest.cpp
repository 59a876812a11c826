/*
 * Tests the game server and the web server working together, first inside this process and then as
 * the finished program. In the first case the two are linked, so that a session issued by a web
 * login is accepted at the game server's sign-in. In the second the program is started as a child,
 * its ports are read from the lines it prints, and it is then stopped by a signal. The command
 * line is checked by itself in a table.
 */
#include "tools/peer/PeerServices.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "tools/peer/PasswordHash.h"
#include "tools/peer/RoomLink.h"

extern char** environ;

using peer::PeerServices;

namespace {

TEST(PeerServices, FlagsTable)
{
    // With no flags the game port is 0 and the web port 18480. The ports in the failing rows are
    // fillers, since those rows are left before the comparison.
    const struct {
        std::vector<std::string> args;
        bool ok;
        int gamePort;
        int webPort;
    } cases[] = {
        {{}, true, 0, 18480},
        {{"--web-port", "0", "--game-port", "9933"}, true, 9933, 0},
        {{"--web-port", "65535"}, true, 0, 65535},
        {{"--web-port", "65536"}, false, 0, 0},
        {{"--web-port", "-1"}, false, 0, 0},
        {{"--web-port", "18480x"}, false, 0, 0},
        {{"--web-port", ""}, false, 0, 0},
        {{"--web-port"}, false, 0, 0},
        {{"--web-data"}, false, 0, 0},
        {{"--webport", "1"}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        PeerServices::Options o;
        ASSERT_EQ(PeerServices::parse(c.args, o), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(o.gamePort, c.gamePort);
        EXPECT_EQ(o.webPort, c.webPort);
    }
    PeerServices::Options o;
    ASSERT_TRUE(PeerServices::parse({"--web-data", "/d", "--sessions", "/s", "--scenario", "/c", "--log", "/l"}, o));
    EXPECT_EQ(o.webData, "/d");
    EXPECT_EQ(o.sessions, "/s");
    EXPECT_EQ(o.scenarios, std::vector<std::string>{"/c"});
    EXPECT_EQ(o.log, "/l");
    // The same options object is used again on purpose: it already held "/c", yet the result is 1
    // + 7 + 1 = 9 scenarios and not 10, so each parse starts afresh.
    ASSERT_TRUE(PeerServices::parse({"--scenario", "/c", "--roads", "--scenario", "/d"}, o));
    ASSERT_EQ(o.scenarios.size(), 9u) << "each scenario in the order given, the seven roads between";
    EXPECT_EQ(o.scenarios.front(), "/c");
    EXPECT_EQ(o.scenarios.back(), "/d");
    for (size_t i = 1; i < 8; ++i)
        EXPECT_TRUE(std::filesystem::exists(o.scenarios[i])) << o.scenarios[i];
    ASSERT_TRUE(PeerServices::parse({}, o));
    EXPECT_EQ(o.webData, WebPeer::Data::defaultFolder());
    EXPECT_TRUE(o.scenarios.empty());
}

// Cuts the session id out of a login reply, or gives an empty text if there is none. The 7 is the
// length of "sid":" with its quotes and colon. In {"sid":"ab"} the match is at 1, the value starts
// at 8, the closing quote is at 10, and 10 - 1 - 7 leaves 2 characters.
std::string sidOf(const std::string& body)
{
    const size_t at = body.find("\"sid\":\"");
    if (at == std::string::npos)
        return "";
    return body.substr(at + 7, body.find('"', at + 7) - at - 7);
}

TEST(PeerServices, WebSessionsSignInOnTheGameServer)
{
    peer::RoomLink link;
    ASSERT_TRUE(link.startPeer("{}"));
    WebPeer::Data data;
    std::string error;
    ASSERT_TRUE(WebPeer::Data::load(WebPeer::Data::defaultFolder(), data, error)) << error;
    WebPeer web(data);
    // By now the game peer is running and has its port, which the web side's configuration has to
    // name below.
    PeerServices::link(link.peer(), web);
    ASSERT_GT(web.start(0), 0);

    httplib::Client http("127.0.0.1", web.port());
    http.set_read_timeout(5);
    auto config = http.Get("/config/orvanta_config.txt");
    ASSERT_TRUE(config);
    // The port is looked for with its quotes, so it cannot match a part of a longer number.
    EXPECT_NE(config->body.find("\"" + std::to_string(link.peer().port()) + "\""), std::string::npos);
    auto login = http.Post("/users/login", "username=lan&password=lan-pass&device=2", "application/x-www-form-urlencoded");
    ASSERT_TRUE(login);
    const std::string sid = sidOf(login->body);
    ASSERT_FALSE(sid.empty());

    // One session comes from the login just made, one is that id with a letter added, and one
    // ships with the web data and needs no login.
    const struct {
        std::string sid;
        bool accepted;
    } cases[] = {{sid, true}, {sid + "x", false}, {"peer-device-session-0001", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sid);
        link.newClient();
        ASSERT_TRUE(link.connect());
        EXPECT_EQ(link.signIn(c.sid), c.accepted);
    }
}

// The binary itself, as scripts/run starts it.
class PeerBinary {
public:
    explicit PeerBinary(const std::vector<std::string>& args, const std::string& input = "")
    {
        // On Linux this link leads to the running test program, so orvanta-peer has to be built
        // into the same folder.
        const std::string path = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "orvanta-peer").string();
        std::vector<std::string> all = {path};
        all.insert(all.end(), args.begin(), args.end());
        // The pointers lead into the strings of "all", which must not change until the child is
        // started. The list ends with a null pointer, as posix_spawn requires.
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2], in[2];
        if (::pipe(out) != 0 || ::pipe(in) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        // The child must not keep the parent's ends. If it held on to the writing end of its own
        // input, it would never see that input finish.
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        // After a failure the pid may hold anything, so it is set back to -1 for running() to
        // report.
        if (posix_spawn(&m_pid, path.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        // The parent then closes the child's ends. While it held the output's writing end open,
        // reading would never come to an end after the child had exited.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(in[0]);
        m_out = out[0];
        const ssize_t wrote = ::write(in[1], input.data(), input.size());  // small: fits the pipe
        (void)wrote;  // a short write shows as the child's own complaint
        ::close(in[1]);
    }
    ~PeerBinary()
    {
        // A child already waited for is left alone, because the system may have given its pid to
        // another process.
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            ::close(m_out);
    }
    bool running() const { return m_pid > 0; }

    // The next line it prints; empty once it closed its output or 10 s went by.
    std::string line()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            // One read can bring several lines, so the buffer is looked at first and whatever
            // follows the line stays there for the next call.
            const size_t end = m_buffer.find('\n');
            if (end != std::string::npos) {
                std::string l = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return l;
            }
            // The time left is worked out on each pass, so the 10 seconds cover the whole call and
            // not each read.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{m_out, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return "";
            char chunk[256];
            const ssize_t n = ::read(m_out, chunk, sizeof chunk);
            if (n <= 0)
                return "";
            m_buffer.append(chunk, static_cast<size_t>(n));
        }
    }
    int stop(int signal)  // the exit code, or -1
    {
        ::kill(m_pid, signal);
        return exitCode();
    }
    // waitpid has no time limit of its own, so this asks without blocking about every 10 ms for up
    // to 10 seconds. On a timeout m_reaped stays false and the destructor kills the child.
    int exitCode()
    {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline)
                return -1;
            pollfd none{-1, 0, 0};
            ::poll(&none, 0, 10);  // the child is not ours to wake; look again shortly
        }
        m_reaped = true;
        // A child ended by a signal has no exit code and gives -1, the same as a timeout.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    bool m_reaped = false;
    std::string m_buffer;
};

TEST(PeerServices, TheBinaryServesBothSidesUntilItIsStopped)
{
    PeerBinary binary({"--game-port", "0", "--web-port", "0"});
    ASSERT_TRUE(binary.running());
    // The game server's line comes first and the web line second. Both ports were asked for as 0,
    // so these lines are the only way to learn the real ones.
    const std::string game = binary.line();
    const std::string web = binary.line();
    ASSERT_EQ(game.rfind("game-server 127.0.0.1:", 0), 0u) << game;
    ASSERT_EQ(web.rfind("web 127.0.0.1:", 0), 0u) << web;
    const int webPort = std::stoi(web.substr(web.rfind(':') + 1));
    const std::string gamePort = game.substr(game.rfind(':') + 1);

    httplib::Client http("127.0.0.1", webPort);
    http.set_read_timeout(5);
    auto config = http.Get("/config/orvanta_config.txt");
    ASSERT_TRUE(config);
    EXPECT_NE(config->body.find("\"" + gamePort + "\""), std::string::npos) << "the configuration names its game server";
    // Exit code 0 means the program caught SIGTERM and finished by itself; dying from the signal
    // would give -1.
    EXPECT_EQ(binary.stop(SIGTERM), 0);
}

TEST(PeerServices, TheBinaryRefusesBadFlagsAndHashesPasswords)
{
    PeerBinary bad({"--web-port", "huge"});
    ASSERT_TRUE(bad.running());
    EXPECT_EQ(bad.exitCode(), 2);

    // The password comes in with a line end, and the check below leaves it out, so it must not
    // have been hashed along with the password.
    PeerBinary hash({"--hash-password"}, "bí mật\n");
    ASSERT_TRUE(hash.running());
    const std::string stored = hash.line();
    EXPECT_TRUE(peer::PasswordHash::verify("bí mật", stored)) << stored;
    EXPECT_EQ(hash.exitCode(), 0);
}

}  // namespace
