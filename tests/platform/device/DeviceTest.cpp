/*
 * Drives the desktop's replacements for the app's Java methods through the bridge and checks what
 * comes out: URLs handed to an opener, message boxes, entry-point calls and records in an outbox
 * file. SetUp installs them with callbacks that write into one shared record, so a test makes a
 * bridge call by class, name, signature and arguments and then reads that record or the file. A
 * temporary folder for each test keeps one test's outbox from reaching the next. The social login
 * test stands apart: it works on a process-wide instance, and its answer arrives when the test
 * host runs a frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/DebugLog.h"
#include "platform/device/DesktopJavaSide.h"
#include "platform/device/DeviceOutbox.h"
#include "platform/device/JavaBridge.h"
#include "platform/device/SocialLogin.h"
#include "platform/testing/TestHost.h"

using platform::DesktopJavaSide;
using platform::DeviceOutbox;
using platform::JavaBridge;
using platform::SocialLogin;

namespace {

constexpr const char* kActivity = "com.quellwork.ludora.AppActivity";
// JNI descriptor: one java.lang.String argument, void return.
constexpr const char* kOneText = "(Ljava/lang/String;)V";

// Owns a fresh directory from construction to destruction. The fixture declares it as its first
// member, so it is destroyed last, after the bridge and the callbacks that may still know a path
// inside it.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string and
        // not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-device-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

struct Answered {
    std::vector<std::string> opened;   // pages handed to the desktop's opener
    std::vector<std::string> told;     // message boxes
    std::vector<std::string> calls;
    // Stands for "no answer yet"; it differs from the code 1 that the fixture configures, so a
    // test can tell silence from a reply.
    int purchaseCode = -99;
    std::string purchaseMessage;
};

// The stand-ins as the app installs them, with entry points that record what they get.
class DesktopJavaSideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        values.deviceId = "dev-1";
        values.uid = "1001";
        values.userName = "desktop";
        values.sid = "sid-1";
        values.purchaseResult = 1;
        values.purchaseMessage = "receipt-xyz";
        values.outboxPath = dir.file("outbox.jsonl");
        entry.setUid = [this](const std::string& uid, const std::string& name) { got.calls.push_back("uid " + uid + " " + name); };
        entry.setDeviceId = [this](const std::string& id) { got.calls.push_back("device " + id); };
        entry.loginSucceed = [this](const std::string& sid) { got.calls.push_back("login " + sid); };
        entry.purchaseResult = [this](const std::string& message, int code) {
            got.purchaseCode = code;
            got.purchaseMessage = message;
        };
        bridge.clear();
        // Assigned before install like the other entry points, so the installed side has it
        // whether it copies the struct or refers to it.
        entry.tell = [this](const std::string& text) { got.told.push_back(text); };
        DesktopJavaSide::install(bridge, {"com.quellwork.ludora"}, values, entry, [this](const std::string& url) {
            // The URL is recorded before the answer is given, so an open that is refused still
            // shows up in the record.
            got.opened.push_back(url);
            return opens;
        });
    }

    TempFolder dir;
    JavaBridge bridge;
    DesktopJavaSide::Values values;
    DesktopJavaSide::EntryPoints entry;
    Answered got;
    // Read through the captured fixture at the moment of the call, so a test can change it after
    // install.
    bool opens = true;   // what the desktop's opener answers
};

TEST_F(DesktopJavaSideTest, AMethodNobodyRegisteredIsSkippedAndReported)
{
    // A row fails if any part of the call does not match. The last row has the right class, name
    // and signature and is still refused, because the list is empty where the signature asks for
    // one string.
    const struct {
        const char* why;
        const char* cls;
        const char* name;
        const char* signature;
        std::vector<std::string> args;
        bool found;
    } cases[] = {
        {"registered", kActivity, "linkAppOrvanta", kOneText, {"com.quellwork.ludora"}, true},
        {"unknown method", kActivity, "rateApp", "()V", {}, false},
        {"another package's class", ".AppActivity", "sendSMS", kOneText, {"x"}, false},
        {"another signature", kActivity, "sendSMS", "(I)V", {}, false},
        {"arguments that do not fit the signature", kActivity, "sendSMS", kOneText, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(bridge.callStaticVoidMethod(c.cls, c.name, c.signature, c.args), c.found);
    }
    // Three of the refused rows name sendSMS, which writes to the outbox whenever it runs, so an
    // empty outbox proves that they were stopped before the method and not merely reported as
    // missing.
    EXPECT_TRUE(DeviceOutbox::readAll(values.outboxPath).empty()) << "nothing ran for a skipped call";
}

// The sibling apps' tiles open the app's page with the desktop's opener; without one the
// player is told so: no tap stays silent.
TEST_F(DesktopJavaSideTest, ALinkToAnotherAppOpensItsPageOrSaysWhyNot)
{
    for (bool desktopOpens : {true, false}) {
        SCOPED_TRACE(desktopOpens ? "an opener" : "no opener");
        opens = desktopOpens;
        // Both rounds share one fixture, so the first round's URLs would otherwise be counted in
        // the second.
        got.opened.clear();
        got.told.clear();
        for (const char* link : {"linkAppChan", "linkAppPoker"})
            ASSERT_TRUE(bridge.callStaticVoidMethod(kActivity, link, kOneText, {"com.quellwork.chan"}));
        // Both links pass the same package id, hence two equal URLs, and they are expected in both
        // rounds. The messages below differ (Chắn, Poker) for that same id, so the game's name
        // there follows the method called and not the argument.
        EXPECT_EQ(got.opened, (std::vector<std::string>(2, DesktopJavaSide::pageOf("com.quellwork.chan"))));
        if (desktopOpens)
            EXPECT_TRUE(got.told.empty());
        else  // the player knows the game by its name, not by its package id
            EXPECT_EQ(got.told, (std::vector<std::string>{"Không mở được trang của trò chơi Chắn trên máy này.",
                                                          "Không mở được trang của trò chơi Poker trên máy này."}));
    }
}

TEST_F(DesktopJavaSideTest, SmsAndPurchaseGoToTheOutboxAndThePurchaseIsAnswered)
{
    const std::string sms = R"({"sid":"8077","syntax":"RZN 4711"})";
    // Holds a real newline between its two fields. The outbox must give it back as one record with
    // the newline intact; splitting on it would break the size check below.
    const std::string buy = "{\"item_id\":\"chip_1\",\n\"uid\":1001}";
    ASSERT_TRUE(bridge.callStaticVoidMethod(kActivity, "sendSMS", kOneText, {sms}));
    // An SMS must not trigger the purchase answer, so the starting value is still there.
    EXPECT_EQ(got.purchaseCode, -99);
    ASSERT_TRUE(bridge.callStaticVoidMethod(kActivity, "paymentIAP", kOneText, {buy}));
    const auto outbox = DeviceOutbox::readAll(values.outboxPath);
    ASSERT_EQ(outbox.size(), 2u);
    EXPECT_EQ(outbox[0], (std::pair<std::string, std::string>{"sendSMS", sms}));
    EXPECT_EQ(outbox[1], (std::pair<std::string, std::string>{"paymentIAP", buy}));
    // The configured result arrives within the bridge call itself; no frame is run in between.
    EXPECT_EQ(got.purchaseCode, 1);
    EXPECT_EQ(got.purchaseMessage, "receipt-xyz");
    // Masking with perms::all leaves the nine read, write and execute bits. They must be exactly
    // 0600, so that other accounts on the machine cannot read the recorded payloads.
    EXPECT_EQ(std::filesystem::status(values.outboxPath).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(DesktopJavaSideTest, DeviceSignInAnswersThroughTheEntryPointsInOrder)
{
    // Has to exist before the call, or the lines logged during sign-in would be missed.
    platform::LogCapture log;
    ASSERT_TRUE(bridge.callStaticVoidMethod(kActivity, "loginByDeviceID", "()V"));
    // The order matters: user and device are set before the login is reported, so code that reacts
    // to the login already finds both. The session id reaches the entry point but must not appear
    // in the log.
    EXPECT_EQ(got.calls, (std::vector<std::string>{"uid 1001 desktop", "device dev-1", "login sid-1"}));
    EXPECT_FALSE(log.contains("sid-1"));
}

TEST(SocialLogin, SignsInWithTheGivenTokenOrRefusesInTheNextFrame)
{
    platform::testing::TestHost host;
    SocialLogin& social = SocialLogin::instance();
    const struct {
        const char* why;
        int code;
        const char* token;
        bool signedIn;
    } cases[] = {
        {"accepted", 0, "tok-1", true},
        {"refused", 3, "tok-1", false},
        {"no token to give", 0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The instance is shared by the whole process, so each row starts by dropping the login
        // and answer of the row before.
        social.reset();
        social.setAnswer(c.code, c.token);
        // No row uses -1 as its code, so it means that the call-back has not run. The lambda holds
        // a reference to this local, which is why the frame that delivers the answer runs within
        // the same iteration.
        int answered = -1;
        social.login("email,public_profile,user_friends", [&](int code, const std::string&) { answered = code; });
        EXPECT_EQ(answered, -1) << "never inside the call";
        EXPECT_FALSE(social.isLoggedIn());
        host.frame();
        // In the third row the configured code is 0 but the token is empty; the call-back must
        // then get something other than 0, since a success without a token would leave the caller
        // with nothing to sign in with.
        EXPECT_EQ(answered == 0, c.signedIn);
        EXPECT_EQ(social.isLoggedIn(), c.signedIn);
        EXPECT_EQ(social.getAccessToken(), c.signedIn ? "tok-1" : "");
        EXPECT_EQ(social.lastPermissions(), "email,public_profile,user_friends");
    }
    social.logout();
    EXPECT_FALSE(social.isLoggedIn());
    EXPECT_EQ(social.getAccessToken(), "");
    social.reset();
}

}  // namespace
