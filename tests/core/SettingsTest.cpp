/*
 * Checks how Settings is filled, looked up and located. Values come in through load, which takes a
 * path, or parse, which takes JSON text; both return false on a problem and describe it in a
 * string passed by reference. The tests then read the public fields or ask gameServer and
 * isAllowedPackage. A default-constructed Settings serves as the baseline for values a file leaves
 * out or a refused file must not change. resolvePath is static and needs no loaded object; its
 * test changes the process environment and puts it back.
 */
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(Settings, TheShippedFilePointsEveryServiceAtTheLocalPeer)
{
    Settings settings;
    std::string error;
    // Reads the real file from the source tree, so an edit to config/settings.json can fail the
    // expectations below.
    ASSERT_TRUE(settings.load(std::string(ORVANTA_SOURCE_DIR) + "/config/settings.json", error)) << error;
    for (const std::string* base : {&settings.m_sIdentityBase, &settings.m_sConfigBase, &settings.m_sVersionBase,
                                    &settings.m_sNewsBase, &settings.m_sAvatarBase, &settings.m_sMissionBase,
                                    &settings.m_sSmsTopupBase, &settings.m_sItemListBase, &settings.m_sProbeUrl}) {
        SCOPED_TRACE(*base);
        // rfind with position 0 can match only at the start, so a result of 0 means the base
        // begins with this prefix.
        EXPECT_EQ(base->rfind("http://127.0.0.1:", 0), 0u);
    }
    EXPECT_EQ(settings.m_sAvatarBase.back(), '/');
    EXPECT_TRUE(settings.isAllowedPackage("com.quellwork.ludora"));
    // An allowed name with a suffix added is refused, so a prefix match is not enough.
    EXPECT_FALSE(settings.isAllowedPackage("com.quellwork.ludora.evil"));
    EXPECT_DOUBLE_EQ(settings.m_dConnectTimeout, 5.0);
    EXPECT_DOUBLE_EQ(settings.m_dTotalTimeout, 15.0);
    // 8 << 20 is 8388608 bytes, 8 MiB.
    EXPECT_EQ(settings.m_iMaxReplyBytes, 8 << 20);
    EXPECT_FALSE(settings.gameServer("127.0.0.1", 18481).tls) << "plain TCP to the loopback peer";
}

TEST(Settings, AGameServerIsFoundByHostAndPortThenByHost)
{
    Settings settings;
    std::string problem;
    ASSERT_TRUE(settings.parse(R"({"gameServers":{
        "game.example": {"tls": true},
        "game.example:9934": {"tls": true, "certificateFile": "/etc/orvanta/game.crt"},
        "127.0.0.1:9000": {"tls": true}}})", problem)) << problem;
    struct Case {
        const char* host;
        int port;
        bool tls;
        const char* certificateFile;
    };
    // Port 9934 has its own entry and gets that certificate; 9933 has none and falls back to the
    // bare host, with TLS on and no certificate. A host in neither form gets plain TCP.
    const Case cases[] = {
        {"game.example", 9933, true, ""},
        {"game.example", 9934, true, "/etc/orvanta/game.crt"},
        {"127.0.0.1", 9000, true, ""},
        {"127.0.0.1", 9001, false, ""},  // the list is whole: the shipped loopback entry is not kept
        {"other.example", 9933, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host) + ":" + std::to_string(c.port));
        const Settings::GameServer server = settings.gameServer(c.host, c.port);
        EXPECT_EQ(server.tls, c.tls);
        EXPECT_EQ(server.certificateFile, c.certificateFile);
    }
}

TEST(Settings, ABadFileGivesOneLineNamingTheFileAndTheProblem)
{
    const std::string path = (std::filesystem::temp_directory_path() / "orvanta-settings-test.json").string();
    const struct {
        const char* why;
        const char* text;
        // Only a fragment of the message, since the text around it may vary, such as the byte
        // position after "at byte".
        const char* problem;
    } cases[] = {
        {"truncated", R"({"web":{"identity":"http://x")", "not valid JSON at byte"},
        {"not an object", R"(["http://x"])", "must hold one JSON object"},
        {"address of another kind", R"({"web":{"identity":5}})", "\"web.identity\" must be a text"},
        {"address without a scheme", R"({"web":{"missions":"127.0.0.1:9"}})", "\"web.missions\" must start with http"},
        {"avatar base without its slash", R"({"web":{"avatars":"http://127.0.0.1:9/a"}})", "\"web.avatars\" must end with /"},
        {"no time-out", R"({"http":{"totalTimeoutSeconds":0}})", "\"http.totalTimeoutSeconds\""},
        {"size limit of another kind", R"({"http":{"maxReplyBytes":"8M"}})", "\"http.maxReplyBytes\""},
        {"package list with a number", R"({"javaPackages":["a",3]})", "\"javaPackages\" must be a list of texts"},
        {"section of another kind", R"({"desktop":[]})", "\"desktop\" must be an object"},
        {"game server of another kind", R"({"gameServers":{"10.0.0.5":true}})", "\"gameServers.10.0.0.5\" must be an object"},
        {"TLS switch as a text", R"({"gameServers":{"10.0.0.5":{"tls":"yes"}}})", "\"gameServers.10.0.0.5.tls\" must be true or false"},
        {"certificate file as a list", R"({"gameServers":{"h":{"certificateFile":[]}}})", "\"gameServers.h.certificateFile\" must be a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // closed before load opens the file. Each opening truncates, so nothing of a longer
        // earlier case remains.
        std::ofstream(path) << c.text;
        Settings settings;
        std::string error;
        EXPECT_FALSE(settings.load(path, error));
        EXPECT_EQ(error.rfind("settings file " + path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(settings.m_sIdentityBase, Settings().m_sIdentityBase) << "nothing taken from a bad file";
    }
    // With the file gone, the same path now serves the missing-file case, whose message is
    // compared whole.
    std::filesystem::remove(path);
    Settings settings;
    std::string error;
    EXPECT_FALSE(settings.load(path, error));
    EXPECT_EQ(error, "settings file " + path + ": not found");
}

TEST(Settings, AKeyLeftOutKeepsItsValue)
{
    Settings settings;
    std::string problem;
    // The final slash of the identity address is dropped, the unknown key is no error, and a
    // time-out of 0.2 passes where 0 is refused.
    ASSERT_TRUE(settings.parse(R"({"web":{"identity":"https://id.example/","missions":"http://127.0.0.1:4321"},
                                   "http":{"totalTimeoutSeconds":0.2},"unknown":1})", problem)) << problem;
    EXPECT_EQ(settings.m_sIdentityBase, "https://id.example") << "paths are appended with their own /";
    EXPECT_EQ(settings.m_sMissionBase, "http://127.0.0.1:4321");
    EXPECT_DOUBLE_EQ(settings.m_dTotalTimeout, 0.2);
    // The "http" section is present but lacks this key, so defaults hold key by key, not section
    // by section.
    EXPECT_DOUBLE_EQ(settings.m_dConnectTimeout, 5.0);
    EXPECT_EQ(settings.m_sAvatarBase, Settings().m_sAvatarBase);
}

TEST(Settings, TheFlagWinsOverTheVariableOverTheShippedFile)
{
    const char* old = std::getenv("ORVANTA_SETTINGS");
    // Copied before setenv, which may invalidate the pointer getenv returned; afterwards old is
    // only tested for null.
    const std::string saved = old ? old : "";
    ::setenv("ORVANTA_SETTINGS", "/from/env.json", 1);
    // The variable is still set here, so this shows the flag beating it, not just filling a gap.
    EXPECT_EQ(Settings::resolvePath("/from/flag.json"), "/from/flag.json");
    EXPECT_EQ(Settings::resolvePath(""), "/from/env.json");
    ::unsetenv("ORVANTA_SETTINGS");
    EXPECT_EQ(Settings::resolvePath(""), std::string(ORVANTA_SOURCE_DIR) + "/config/settings.json");
    // If the variable was unset at the start, the unsetenv above has already restored that state.
    // The checks are EXPECTs, so a failed one still reaches this line.
    if (old)
        ::setenv("ORVANTA_SETTINGS", saved.c_str(), 1);
}

}  // namespace
