/*
 * Checks a key-value store through the file it leaves on disk. The store tests work in throwaway
 * folders: they open a store on prefs.json, change or damage something, then judge the result
 * through another store, the raw bytes or the folder listing. Between them they pin down that a
 * flush replaces the file whole or not at all, and that unreadable bytes are moved aside rather
 * than lost. The last test covers how the data folder is chosen and which permissions a new one
 * gets.
 */
#include "platform/store/PrefStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/DebugLog.h"
#include "platform/store/StoreFile.h"

using platform::PrefStore;
using platform::StoreFile;

namespace {

// Owns a unique folder for the length of a scope and deletes it with everything inside, so
// leftovers from one case cannot change the next.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp replaces the six trailing X characters in place, so the pattern must be a
        // writable string and must end with them.
        std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-prefs-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The unnamed stream is closed at the end of the statement, so the bytes can be read back by the
// very next line.
void spit(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(PrefStore, ValuesSurviveAFlushAndAReopen)
{
    TempFolder dir;
    const std::string path = dir.file("prefs.json");
    {
        // The inner scope ends this store before the next one opens, so what is read back can only
        // come from the file.
        PrefStore store;
        store.open(path);
        EXPECT_FALSE(std::filesystem::exists(path)) << "nothing written before a flush";
        store.setString("uName", "Lan \"Tập sự\"\n\\");
        store.setBool("uRemember", true);
        store.setBool("uAutoLogin", false);
        store.setInt("iTypeLogin", 2);
        // This is -(2^53 + 1), which a double cannot hold: passing through one would round it to
        // -9007199254740992.
        store.setInt("big", -9007199254740993LL);
        ASSERT_TRUE(store.flush());
    }
    PrefStore again;
    again.open(path);
    EXPECT_EQ(again.getString("uName"), "Lan \"Tập sự\"\n\\");
    EXPECT_TRUE(again.getBool("uRemember"));
    // The fallback is the opposite of the stored value, so a lost key would show up as true.
    EXPECT_FALSE(again.getBool("uAutoLogin", true));
    EXPECT_EQ(again.getInt("iTypeLogin"), 2);
    EXPECT_EQ(again.getInt("big"), -9007199254740993LL);
    // a key of another kind, or none, reads as the fallback
    EXPECT_EQ(again.getInt("uName", 7), 7);
    EXPECT_TRUE(again.getBool("iTypeLogin", true));
    EXPECT_EQ(again.getString("missing", "d"), "d");
}

TEST(PrefStore, ACrashMidFlushLeavesTheOldFile)
{
    TempFolder dir;
    const std::string path = dir.file("prefs.json");
    PrefStore store;
    store.open(path);
    store.setString("uName", "old");
    ASSERT_TRUE(store.flush());
    const std::string before = slurp(path);

    store.setString("uName", "new");
    // The hook gets the path of the temporary file before it is renamed over the real one;
    // returning false abandons the flush there.
    store.setBeforeRename([](const std::string& temp) {
        spit(temp, "{\"uName\":\"ne");  // half written when the process dies
        return false;
    });
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(slurp(path), before);

    PrefStore reopened;
    reopened.open(path);
    EXPECT_EQ(reopened.getString("uName"), "old");
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));

    // An empty function removes the hook. The store still holds "new" in memory after the failed
    // flush, so it need not be set again.
    store.setBeforeRename({});
    ASSERT_TRUE(store.flush()) << "the leftover temporary file does not block the next flush";
    reopened.open(path);
    EXPECT_EQ(reopened.getString("uName"), "new");
}

TEST(PrefStore, TwoInstancesOnOneFolderNeverWriteIntoEachOthersFile)
{
    TempFolder dir;
    const std::string path = dir.file("prefs.json");
    PrefStore first, second;
    first.open(path);
    second.open(path);
    first.setString("uName", "first");
    second.setString("uName", "second");
    std::string firstTemp, secondTemp;
    bool secondFlushed = false;
    second.setBeforeRename([&](const std::string& temp) {
        secondTemp = temp;
        return true;
    });
    // The second instance writes its whole file while the first waits to rename its own.
    first.setBeforeRename([&](const std::string& temp) {
        // The order is: first writes its temporary file, second writes and renames its own, then
        // first renames over that. Hence "first" is what remains.
        firstTemp = temp;
        secondFlushed = second.flush();
        return true;
    });
    EXPECT_TRUE(first.flush());
    EXPECT_TRUE(secondFlushed);
    EXPECT_NE(firstTemp, secondTemp);

    PrefStore reopened;
    reopened.open(path);
    EXPECT_EQ(reopened.getString("uName"), "first") << "the last rename wins, whole";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(entry.path().filename(), "prefs.json") << "no temporary file left behind";
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST(PrefStore, ACorruptFileIsSetAsideAndDefaultsUsed)
{
    // The binary case passes its length of 4 because its leading zero byte would otherwise end the
    // string at once. The 200000 open brackets would exhaust the stack of a parser that recurses
    // without a depth limit.
    const struct {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"truncated", "{\"uName\":\"La"},
        {"not an object", "[\"uName\"]"},
        {"empty", ""},
        {"binary", std::string("\x00\xff\xfe{", 4)},
        {"nested past any stack", std::string(200000, '[')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder dir;
        const std::string path = dir.file("prefs.json");
        spit(path, c.bytes);
        platform::LogCapture log;
        PrefStore store;
        store.open(path);
        EXPECT_EQ(store.getString("uName", "none"), "none");
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(slurp(path + ".corrupt"), c.bytes) << "kept for a look, not lost";
        EXPECT_TRUE(log.contains("set aside"));
        // A store that began from a corrupt file must still be able to write a new one in its
        // place.
        store.setBool("isRunBefore", true);
        EXPECT_TRUE(store.flush());
    }
}

TEST(PrefStore, KindsNotWrittenByUsAreIgnored)
{
    TempFolder dir;
    const std::string path = dir.file("prefs.json");
    // This is valid JSON, so unlike a corrupt file it stays where it is. The fraction 1.5 is not
    // cut to 1 but reads as the fallback -1.
    spit(path, R"({"uName":"Lan","x":null,"y":[1],"z":{"a":1},"f":1.5,"iTypeLogin":1})");
    PrefStore store;
    store.open(path);
    EXPECT_EQ(store.getString("uName"), "Lan");
    EXPECT_EQ(store.getInt("iTypeLogin"), 1);
    EXPECT_EQ(store.getInt("f", -1), -1);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(StoreFile, DataFolderFollowsTheFlagThenXdg)
{
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because the setenv calls below may invalidate the pointer from getenv;
    // the variable is process-wide and is put back afterwards.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(StoreFile::dataFolder("/tmp/flag"), "/tmp/flag");
    EXPECT_EQ(StoreFile::dataFolder(""), "/srv/data/orvanta");
    ::setenv("XDG_DATA_HOME", "relative", 1);  // the base directory rules ignore relative paths
    EXPECT_NE(StoreFile::dataFolder(""), "relative/orvanta");
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");

    TempFolder dir;
    const std::string nested = dir.file("a/b/orvanta");
    ASSERT_TRUE(StoreFile::makeFolder(nested));
    struct stat info{};
    ASSERT_EQ(::stat(nested.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the owner alone has access.
    // The parents a and a/b did not exist and are made on the way.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
