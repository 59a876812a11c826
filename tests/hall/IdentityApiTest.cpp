/*
 * Checks the identity client at two levels. The first group of tests builds forms and replies by
 * hand and compares the exact request text and the values the readers return. The second group
 * sends the same forms through the web client to a local peer and looks at both ends of the
 * exchange. Both work on process-wide settings, so the base fixture saves them, points them at a
 * test address and puts them back. Replies arrive in a frame of the test host and not inside the
 * send, so a test has to pump frames before it looks at a result.
 */
#include "hall/IdentityApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/GVariables.h"
#include "core/Settings.h"
#include "platform/base/DebugLog.h"
#include "platform/device/DesktopJavaSide.h"
#include "platform/device/DeviceOutbox.h"
#include "platform/device/JavaBridge.h"
#include "platform/testing/TestHost.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebResponse.h"
#include "tools/peer/WebPeer.h"

using namespace std::chrono_literals;
using platform::WebRequest;
using platform::WebResponse;
using Outcome = IdentityApi::Outcome;

namespace {

// Builds a reply by hand, so a reader can be tested without a transport. The status and the
// success flag are set separately because the tables need mixed cases, such as status 200 with a
// transfer that did not finish. A status of -1 with no success is how the tables write a request
// that got no answer.
WebResponse* reply(long status, bool succeed, const std::string& body, const std::string& error = "")
{
    WebResponse* r = WebResponse::create(WebRequest::create());
    r->setResponseCode(status);
    r->setSucceed(succeed);
    r->setResponseData(body);
    r->setErrorBuffer(error);
    return r;
}

// Settings, the web client, the Java bridge and the package name are shared by the whole process.
// Whatever a test changes there has to be undone in the teardown, or the next test starts from it.
class IdentityApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The whole settings object is copied before the address is replaced, so a test may change
        // further settings, such as the recovery short code, without a restore of its own.
        saved = Settings::instance();
        Settings::instance().m_sIdentityBase = "https://id.example";
    }
    void TearDown() override
    {
        // The hook and the Java handlers that tests install hold references to locals of the test
        // body. They must be gone before another test makes a request or a call that would run
        // them.
        platform::WebClient::instance().setTransportHook({});
        platform::WebClient::instance().dropAll();
        platform::JavaBridge::instance().clear();
        Settings::instance() = saved;
        // The package name lives outside the settings copy, so it is put back by hand to a fixed
        // value. A test that changes another global needs a line here too.
        GVariables::m_sAppPackage = "com.quellwork.ludora";
    }

    platform::testing::TestHost host;
    Settings saved;
};

// Bodies are compared as whole strings, so moving, adding or dropping a field fails the test even
// when the values are right.
TEST_F(IdentityApiTest, FormsKeepTheFieldOrderFixedValuesAndEncodeEveryValue)
{
    const std::string odd = "a&b=c d ư";  // "ư" is two UTF-8 bytes
    // The expected encoding of the line above: & becomes %26, = becomes %3D, a space becomes %20
    // and not +, and the two bytes of ư become %C6 and %B0. An unescaped & or = in a value would
    // split it into further fields.
    const std::string enc = "a%26b%3Dc%20d%20%C6%B0";
    // The registration rows pin how the partner number picks the gate: 0 gives 33, 1 gives 06 with
    // its leading zero, and 5 gives 116. For 2 and -1 the field is left out altogether and is not
    // sent empty. Empty user input, in contrast, still sends its key, as in username=&password=.
    const struct {
        const char* why;
        IdentityApi::Form form;
        std::string body;
        const char* url;
        const char* tag;
        // True for the device code row alone; the sign-in, registration and password forms expect
        // false.
        bool immediate;
    } cases[] = {
        {"account sign-in", IdentityApi::loginForm(odd, odd), "username=" + enc + "&password=" + enc + "&device=2",
         "https://id.example/users/login", "loginSendLogin", false},
        {"social sign-in", IdentityApi::facebookLoginForm(odd), "token=" + enc + "&app=fb10",
         "https://id.example/facebook/fblogin", "loginFacebookSendLogin", false},
        {"registration, partner 0", IdentityApi::registrationForm(odd, "p", "q", "e@x", 0),
         "username=" + enc + "&password=p&confirm_password=q&email=e%40x&chkAgreement=1&device=1&gate=33",
         "https://id.example/users/register", "registerSendRegister", false},
        {"registration, partner 1", IdentityApi::registrationForm("", "", "", "", 1),
         "username=&password=&confirm_password=&email=&chkAgreement=1&device=1&gate=06",
         "https://id.example/users/register", "registerSendRegister", false},
        {"registration, partner 5", IdentityApi::registrationForm("u", "p", "p", "", 5),
         "username=u&password=p&confirm_password=p&email=&chkAgreement=1&device=1&gate=116",
         "https://id.example/users/register", "registerSendRegister", false},
        {"registration, partner 2: no gate", IdentityApi::registrationForm("u", "p", "p", "", 2),
         "username=u&password=p&confirm_password=p&email=&chkAgreement=1&device=1",
         "https://id.example/users/register", "registerSendRegister", false},
        {"registration, partner -1: no gate", IdentityApi::registrationForm("u", "p", "p", "", -1),
         "username=u&password=p&confirm_password=p&email=&chkAgreement=1&device=1",
         "https://id.example/users/register", "registerSendRegister", false},
        {"password change", IdentityApi::passwordChangeForm("o", odd, "c", "s&1"),
         "oldPass=o&newPass=" + enc + "&confirmPass=c&device=1&gate=44&session=s%261",
         "https://id.example/password/mchange", "", false},
        {"device code", IdentityApi::deviceCodeForm(odd), "device_id=" + enc, "https://id.example/deviceid/gencode", "",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The request is only built here and never sent, so the callback can be empty and no peer
        // is needed.
        WebRequest* r = IdentityApi::request(c.form, [](WebResponse*) {});
        EXPECT_EQ(r->body(), c.body);
        EXPECT_EQ(r->url(), c.url);
        EXPECT_EQ(r->tag(), c.tag);
        EXPECT_EQ(r->method(), WebRequest::Method::Post);
        EXPECT_TRUE(r->headers().empty()) << "no header of our own";
        // The flag is expected on the device code form as well, though that form carries no
        // password or token.
        EXPECT_TRUE(r->holdsSecret());
        EXPECT_EQ(IdentityApi::isImmediate(c.form.exchange), c.immediate);
    }
}

// One table drives the three sign-in readers, because the same reply means different things to
// them. The account and social readers demand a session id before they report success; the
// registration reader does not.
TEST_F(IdentityApiTest, SignInRepliesNeedASessionId)
{
    using Reader = IdentityApi::SignIn (*)(const WebResponse*);
    // The three readers share one signature, so a plain function pointer in the row selects which
    // of them runs.
    const Reader login = &IdentityApi::readLogin;
    const Reader social = &IdentityApi::readFacebookLogin;
    const Reader registration = &IdentityApi::readRegistration;
    const std::string loginFailed = IdentityApi::kLoginFailed;
    const std::string socialFailed = IdentityApi::kFacebookLoginFailed;
    // Nothing means there was no reply object, Failed that no usable answer came, and Refused that
    // the server answered without granting a session. Registration departs from this: a null reply
    // is Failed with a text of its own, and a body that is not JSON is Refused with an empty
    // message. For the account reader an answer is usable when the transfer succeeded or the
    // status is 200, so 201 whole and 200 cut short both count, while a 500 with a valid body does
    // not.
    const struct {
        const char* why;
        Reader read;
        // False passes a null pointer to the reader, which it must accept; the remaining reply
        // columns are then ignored.
        bool response;
        long status;
        bool succeed;
        const char* body;
        Outcome outcome;
        std::string message;
        const char* sid;
        // The account reader takes uid from text, so "12ab" gives 12, "x" gives 0 and a JSON
        // number 5 also gives 0. The registration reader is the reverse: the number 2001 is read
        // and the text "2001" gives 0. Merging the two would break one of them.
        int32_t uid;
    } cases[] = {
        // account sign-in
        {"no reply", login, false, -1, false, "", Outcome::Nothing, "", "", 0},
        {"no answer", login, true, -1, false, "", Outcome::Failed, loginFailed, "", 0},
        {"server error", login, true, 500, false, R"({"status":1,"sid":"s"})", Outcome::Failed, loginFailed, "", 0},
        {"201 counts when whole", login, true, 201, true, R"({"status":1,"sid":"s","uid":"7"})", Outcome::Succeeded, "", "s", 7},
        {"200 counts even when cut short", login, true, 200, false, R"({"status":1,"sid":"s","uid":"7"})", Outcome::Succeeded, "", "s", 7},
        {"signed in", login, true, 200, true, R"({"status":1,"err":"","sid":"s-1","uid":"1002"})", Outcome::Succeeded, "", "s-1", 1002},
        {"uid read like atoi", login, true, 200, true, R"({"status":1,"sid":"s","uid":"12ab"})", Outcome::Succeeded, "", "s", 12},
        {"uid not a number", login, true, 200, true, R"({"status":1,"sid":"s","uid":"x"})", Outcome::Succeeded, "", "s", 0},
        {"uid as a number is not read", login, true, 200, true, R"({"status":1,"sid":"s","uid":5})", Outcome::Succeeded, "", "s", 0},
        {"refused", login, true, 200, true, R"({"status":0,"err":"Sai mật khẩu"})", Outcome::Refused, "Sai mật khẩu", "", 0},
        {"refused without err", login, true, 200, true, R"({"status":0})", Outcome::Refused, "", "", 0},
        {"status as text", login, true, 200, true, R"({"status":"1","sid":"s"})", Outcome::Refused, "", "", 0},
        {"status 1 without sid", login, true, 200, true, R"({"status":1,"err":"hết phiên","uid":"3"})", Outcome::Refused, "hết phiên", "", 0},
        {"status 1 with an empty sid", login, true, 200, true, R"({"status":1,"sid":""})", Outcome::Refused, "", "", 0},
        {"not JSON", login, true, 200, true, "<html>", Outcome::Failed, loginFailed, "", 0},
        {"not an object", login, true, 200, true, "[1]", Outcome::Failed, loginFailed, "", 0},
        {"cut short", login, true, 200, true, R"({"status":1,"sid":"s)", Outcome::Failed, loginFailed, "", 0},
        {"empty body", login, true, 200, true, "", Outcome::Failed, loginFailed, "", 0},
        // social sign-in: anything but a session is one box
        {"no reply", social, false, -1, false, "", Outcome::Nothing, "", "", 0},
        {"no answer", social, true, -1, false, "", Outcome::Failed, socialFailed, "", 0},
        {"signed in", social, true, 200, true, R"({"data":{"sid":"f-1","uid":"1003","display_name":"Minh"}})", Outcome::Succeeded, "", "f-1", 1003},
        {"refused with err", social, true, 200, true, R"({"status":0,"err":"x"})", Outcome::Refused, "x", "", 0},
        {"refused without err", social, true, 200, true, R"({"status":0})", Outcome::Refused, socialFailed, "", 0},
        {"data without sid", social, true, 200, true, R"({"data":{"uid":"3"}})", Outcome::Refused, socialFailed, "", 0},
        {"data not an object", social, true, 200, true, R"({"data":"s"})", Outcome::Refused, socialFailed, "", 0},
        {"not JSON", social, true, 200, true, "oops", Outcome::Failed, socialFailed, "", 0},
        // registration: the player is not signed in by it, so no session is demanded
        {"no reply", registration, false, -1, false, "", Outcome::Failed, IdentityApi::kRegistrationNoReply, "", 0},
        {"no answer", registration, true, -1, false, "", Outcome::Failed, "Couldn't connect to server", "", 0},
        {"registered", registration, true, 200, true, R"({"status":1,"sid":"r-1","uid":2001})", Outcome::Succeeded, IdentityApi::kRegistered, "r-1", 2001},
        {"uid as text is not read", registration, true, 200, true, R"({"status":1,"uid":"2001"})", Outcome::Succeeded, IdentityApi::kRegistered, "", 0},
        {"refused", registration, true, 200, true, R"({"status":0,"err":"Tên đã có"})", Outcome::Refused, "Tên đã có", "", 0},
        {"not JSON", registration, true, 200, true, "<html>", Outcome::Refused, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each reply carries the same transport error, yet only the registration row without an
        // answer expects to see it. The account and social readers must show their own fixed texts
        // instead.
        const WebResponse* r = c.response ? reply(c.status, c.succeed, c.body, "Couldn't connect to server") : nullptr;
        const IdentityApi::SignIn got = c.read(r);
        EXPECT_EQ(got.outcome, c.outcome);
        EXPECT_EQ(got.message, c.message);
        EXPECT_EQ(got.sid, c.sid);
        EXPECT_EQ(got.uid, c.uid);
    }
    // The display name has no column in the table, so it is checked by itself. The reply also
    // lacks a uid, which must not stop the name from being read.
    EXPECT_EQ(IdentityApi::readFacebookLogin(reply(200, true, R"({"data":{"sid":"f","display_name":"Minh"}})")).displayName,
              "Minh");
    // These bodies are joined as std::string because the table holds C strings, which would end at
    // the NUL. The first has the NUL inside the sid, the second after a complete object. A reader
    // that stopped at the NUL would take the second for a valid sign-in, so the full length has to
    // be parsed.
    for (const std::string& body : {std::string(R"({"status":1,"sid":"s)") + '\0' + R"(","uid":"7"})",
                                    std::string(R"({"status":1,"sid":"s"})") + '\0'}) {
        SCOPED_TRACE("a NUL inside the account sign-in reply");
        const IdentityApi::SignIn got = IdentityApi::readLogin(reply(200, true, body));
        EXPECT_EQ(got.outcome, Outcome::Failed);
        EXPECT_EQ(got.message, loginFailed);
    }
}

// The rule behind the rows: something is shown only if the body is an object with an err member,
// and the popup closes only if, besides that, status is the number 1. A status of "1" as text
// therefore leaves the popup open, and status 1 without err shows nothing and closes nothing.
TEST_F(IdentityApiTest, PasswordChangeRepliesAreReadFromTheBodyWhateverTheStatus)
{
    const struct {
        const char* why;
        bool response;
        long status;
        const char* body;
        bool show;
        bool close;
        // Each text in err is followed by a full stop and a space, the last one too. So ["a","b"]
        // gives "a. b. ", and ["a",3,null,"b"] gives the same because the elements that are not
        // text are skipped. An empty array gives an empty message but is still shown.
        const char* message;
    } cases[] = {
        {"no reply", false, -1, "", false, false, ""},
        {"two texts, status 1", true, 200, R"({"status":1,"err":["a","b"]})", true, true, "a. b. "},
        {"a refusal stays open", true, 200, R"({"status":0,"err":["Mật khẩu cũ không đúng"]})", true, false, "Mật khẩu cũ không đúng. "},
        {"status 1 without err", true, 200, R"({"status":1})", false, false, ""},
        {"a 500 body still counts", true, 500, R"({"status":1,"err":["ok"]})", true, true, "ok. "},
        {"an empty err array", true, 200, R"({"status":1,"err":[]})", true, true, ""},
        {"err as one text", true, 200, R"({"status":0,"err":"x"})", true, false, "x. "},
        {"non-text elements skipped", true, 200, R"({"err":["a",3,null,"b"]})", true, false, "a. b. "},
        {"status as text keeps the popup", true, 200, R"({"status":"1","err":["a"]})", true, false, "a. "},
        {"not JSON", true, 200, "<html>", false, false, ""},
        {"not an object", true, 200, R"(["a"])", false, false, ""},
        {"no answer", true, -1, "", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Success is derived from the status, so the 500 row is a failed transfer whose body must
        // be read all the same. This differs from the account sign-in, where a 500 is a failure
        // whatever it contains.
        const IdentityApi::PasswordChange got =
            IdentityApi::readPasswordChange(c.response ? reply(c.status, c.status == 200, c.body) : nullptr);
        EXPECT_EQ(got.show, c.show);
        EXPECT_EQ(got.closePopup, c.close);
        EXPECT_EQ(got.message, c.message);
    }
}

// Covers the whole recovery path in small steps: reading the code, building the message text, and
// handing that text to the Java side.
TEST_F(IdentityApiTest, DeviceCodeRepliesAndTheRecoverySms)
{
    // Only code 1 succeeds, and the server's message is then dropped, as "hidden" shows. Without
    // data the outcome is still a success, with SMS code 0. A body that is not JSON gives Nothing
    // here and no failure text, unlike in the sign-in readers.
    const struct {
        const char* why;
        bool response;
        long status;
        bool succeed;
        const char* body;
        Outcome outcome;
        std::string message;
        int32_t code;
    } cases[] = {
        {"no reply", false, -1, false, "", Outcome::Nothing, "", 0},
        {"no answer", true, -1, false, "", Outcome::Failed, IdentityApi::kDeviceCodeFailed, 0},
        {"code 1", true, 200, true, R"({"code":1,"message":"hidden","data":{"sms_code":12}})", Outcome::Succeeded, "", 12},
        {"code 1 without data", true, 200, true, R"({"code":1})", Outcome::Succeeded, "", 0},
        {"refused", true, 200, true, R"({"code":0,"message":"Thiết bị lạ"})", Outcome::Refused, "Thiết bị lạ", 0},
        {"no code", true, 200, true, R"({"message":"m"})", Outcome::Refused, "m", 0},
        {"not JSON", true, 200, true, "<html>", Outcome::Nothing, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const IdentityApi::DeviceCode got =
            IdentityApi::readDeviceCode(c.response ? reply(c.status, c.succeed, c.body) : nullptr);
        EXPECT_EQ(got.outcome, c.outcome);
        EXPECT_EQ(got.message, c.message);
        EXPECT_EQ(got.smsCode, c.code);
    }

    // The short code goes into sid and the number follows the fixed prefix in syntax, so 12 with
    // "8077" gives the text below.
    Settings::instance().m_sRecoveryShortCode = "8077";
    EXPECT_EQ(IdentityApi::recoverySms(12), R"({"sid":"8077","syntax":"RZN 12"})");
    // This setting has five characters, one of them a quote. In the raw literal below the
    // backslash is a real character, so the test demands the quote in its escaped form; without it
    // the JSON text would end after 80.
    Settings::instance().m_sRecoveryShortCode = "80\"77";
    EXPECT_EQ(IdentityApi::recoverySms(-3), R"({"sid":"80\"77","syntax":"RZN -3"})") << "the setting stays one JSON text";

    // This has to come before the handler is registered, since it checks the answer for a bridge
    // on which no one takes the call.
    EXPECT_FALSE(IdentityApi::sendRecoverySms(12)) << "no Java side: skipped and reported";
    std::vector<std::string> sent;
    // The signature describes one string argument and no result, so the handler records the first
    // argument only. The class is registered under a package other than the usual one on purpose.
    platform::JavaBridge::instance().registerStaticMethod(
        "com.quellwork.other.AppActivity", "sendSMS", "(Ljava/lang/String;)V",
        [&](const std::vector<std::string>& args) { sent.push_back(args.at(0)); });
    // The call finds the handler only if the class name is put together from this global at the
    // time of sending. A fixed class name would miss it and the send would return false.
    GVariables::m_sAppPackage = "com.quellwork.other";
    Settings::instance().m_sRecoveryShortCode = "8077";
    EXPECT_TRUE(IdentityApi::sendRecoverySms(12));
    // Comparing the whole list also proves that the handler ran once and not twice.
    EXPECT_EQ(sent, std::vector<std::string>{R"({"sid":"8077","syntax":"RZN 12"})"});
}

// The address uses plain http to a remote host. The send must be answered with an ordinary
// failure, so the caller shows its usual text, and the transport must not be reached at all.
TEST_F(IdentityApiTest, ASecretFormNeverLeavesForAPlainRemoteHost)
{
    Settings::instance().m_sIdentityBase = "http://id.example";
    std::vector<std::string> reached;
    // The hook notes the address of whatever gets as far as the transport, which makes the empty
    // list at the end meaningful. The teardown removes it because it refers to a local.
    platform::WebClient::instance().setTransportHook([&](const std::string& u) { reached.push_back(u); });
    platform::CancelToken owner;
    IdentityApi::SignIn got;
    bool answered = false;
    IdentityApi::send(IdentityApi::loginForm("lan", "lan-pass"), owner, [&](WebResponse* r) {
        answered = true;
        got = IdentityApi::readLogin(r);
    });
    // Even a request turned down locally is answered later. Callers may thus rely on their
    // callback not running while they are still inside the send.
    EXPECT_FALSE(answered) << "not inside the send";
    // One frame is enough to deliver the answer, as no network is involved.
    host.frame();
    ASSERT_TRUE(answered);
    EXPECT_EQ(got.outcome, Outcome::Failed);
    EXPECT_EQ(got.message, IdentityApi::kLoginFailed);
    EXPECT_TRUE(reached.empty());
}

// Every exchange through the real client to the peer's identity service.
class IdentityExchangeTest : public IdentityApiTest {
protected:
    // The base setup must run first: it saves the settings before the address is replaced by the
    // peer's. There is no teardown here, so the base one restores them.
    void SetUp() override
    {
        IdentityApiTest::SetUp();
        WebPeer::Data data;
        std::string error;
        ASSERT_TRUE(WebPeer::Data::load(WebPeer::Data::defaultFolder(), data, error)) << error;
        peer = std::make_unique<WebPeer>(data);
        // Port 0 leaves the choice of a free port to the system, so test runs do not collide. The
        // base address below is read after the start, when the port is known.
        ASSERT_GT(peer->start(0), 0);
        Settings::instance().m_sIdentityBase = peer->baseUrl();
    }

    // Sends and runs the reply inside a frame; the reply as the callback saw it.
    template <class Result>
    Result exchange(const IdentityApi::Form& form, Result (*read)(const WebResponse*))
    {
        // Starts as an empty result, which is what the caller gets if no reply comes in time. The
        // callback writes into these locals, which is why the wait stands before the return.
        Result result{};
        bool answered = false;
        IdentityApi::send(form, owner, [&](WebResponse* r) {
            answered = true;
            result = read(r);
        });
        // A non-fatal check, because the fatal kind returns without a value and cannot be used in
        // a function that has a result. The wait is limited to 5 seconds.
        EXPECT_TRUE(host.pumpUntil([&] { return answered; }, 5.0));
        return result;
    }

    // Destroyed after the teardown has run, so the web client drops its open requests while the
    // peer still exists.
    std::unique_ptr<WebPeer> peer;
    platform::CancelToken owner;
};

// The results of the readers are ignored: the peer may well refuse these odd values, and only what
// it received matters here.
TEST_F(IdentityExchangeTest, ThePeerReceivesEachFormAsBuiltAndItsValuesIntact)
{
    const std::string odd = "a&b=c d ư";
    // Each exchange waits for its reply before the next begins, so the peer's log has the order of
    // these calls, and the table below must keep the same order.
    exchange(IdentityApi::loginForm(odd, odd), &IdentityApi::readLogin);
    exchange(IdentityApi::facebookLoginForm(odd), &IdentityApi::readFacebookLogin);
    exchange(IdentityApi::registrationForm(odd, odd, odd, odd, 5), &IdentityApi::readRegistration);
    exchange(IdentityApi::passwordChangeForm(odd, odd, odd, odd), &IdentityApi::readPasswordChange);
    exchange(IdentityApi::deviceCodeForm(odd), &IdentityApi::readDeviceCode);
    const struct {
        const IdentityApi::Form form;
        const char* path;
    } sent[] = {
        {IdentityApi::loginForm(odd, odd), "/users/login"},
        {IdentityApi::facebookLoginForm(odd), "/facebook/fblogin"},
        {IdentityApi::registrationForm(odd, odd, odd, odd, 5), "/users/register"},
        {IdentityApi::passwordChangeForm(odd, odd, odd, odd), "/password/mchange"},
        {IdentityApi::deviceCodeForm(odd), "/deviceid/gencode"},
    };
    const auto log = peer->requests();
    // Fatal, because the loop indexes the log up to this size.
    ASSERT_EQ(log.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(sent[i].path);
        EXPECT_EQ(log[i].method, "POST");
        EXPECT_EQ(log[i].path, sent[i].path);
        // Three checks work together: the raw body equals the encoding of the form, the number of
        // fields agrees, and each key occurs once. Together they rule out lost, extra and doubled
        // fields.
        EXPECT_EQ(log[i].body, WebRequest::formEncode(sent[i].form.fields));
        EXPECT_EQ(log[i].params.size(), sent[i].form.fields.size());
        for (const auto& [key, value] : sent[i].form.fields) {
            SCOPED_TRACE(key);
            ASSERT_EQ(log[i].params.count(key), 1u);
            EXPECT_EQ(log[i].params.find(key)->second, value) << "decoded back to the bytes typed";
        }
    }
}

// Follows accounts through their life on the peer. The steps build on each other: the registration
// makes the account, the sign-in gives the session the password change needs, and the last
// sign-ins show that the change took effect.
TEST_F(IdentityExchangeTest, AccountsSignInRegisterAndChangeTheirPassword)
{
    // Must exist before the first exchange, so that the check at the end covers the log lines of
    // all of them.
    platform::LogCapture log;

    const auto wrong = exchange(IdentityApi::loginForm("lan", "nope"), &IdentityApi::readLogin);
    EXPECT_EQ(wrong.outcome, Outcome::Refused);
    EXPECT_FALSE(wrong.message.empty());
    const auto lan = exchange(IdentityApi::loginForm("lan", "lan-pass"), &IdentityApi::readLogin);
    ASSERT_EQ(lan.outcome, Outcome::Succeeded);
    EXPECT_EQ(lan.uid, 1002);
    // The peer confirms that the session belongs to this account, which the text of the sid alone
    // would not show.
    EXPECT_TRUE(peer->sessionMatches(lan.sid, 1002));

    const auto social = exchange(IdentityApi::facebookLoginForm("peer-social-token-0001"), &IdentityApi::readFacebookLogin);
    ASSERT_EQ(social.outcome, Outcome::Succeeded);
    EXPECT_EQ(social.uid, 1003);
    EXPECT_EQ(social.displayName, "Minh");
    EXPECT_TRUE(peer->sessionMatches(social.sid, 1003));
    EXPECT_EQ(exchange(IdentityApi::facebookLoginForm("made-up"), &IdentityApi::readFacebookLogin).outcome,
              Outcome::Refused);

    const auto made = exchange(IdentityApi::registrationForm("Hưng", "mật khẩu", "mật khẩu", "h@x", 0),
                               &IdentityApi::readRegistration);
    ASSERT_EQ(made.outcome, Outcome::Succeeded);
    // The number must lie above 1003, the social account's, so a new player does not get the
    // number of an account used earlier in this test.
    EXPECT_GT(made.uid, 1003);
    // The name is taken even though the password differs, and the refusal has to bring a text for
    // the player.
    const auto twice = exchange(IdentityApi::registrationForm("Hưng", "x", "x", "", 0), &IdentityApi::readRegistration);
    EXPECT_EQ(twice.outcome, Outcome::Refused);
    EXPECT_FALSE(twice.message.empty());
    // The session for the password change comes from this sign-in. The matching uid shows that the
    // name with its accented letters reached the same account both times.
    const auto hung = exchange(IdentityApi::loginForm("Hưng", "mật khẩu"), &IdentityApi::readLogin);
    ASSERT_EQ(hung.outcome, Outcome::Succeeded);
    EXPECT_EQ(hung.uid, made.uid);

    // A wrong old password must show its text and keep the popup open. The password stays
    // unchanged, which the next change depends on.
    const auto badOld = exchange(IdentityApi::passwordChangeForm("sai", "mới", "mới", hung.sid), &IdentityApi::readPasswordChange);
    EXPECT_TRUE(badOld.show);
    EXPECT_FALSE(badOld.closePopup);
    const auto changed =
        exchange(IdentityApi::passwordChangeForm("mật khẩu", "mới", "mới", hung.sid), &IdentityApi::readPasswordChange);
    EXPECT_TRUE(changed.show);
    EXPECT_TRUE(changed.closePopup);
    // The full stop and space at the end are added by the reader, as for each text in err.
    EXPECT_EQ(changed.message, "Đổi mật khẩu thành công. ");
    // Both directions are needed: the old password must stop working and the new one must start.
    EXPECT_EQ(exchange(IdentityApi::loginForm("Hưng", "mật khẩu"), &IdentityApi::readLogin).outcome, Outcome::Refused);
    EXPECT_EQ(exchange(IdentityApi::loginForm("Hưng", "mới"), &IdentityApi::readLogin).outcome, Outcome::Succeeded);

    // Without any captured lines the loop below would pass without having checked anything.
    EXPECT_FALSE(log.lines().empty());
    // Each secret is looked for as typed and percent-encoded, since a logged body would hold the
    // encoded form: "lan-pass" looks the same in both, but a space turns into %20. The entry
    // "password=" catches a form body written out as a whole.
    for (const std::string& secret : {std::string("lan-pass"), std::string("mật khẩu"), std::string("peer-social-token-0001"),
                                      lan.sid, hung.sid, std::string("password=")}) {
        SCOPED_TRACE(secret);
        EXPECT_FALSE(log.contains(secret));
        EXPECT_FALSE(log.contains(WebRequest::percentEncode(secret)));
    }
}

TEST_F(IdentityExchangeTest, ADeviceCodeBecomesTheRecoverySms)
{
    // The process number in the folder name keeps test processes that run at the same time out of
    // each other's outbox.
    const std::string folder = ::testing::TempDir() + "identity-outbox-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    platform::DesktopJavaSide::Values values;
    values.outboxPath = folder + "/outbox.jsonl";
    // Installed under the current package name, the one the send uses to find its class. Without
    // it the send would return false, as with an empty bridge.
    platform::DesktopJavaSide::install(platform::JavaBridge::instance(), {GVariables::m_sAppPackage}, values, {});
    Settings::instance().m_sRecoveryShortCode = "8077";

    const auto unknown = exchange(IdentityApi::deviceCodeForm("nobody's phone"), &IdentityApi::readDeviceCode);
    EXPECT_EQ(unknown.outcome, Outcome::Refused);
    EXPECT_FALSE(unknown.message.empty());
    const auto got = exchange(IdentityApi::deviceCodeForm("desktop-device-0001"), &IdentityApi::readDeviceCode);
    ASSERT_EQ(got.outcome, Outcome::Succeeded);
    // The expected code is asked from the peer instead of being written here, so the test does not
    // depend on how the code is made.
    EXPECT_EQ(got.smsCode, peer->deviceCode("desktop-device-0001"));
    ASSERT_TRUE(IdentityApi::sendRecoverySms(got.smsCode));
    const auto outbox = platform::DeviceOutbox::readAll(values.outboxPath);
    // One entry exactly: reading a code sends nothing by itself, and the refused device left
    // nothing behind.
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0].first, "sendSMS");
    // The literal is split around the number; a code of 12 would give {"sid":"8077","syntax":"RZN
    // 12"}.
    EXPECT_EQ(outbox[0].second, R"({"sid":"8077","syntax":"RZN )" + std::to_string(got.smsCode) + "\"}");
    std::filesystem::remove_all(folder);
}

}  // namespace
