/*
 * Talks to the web server over HTTP as the game's client would and checks its files, avatars,
 * accounts and sessions. Each test gets a new server on a free port with the shipped data, so
 * accounts and sessions made in one do not reach the next. Replies are searched for short JSON
 * fragments, where status 1 means done and 0 refused. What the server keeps is checked through its
 * request log, its account list and the session listener.
 */
#include "tools/peer/WebPeer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tools/peer/PasswordHash.h"

namespace {

// Loads the shipped data and sets a game port that the configuration test can look for. The check
// is an EXPECT because an ASSERT cannot be used in a function that returns a value.
WebPeer::Data shipped()
{
    WebPeer::Data data;
    std::string error;
    EXPECT_TRUE(WebPeer::Data::load(WebPeer::Data::defaultFolder(), data, error)) << error;
    data.gamePort = 9933;
    return data;
}

class WebPeerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Port 0 lets the system pick a free one, so the client can only be made after the start.
        // If the start fails, the test body is not run.
        ASSERT_GT(peer.start(0), 0);
        client = std::make_unique<httplib::Client>("127.0.0.1", peer.port());
        client->set_connection_timeout(5);
        client->set_read_timeout(5);
    }
    WebPeer peer{shipped()};
    std::unique_ptr<httplib::Client> client;
};

TEST_F(WebPeerTest, ServesTheFilesFromItsDataAndPointsTheConfigurationAtItsGameServer)
{
    auto version = client->Get("/clientadroind/version.txt");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 200);
    EXPECT_NE(version->body.find("com.quellwork.ludora"), std::string::npos);
    auto config = client->Get("/config/orvanta_config.txt");
    ASSERT_TRUE(config);
    EXPECT_NE(config->body.find("\"9933\""), std::string::npos);
    // Nothing of the placeholders may be left once the game server's address has been filled in.
    EXPECT_EQ(config->body.find("${GAME_"), std::string::npos);
    auto missing = client->Get("/no/such/file");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    const auto log = peer.requests();
    // The request that got a 404 is logged like the two that were served.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].path, "/no/such/file");
}

TEST_F(WebPeerTest, AvatarsArePicturesOfTheirKey)
{
    auto a = client->Get("/avatar/1001.ava");
    auto b = client->Get("/avatar/1002.ava");
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(a->status, 200);
    // These eight bytes open every PNG file.
    EXPECT_EQ(a->body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The picture depends on the key alone, so making it here gives the same bytes as the server
    // sent.
    EXPECT_EQ(a->body, WebPeer::avatarPng("1001"));
    EXPECT_NE(a->body, b->body);
    // In turn: an encoded slash that tries to leave the folder, an empty key, and another file
    // ending.
    for (const char* bad : {"/avatar/..%2Fx.ava", "/avatar/.ava", "/avatar/1001.png"}) {
        SCOPED_TRACE(bad);
        auto r = client->Get(bad);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 404);
    }
}

TEST_F(WebPeerTest, SignInIssuesSessionsTheOtherServicesAccept)
{
    std::set<std::string> told;
    // Setting the listener also reports the sessions that exist already, so one that is set late
    // misses none of them.
    peer.setSessionListener([&](const std::string& sid, const std::string&, int32_t) { told.insert(sid); });
    EXPECT_EQ(told.count("peer-device-session-0001"), 1u) << "the advance sessions are told at once";

    auto wrong = client->Post("/users/login", "username=lan&password=nope&device=2", "application/x-www-form-urlencoded");
    ASSERT_TRUE(wrong);
    EXPECT_NE(wrong->body.find("\"status\":0"), std::string::npos);
    auto right = client->Post("/users/login", "username=lan&password=lan-pass&device=2", "application/x-www-form-urlencoded");
    ASSERT_TRUE(right);
    EXPECT_NE(right->body.find("\"status\":1"), std::string::npos);
    EXPECT_NE(right->body.find("\"uid\":\"1002\""), std::string::npos);
    // The 7 skips "sid":" up to the first character of the id.
    const size_t at = right->body.find("\"sid\":\"") + 7;
    const std::string sid = right->body.substr(at, right->body.find('"', at) - at);
    // The listener must have run by the time the reply is here, because a client may take this id
    // to the game server straight away.
    EXPECT_EQ(told.count(sid), 1u);

    // A valid session is not enough by itself: it must also belong to the uid in the request. The
    // session here is that of uid 1002, so asking for 1001 gives 401.
    const struct {
        const char* why;
        std::string target;
        int status;
    } cases[] = {
        {"own session", "/v1/box/treasure/list?uid=1002&aid=30&sid=" + sid, 200},
        {"another account's uid", "/v1/box/treasure/list?uid=1001&aid=30&sid=" + sid, 401},
        {"unknown session", "/v1/box/mission/list?uid=1002&aid=30&sid=made-up", 401},
        {"no session", "/v1/box/mission?uid=1002&aid=30&bid=1", 401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto r = client->Get(c.target.c_str());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
    }
    const auto logged = peer.requestsTo("/users/login");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[1].params.find("password")->second, "lan-pass") << "the log keeps what tests check";
}

TEST_F(WebPeerTest, AReplyCanBeSetForAPath)
{
    // A reply set this way replaces the path's own handling, session check included: "sid=x" is no
    // session, yet the answer is the 500 and not a 401.
    peer.setReply("/v1/box/mission", {500, R"({"status":1})", "application/json"});
    auto r = client->Get("/v1/box/mission?uid=1&aid=2&sid=x&bid=3");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 500);
    EXPECT_EQ(r->body, R"({"status":1})");
    WebPeer::Data data;
    std::string error;
    EXPECT_FALSE(WebPeer::Data::load("/no/such/folder", data, error));
    EXPECT_NE(error.find("/no/such/folder/"), std::string::npos);
}

TEST_F(WebPeerTest, IdentityRefusalsSayWhy)
{
    // Without a reply this returns an empty text, so the search for a fragment fails and nothing
    // is read through a null result.
    auto post = [&](const char* path, const std::string& body) {
        auto r = client->Post(path, body, "application/x-www-form-urlencoded");
        EXPECT_TRUE(r);
        return r ? r->body : std::string();
    };
    const std::string lan = post("/users/login", "username=lan&password=lan-pass&device=2");
    const size_t at = lan.find("\"sid\":\"") + 7;
    const std::string sid = lan.substr(at, lan.find('"', at) - at);
    // The end of a valid registration form. The "terms not agreed" case leaves it out because it
    // needs chkAgreement=0.
    const std::string reg = "&email=&chkAgreement=1&device=1";
    const struct {
        const char* why;
        const char* path;
        std::string body;
        const char* expected;  // a fragment of the reply
    } cases[] = {
        {"no name", "/users/register", "username=&password=p&confirm_password=p" + reg, "\"status\":0"},
        {"no password", "/users/register", "username=new&password=&confirm_password=" + reg, "\"status\":0"},
        {"repeat differs", "/users/register", "username=new&password=p&confirm_password=q" + reg, "\"status\":0"},
        {"terms not agreed", "/users/register", "username=new&password=p&confirm_password=p&chkAgreement=0", "\"status\":0"},
        {"name taken", "/users/register", "username=lan&password=p&confirm_password=p" + reg, "\"status\":0"},
        {"unknown session", "/password/mchange", "oldPass=lan-pass&newPass=n&confirmPass=n&device=1&gate=44&session=x",
         "\"status\":0"},
        {"every fault listed", "/password/mchange", "oldPass=bad&newPass=&confirmPass=n&device=1&gate=44&session=" + sid,
         R"("err":["Mật khẩu cũ không đúng","Mật khẩu mới không được để trống","Mật khẩu mới nhập lại không khớp"])"},
        {"social token for another app", "/facebook/fblogin", "token=peer-social-token-0001&app=fb11", "\"status\":0"},
        {"no device", "/deviceid/gencode", "device_id=", "\"code\":0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NE(post(c.path, c.body).find(c.expected), std::string::npos);
    }
    // A fresh load of the shipped data gives the number to compare with. One registration kept by
    // mistake would make it differ.
    EXPECT_EQ(peer.accounts().size(), shipped().accounts.size()) << "no refused registration was kept";
    // Signing in with the old password still works, so neither of the two failed changes has
    // touched the account.
    EXPECT_NE(post("/users/login", "username=lan&password=lan-pass&device=2").find("\"status\":1"), std::string::npos)
        << "no refused change was kept";
}

TEST_F(WebPeerTest, PasswordsAreKeptOnlyAsSaltedHashes)
{
    // The password is "bí mật" as percent-encoded UTF-8, so the match below also shows that the
    // form was decoded before hashing.
    auto r = client->Post("/users/register", "username=tu&password=b%C3%AD%20m%E1%BA%ADt&confirm_password=b%C3%AD%20m%E1%BA%ADt&email=&chkAgreement=1&device=1",
                          "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    ASSERT_NE(r->body.find("\"status\":1"), std::string::npos);
    for (const WebPeer::Account& a : peer.accounts()) {
        SCOPED_TRACE(a.uid);
        // Either hash may be empty, for an account that has no password or no social token. One
        // that is present must have the stored form.
        EXPECT_TRUE(a.passwordHash.empty() || peer::PasswordHash::wellFormed(a.passwordHash));
        EXPECT_TRUE(a.socialTokenHash.empty() || peer::PasswordHash::wellFormed(a.socialTokenHash));
        if (a.username == "tu") {
            EXPECT_TRUE(peer::PasswordHash::verify("bí mật", a.passwordHash));
        }
    }

    // A data file with a password in the clear is refused whole.
    const std::filesystem::path folder = ::testing::TempDir() + "webpeer-" + std::to_string(::getpid());
    // The process id in the folder's name keeps two runs at the same time from writing over each
    // other's copy.
    std::filesystem::create_directories(folder);
    // All the shipped data is copied, so the accounts file written below is the only thing that
    // loading can object to.
    std::filesystem::copy(WebPeer::Data::defaultFolder(), folder,
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    for (const char* account : {R"([{"username":"lan","password":"lan-pass","uid":1}])",
                                R"([{"username":"","uid":1,"socialToken":"peer-social-token-0001"}])"}) {
        SCOPED_TRACE(account);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // file before the load reads it.
        std::ofstream(folder / "accounts.json", std::ios::trunc) << account;
        WebPeer::Data data;
        std::string error;
        EXPECT_FALSE(WebPeer::Data::load(folder.string(), data, error));
        // The message must name the file and the account's position, but not repeat the password
        // or token that it found there.
        EXPECT_NE(error.find("accounts.json: account 0"), std::string::npos) << error;
        EXPECT_EQ(error.find("peer-social-token-0001"), std::string::npos);
        EXPECT_EQ(error.find("lan-pass"), std::string::npos);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
