// Which credential store the app gets: the desktop keyring when a Secret Service runs (a private
// session bus and keyring daemon started for the test, where the machine has them), else the file.
#include "platform/store/KeyringCredentialStore.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/DebugLog.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/FileCredentialStore.h"

// The process's own environment, which `spawn` copies for its children.
extern char** environ;

// GIO keeps a few bytes of every proxy libsecret makes for the rest of the run; not ours to free.
// The full stacks let the leak check tell those from ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libsecret-1.so\n"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

using platform::CredentialStore;
using platform::FileCredentialStore;
using platform::KeyringCredentialStore;

namespace {

namespace fs = std::filesystem;

// `mkdtemp` replaces the X's in place, so the pattern must be a writable string of our own. The
// returned pointer leads into it and is copied into the result before it goes away.
std::string makeTemp(const char* name)
{
    std::string pattern = (fs::temp_directory_path() / (std::string("orvanta-") + name + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data());
}

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An unset `PATH` counts as empty and finds nothing. Empty entries are passed over, though a shell
// would read them as the current folder.
bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

// Sets an environment variable for the test's lifetime, or unsets it.
class ScopedEnv {
public:
    // Keeps the name as a bare pointer, so it must outlive the object; the callers pass literals.
    // The old value is copied, because `setenv` may invalidate what `getenv` returned.
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        // An empty `m_old` means the variable was not set, which differs from set to an empty
        // string, so it is removed again.
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// A session bus of its own and, when asked, a keyring daemon on it with an unlocked login
// keyring, all under one temporary folder. Every process it starts it ends by its id.
class SecretSession {
public:
    // May follow an explicit `stop()`: that one zeroes the ids and clears the folder name, so the
    // second call finds nothing to do.
    ~SecretSession() { stop(); }

    // "" when started; else why not, for the skip message.
    std::string start(bool withKeyring)
    {
        // Without a keyring the second entry repeats the first, so the list keeps two elements and
        // the keyring daemon is not required.
        for (const char* program : {"dbus-daemon", withKeyring ? "gnome-keyring-daemon" : "dbus-daemon"})
            if (!onPath(program))
                return std::string(program) + " is not installed";
        // Stored before anything starts, so that `stop()` can clean up after any of the early
        // returns below.
        m_root = makeTemp("secret");
        for (const char* sub : {"run", "data", "home"})
            fs::create_directories(m_root + "/" + sub);
        ::chmod((m_root + "/run").c_str(), 0700);

        int out[2];
        // Close-on-exec keeps the children from inheriting stray pipe ends. The copy that `spawn`
        // makes as the child's stdin or stdout does not carry the flag and stays open.
        if (::pipe2(out, O_CLOEXEC) != 0)
            return "no pipe";
        // `--nofork` keeps the daemon under the id returned here, which `stop()` needs. The parent
        // closes its own write end straight after, so that reading ends if the bus dies before
        // printing its address.
        m_bus = spawn({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, -1, out[1], {});
        ::close(out[1]);
        m_address = readLine(out[0]);
        ::close(out[0]);
        if (m_bus <= 0 || m_address.empty())
            return "the session bus did not start";
        // A bus with no Secret Service on it is a valid setup: the fallback test asks for exactly
        // this.
        if (!withKeyring)
            return {};

        int in[2];
        if (::pipe2(in, O_CLOEXEC) != 0)
            return "no pipe";
        // `--foreground` keeps the id valid here too, and `--unlock` takes the keyring password
        // from stdin. The four variables point the daemon at the private bus and folders, away
        // from the user's own keyring.
        m_keyring = spawn({"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"}, in[0], -1,
                          {"DBUS_SESSION_BUS_ADDRESS=" + m_address, "HOME=" + m_root + "/home",
                           "XDG_RUNTIME_DIR=" + m_root + "/run", "XDG_DATA_HOME=" + m_root + "/data"});
        ::close(in[0]);
        const std::string unlock = "orvanta-test-unlock";
        // The text has no newline; closing the write end just after is what marks its end for the
        // daemon. That works because no other process holds that end open.
        const bool written = ::write(in[1], unlock.data(), unlock.size()) == static_cast<ssize_t>(unlock.size());
        ::close(in[1]);
        if (m_keyring <= 0 || !written)
            return "the keyring daemon did not start";
        // A started process does not yet answer on the bus, so without this wait the store could
        // be opened too early and fall back to the file.
        if (!waitForService())
            return "the keyring daemon never took the Secret Service's name (a sandbox may forbid it)";
        return {};
    }

    void stop()
    {
        // The keyring daemon goes before the bus it is connected to. Waiting for each one reaps it
        // and makes sure it no longer writes when the folder is removed. The check for a positive
        // id matters: `kill` with 0 would signal the test's whole process group.
        for (pid_t* pid : {&m_keyring, &m_bus}) {
            if (*pid > 0) {
                ::kill(*pid, SIGTERM);
                ::waitpid(*pid, nullptr, 0);
                *pid = 0;
            }
        }
        if (!m_root.empty())
            fs::remove_all(m_root);
        m_root.clear();
    }

    const std::string& address() const { return m_address; }
    // Follows from the `XDG_DATA_HOME` given to the daemon. It is meaningful only between `start`
    // and `stop`, since `m_root` is empty otherwise.
    std::string keyringFolder() const { return m_root + "/data/keyrings"; }

private:
    static pid_t spawn(const std::vector<std::string>& argv, int stdinFd, int stdoutFd,
                       const std::vector<std::string>& extraEnv)
    {
        // These actions run in the child before the program starts. A descriptor of -1 means
        // `/dev/null`, and stderr goes there in every case.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (stdinFd >= 0)
            posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
        else
            posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (stdoutFd >= 0)
            posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
        else
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

        std::vector<std::string> env = extraEnv;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            bool replaced = false;
            // Compares up to and including the equals sign: for `HOME=/a` that is 5 characters, so
            // an inherited `HOME=/b` is dropped while `HOMEPATH=/b` stays. Leaving both in would
            // make it unclear which value the child sees.
            for (const std::string& extra : extraEnv)
                replaced = replaced || entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
            if (!replaced)
                env.push_back(entry);
        }
        // These arrays point into the strings of `argv` and `env`, which must stay unchanged until
        // the spawn returns. Both lists end with a null pointer.
        std::vector<char*> args, envp;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        pid_t pid = 0;
        const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // `posix_spawnp` returns its error code directly, not through `errno`. 0 stands for "not
        // started", which `start` and `stop` both test for.
        return rc == 0 ? pid : 0;
    }

    // The first line the bus prints, waited for at most five seconds.
    static std::string readLine(int fd)
    {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            // Short waits of 100 ms let the loop look at the deadline again even if the bus stays
            // silent.
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char c = 0;
            // Reads one byte at a time to stop exactly at the newline. End of file or an error
            // gives an empty result, and an unfinished line is dropped.
            if (::read(fd, &c, 1) != 1)
                break;
            if (c == '\n')
                return line;
            line += c;
        }
        return {};
    }

    // Asked on a connection of the test's own, so the app's shared one starts clean.
    bool waitForService() const
    {
        GError* error = nullptr;
        // Opens a separate connection rather than GIO's shared one. The message bus flag makes it
        // introduce itself to the bus, which is needed before other calls.
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            m_address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        if (!bus) {
            g_clear_error(&error);
            return false;
        }
        bool owned = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!owned && std::chrono::steady_clock::now() < deadline) {
            // Asks the bus itself whether the name has an owner, which does not start the service.
            // A failed call gives null and is tried again until the deadline.
            GVariant* reply = g_dbus_connection_call_sync(
                bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 1000,
                nullptr, nullptr);
            if (reply) {
                // GLib writes a `gboolean`, which is as wide as an int, so the address of a `bool`
                // must not be passed here.
                gboolean has = FALSE;
                g_variant_get(reply, "(b)", &has);
                g_variant_unref(reply);
                owned = has;
            }
            if (!owned)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a daemon's start-up, bounded above
        }
        g_dbus_connection_close_sync(bus, nullptr, nullptr);
        g_object_unref(bus);
        return owned;
    }

    std::string m_root;
    std::string m_address;
    // 0 means no such process is running.
    pid_t m_bus = 0;
    pid_t m_keyring = 0;
};

// Counts lines, not occurrences, so the tests can require that the choice of store is announced
// exactly once.
size_t credentialLines(const platform::LogCapture& log)
{
    size_t n = 0;
    for (const std::string& line : log.lines())
        n += line.find("credentials: ") != std::string::npos;
    return n;
}

bool anyFileHolds(const fs::path& folder, const std::string& bytes)
{
    // A missing folder gives false, so a caller that needs a meaningful "not found" has to check
    // separately that the folder exists, as the keyring test does.
    if (!fs::exists(folder))
        return false;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && slurp(entry.path()).find(bytes) != std::string::npos)
            return true;
    return false;
}

class KeyringCredentialStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = makeTemp("data");
        other = makeTemp("data");
    }
    void TearDown() override
    {
        // The bus address is restored before the bus ends, so the environment never names a dead
        // bus. The member order below gives the same sequence on destruction.
        env.reset();
        session.stop();
        fs::remove_all(folder);
        fs::remove_all(other);
    }
    // `GTEST_SKIP` returns from this helper only, so each test must check `IsSkipped()` right
    // after calling it.
    void startOrSkip(bool withKeyring)
    {
        const std::string why = session.start(withKeyring);
        if (!why.empty())
            GTEST_SKIP() << "no Secret Service for this test: " << why;
        env.emplace("DBUS_SESSION_BUS_ADDRESS", session.address());
    }

    SecretSession session;
    std::optional<ScopedEnv> env;
    std::string folder, other;
};

}  // namespace

TEST_F(KeyringCredentialStoreTest, WithASecretServiceThePasswordGoesToTheKeyringAndNeverToDisk)
{
    startOrSkip(true);
    if (IsSkipped())
        return;
    // The explicit length of 13 is needed because the password contains a NUL, at which a plain
    // literal would end. It shows that quotes and NUL bytes survive the round trip.
    const std::string password("p@ss\"w\0rd-7Qx", 13);
    {
        platform::LogCapture log;
        std::unique_ptr<CredentialStore> store = CredentialStore::open(folder);
        // `open` returns the base type, so the cast is what reveals which store was chosen.
        ASSERT_NE(dynamic_cast<KeyringCredentialStore*>(store.get()), nullptr);
        EXPECT_TRUE(log.contains("credentials: kept in the desktop keyring"));
        EXPECT_EQ(credentialLines(log), 1u) << "said once";
        EXPECT_EQ(store->get("uPass"), "");
        ASSERT_TRUE(store->put("uPass", password));
        ASSERT_TRUE(store->put("other", "x"));
        EXPECT_EQ(store->get("uPass"), password);
        ASSERT_TRUE(store->put("other", "y"));  // a second put replaces, never adds
        EXPECT_EQ(store->get("other"), "y");
        // The count of 4 makes the search include the NUL; without it only "w" would be looked
        // for.
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find("w\0rd", 0, 4), std::string::npos) << line;
    }
    EXPECT_FALSE(fs::exists(folder + "/credentials.json"));
    EXPECT_TRUE(fs::exists(session.keyringFolder())) << "the daemon keeps its keyring on disk";
    // Searches for the part after the NUL. The round trip above has already shown that this part
    // is really stored, so a miss is not due to truncation.
    EXPECT_FALSE(anyFileHolds(session.keyringFolder(), "rd-7Qx")) << "and the password is not in it in clear";
    EXPECT_FALSE(anyFileHolds(folder, "rd-7Qx"));

    std::unique_ptr<CredentialStore> reopened = CredentialStore::open(folder);
    EXPECT_EQ(reopened->get("uPass"), password) << "kept across runs";
    EXPECT_EQ(CredentialStore::open(other)->get("uPass"), "") << "another data folder has a set of its own";
    // Putting an empty string means forgetting the entry.
    ASSERT_TRUE(reopened->put("uPass", ""));
    EXPECT_EQ(reopened->get("uPass"), "");
    // A newly opened store has to ask the keyring, so this would catch an entry cleared merely
    // inside `reopened`.
    EXPECT_EQ(CredentialStore::open(folder)->get("uPass"), "") << "forgotten in the keyring, not only here";
    EXPECT_EQ(reopened->get("other"), "y");
    EXPECT_TRUE(reopened->put("never-kept", "")) << "forgetting what was never kept is no failure";
}

TEST_F(KeyringCredentialStoreTest, APasswordAnOlderRunLeftInTheFileMovesIntoTheKeyring)
{
    startOrSkip(true);
    if (IsSkipped())
        return;
    const std::string file = folder + "/credentials.json";
    ASSERT_TRUE(FileCredentialStore(file).put("uPass", "from-the-file"));
    // Without this, the later check that the file is gone could pass because it was never written.
    ASSERT_TRUE(fs::exists(file));

    platform::LogCapture log;
    // Opening the store does the move; no `get` or `put` is needed to set it off.
    std::unique_ptr<CredentialStore> store = CredentialStore::open(folder);
    ASSERT_NE(dynamic_cast<KeyringCredentialStore*>(store.get()), nullptr);
    EXPECT_EQ(store->get("uPass"), "from-the-file");
    EXPECT_FALSE(fs::exists(file)) << "no clear copy is left behind";
    EXPECT_TRUE(log.contains("moved 1"));
    EXPECT_FALSE(log.contains("from-the-file"));
}

TEST_F(KeyringCredentialStoreTest, ABusWithNoSecretServiceFallsBackToTheFile)
{
    startOrSkip(false);
    if (IsSkipped())
        return;
    platform::LogCapture log;
    std::unique_ptr<CredentialStore> store = CredentialStore::open(folder);
    // Having a bus is not enough: `open` must notice that nobody owns the service's name and
    // choose the file.
    EXPECT_NE(dynamic_cast<FileCredentialStore*>(store.get()), nullptr);
    EXPECT_TRUE(log.contains("credentials: no Secret Service runs: kept in " + folder + "/credentials.json (mode 0600)"));
    EXPECT_EQ(credentialLines(log), 1u);
}

TEST(CredentialStoreChoice, WithNoSessionBusThePasswordGoesToAFileOnlyTheUserReads)
{
    const std::string folder = makeTemp("data");
    const std::string runtime = makeTemp("run");  // no bus socket in it
    {
        ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        // With the address unset, clients look for a socket named `bus` in the runtime folder, so
        // pointing at an empty one closes that way to the real session too.
        ScopedEnv run("XDG_RUNTIME_DIR", runtime);
        platform::LogCapture log;
        std::unique_ptr<CredentialStore> store = CredentialStore::open(folder);
        ASSERT_NE(dynamic_cast<FileCredentialStore*>(store.get()), nullptr);
        EXPECT_TRUE(log.contains("credentials: no Secret Service runs: kept in " + folder + "/credentials.json (mode 0600)"));
        EXPECT_EQ(credentialLines(log), 1u);
        ASSERT_TRUE(store->put("uPass", "in-the-file"));
        struct stat info{};
        ASSERT_EQ(::stat((folder + "/credentials.json").c_str(), &info), 0);
        // The mask drops the file type bits and leaves the permissions: read and write for the
        // owner, nothing for others.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(CredentialStore::open(folder)->get("uPass"), "in-the-file");
        EXPECT_EQ(KeyringCredentialStore::connect(folder), nullptr) << "no bus is launched to ask";
    }
    // The inner block has ended by now, so the environment no longer points to the folder being
    // removed.
    fs::remove_all(folder);
    fs::remove_all(runtime);
}
