/*
 * Checks that stored secrets survive reopening, can be forgotten, and stay out of the log and out
 * of other users' reach. The file store is tested by writing through one object and reading
 * through a new one on the same path, so that the file answers and not memory. The last case swaps
 * the process-wide store and puts the default back.
 */
#include "platform/store/CredentialStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/base/DebugLog.h"
#include "platform/store/FileCredentialStore.h"

using platform::CredentialStore;
using platform::FileCredentialStore;

namespace {

// A folder of its own for each test, removed with all its contents at the end. mkdtemp writes the
// final name over the X's, so it needs a buffer it may change.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-cred-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives the permission bits alone, and 0 for a file that cannot be examined, which fails a
// comparison with 0600.
unsigned modeOf(const std::string& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

TEST(FileCredentialStore, KeepsSecretsInAFileOnlyTheUserReads)
{
    TempFolder dir;
    const std::string path = dir.file("credentials.json");
    const mode_t oldMask = ::umask(0);  // even a permissive umask gives 0600
    {
        FileCredentialStore store(path);
        // The length is given because the secret has a zero byte inside; without it the string
        // would end after six characters.
        ASSERT_TRUE(store.put("uPass", std::string("p@ss\"w\0rd", 9)));
        ASSERT_TRUE(store.put("other", "x"));
    }
    ::umask(oldMask);
    EXPECT_EQ(modeOf(path), 0600u);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        EXPECT_EQ(entry.path().filename(), "credentials.json") << "no temporary file left behind";

    FileCredentialStore reopened(path);
    EXPECT_EQ(reopened.get("uPass"), std::string("p@ss\"w\0rd", 9));
    EXPECT_EQ(reopened.get("unknown"), "");

    ASSERT_TRUE(reopened.put("uPass", ""));  // "" forgets
    EXPECT_EQ(reopened.get("uPass"), "");
    EXPECT_EQ(slurp(path).find("uPass"), std::string::npos) << "gone from the file, not only from memory";
    FileCredentialStore third(path);
    EXPECT_EQ(third.get("uPass"), "");
    EXPECT_EQ(third.get("other"), "x");
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST(FileCredentialStore, ACorruptOrUnwritableStoreFailsSafely)
{
    TempFolder dir;
    const std::string path = dir.file("credentials.json");
    // The stream is a temporary, so the cut-off JSON is written and closed before the store opens
    // the file.
    std::ofstream(path) << "{\"uPass\":";
    platform::LogCapture log;
    FileCredentialStore store(path);
    EXPECT_EQ(store.get("uPass"), "");
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
    EXPECT_TRUE(log.contains("set aside"));
    EXPECT_FALSE(log.contains("uPass\":"));

    FileCredentialStore nowhere(dir.file("no/such/folder/credentials.json"));
    EXPECT_FALSE(nowhere.put("uPass", "secret"));
    EXPECT_EQ(nowhere.get("uPass"), "") << "what could not be kept is not pretended kept";
    EXPECT_FALSE(log.contains("secret"));
}

TEST(CredentialStore, AnotherStoreCanTakeOver)
{
    // The map lives outside the store, since install() takes the store over and the test still has
    // to look inside.
    struct Keyring : CredentialStore {
        std::map<std::string, std::string>* seen;
        explicit Keyring(std::map<std::string, std::string>* s) : seen(s) {}
        std::string get(const std::string& key) const override { return (*seen)[key]; }
        bool put(const std::string& key, const std::string& text) override { (*seen)[key] = text; return true; }
    };
    // Starts from the default store, whatever was installed before.
    CredentialStore::install(nullptr);
    CredentialStore::instance().put("uPass", "m");
    EXPECT_EQ(CredentialStore::instance().get("uPass"), "m");

    std::map<std::string, std::string> keyring;
    CredentialStore::install(std::make_unique<Keyring>(&keyring));
    CredentialStore::instance().put("uPass", "k");
    EXPECT_EQ(keyring["uPass"], "k");
    // Also needed for cleanup: the installed store points at the local map, which is gone when the
    // test ends.
    CredentialStore::install(nullptr);
    EXPECT_EQ(CredentialStore::instance().get("uPass"), "") << "a fresh memory store";
}

}  // namespace
