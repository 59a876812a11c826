/*
 * Runs the web client against real sockets on the loopback interface: an HTTP server on its own
 * thread, a listener that never answers and a port that refuses connections. Requests are worked
 * on away from the test thread, but replies are delivered only when the host runs a frame, so a
 * test waits for the client to go idle and then steps a frame. The tests cover delivery, failures,
 * cancelled owners, queue order, which addresses may receive a secret, and what may appear in the
 * log. Handlers and tests share a few fields under one mutex.
 */
#include "platform/web/WebClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/base/CountedObject.h"
#include "platform/base/DebugLog.h"
#include "platform/testing/TestHost.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"

using platform::CancelToken;
using platform::WebClient;
using platform::WebRequest;
using platform::WebResponse;
using namespace std::chrono_literals;

namespace {

// Holds copies of what the callback saw, so a test can examine a reply after the response itself
// is gone.
struct Reply {
    bool called = false;
    bool succeed = false;
    long status = 0;
    std::string body;
    std::string error;
    std::thread::id thread;
};

// A loopback socket that accepts connections into its backlog and never answers.
class SilentListener {
public:
    SilentListener()
    {
        // The port is left at zero in the address, so the system picks a free one at bind;
        // getsockname then reads back which one it was.
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_fd, 4);
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
    }
    ~SilentListener() { ::close(m_fd); }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

int closedPort()
{
    // The port number is copied into the return value before the destructor closes the socket.
    SilentListener gone;  // bound, then closed: connecting there is refused
    return gone.port();
}

class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_server.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on the server's threads, so the fields shared with the test body are
            // changed under the lock.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_seenProbe = req.get_header_value("X-Probe");
            ++m_helloHits;
            // The explicit length of 8 keeps the zero byte and what follows it; a plain C string
            // would end after "hi".
            res.set_content(std::string("hi\0there", 8), "application/octet-stream");
        });
        m_server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "application/octet-stream");
        });
        m_server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        m_server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4000, 'x'), "text/plain");
        });
        m_server.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            // Announces that the request has arrived, then blocks until releaseHold. The wait
            // gives up the mutex, so /hello can still be served meanwhile, and its five-second
            // bound keeps a failed test from hanging the server.
            std::unique_lock<std::mutex> lock(m_mutex);
            m_held = true;
            m_cv.notify_all();
            m_cv.wait_for(lock, 5s, [this] { return m_release; });
            res.set_content("held", "text/plain");
        });
        // Bound here and not on the server thread, so the port is known to url() before a test
        // body runs.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        m_client = std::make_unique<WebClient>();
    }

    void TearDown() override
    {
        // The order matters. A handler waiting in /hold is let go first, so that neither the
        // client nor the server has to sit out its time limit; the client goes before the server
        // it talks to; and stop makes the listening call return, without which join would block.
        releaseHold();
        m_client.reset();
        m_server.stop();
        m_thread.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    WebRequest* request(const std::string& address, std::shared_ptr<Reply> reply)
    {
        WebRequest* r = WebRequest::create();
        r->setUrl(address);
        r->setTag("test");
        // The callback shares ownership of the Reply, so it can still write to it if it runs after
        // the test has dropped its own pointer.
        r->setCallback([reply](WebResponse* response) {
            reply->called = true;
            reply->succeed = response->isSucceed();
            reply->status = response->getResponseCode();
            reply->body = response->getResponseData();
            reply->error = response->getErrorBuffer();
            reply->thread = std::this_thread::get_id();
        });
        return r;
    }

    // Waits (bounded) for the worker, then runs the frame that delivers.
    void settle()
    {
        // Going idle only means that the work is done; the callback runs in the frame after it. A
        // failed ASSERT leaves just this helper, not the test, so callers still check that the
        // reply arrived.
        ASSERT_TRUE(m_client->waitIdle(5s)) << "no reply within 5 s";
        m_host.frame();
    }

    void releaseHold()
    {
        // The flag stays set, so a /hold request that arrives later returns without waiting.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_release = true;
        m_cv.notify_all();
    }

    platform::testing::TestHost m_host;
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::unique_ptr<WebClient> m_client;
    // Handlers touch m_seenProbe, m_helloHits, m_held and m_release with this mutex held, and m_cv
    // signals changes to the last two.
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::string m_seenProbe;
    int m_helloHits = 0;
    bool m_held = false;
    bool m_release = false;
};

TEST_F(WebClientTest, GetAndPostCarryBytesAndHeadersAndAnswerInsideTheFrame)
{
    auto got = std::make_shared<Reply>();
    WebRequest* get = request(url("/hello"), got);
    get->setHeaders({"X-Probe: 42"});
    m_client->send(get);

    auto echoed = std::make_shared<Reply>();
    WebRequest* post = request(url("/echo"), echoed);
    post->setMethod(WebRequest::Method::Post);
    // Eight bytes including a zero and 0xFF, which are lost or altered if the body is ever treated
    // as a C string or as text.
    const std::string bytes("a=1&b=\0\xff", 8);
    post->setBody(bytes);
    m_client->sendImmediate(post);

    // Waits without settle, because settle would also run the frame, and the point is that a
    // finished request has not called back yet.
    ASSERT_TRUE(m_client->waitIdle(5s));
    EXPECT_FALSE(got->called) << "a reply runs only inside ScreenHost::tick";
    m_host.frame();

    ASSERT_TRUE(got->called);
    EXPECT_TRUE(got->succeed);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, std::string("hi\0there", 8));
    // The callback ran on the test's own thread, so callbacks may touch the view tree without
    // locking.
    EXPECT_EQ(got->thread, std::this_thread::get_id());
    EXPECT_EQ(m_seenProbe, "42");
    ASSERT_TRUE(echoed->called);
    EXPECT_EQ(echoed->body, bytes);
    EXPECT_EQ(echoed->thread, std::this_thread::get_id());
    EXPECT_EQ(m_client->unhandled(), 0u);
}

TEST_F(WebClientTest, FailuresComeBackAsFailedReplies)
{
    SilentListener silent;
    // The status is -1 when no HTTP answer came at all. The oversized body keeps its 200, since
    // the headers did arrive, but still counts as failed.
    const struct {
        const char* why;
        std::string address;
        long status;
        std::string body;
        const char* errorHas;
    } cases[] = {
        {"server error", url("/fail"), 500, "oops", "500"},
        {"connection refused", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", -1, "", ""},
        {"body over the limit", url("/big"), 200, "", "over 1000 bytes"},
        {"no answer before the time-out", "http://127.0.0.1:" + std::to_string(silent.port()) + "/", -1, "", ""},
        {"not a web scheme", "file:///etc/passwd", -1, "", ""},
        {"not a URL", "::::", -1, "", ""},
    };
    WebClient::Options options;
    // Both limits are far below the 3 s bound checked in the loop, so the silent listener fails by
    // the client's own time-out. The 4000-byte /big answer likewise exceeds the 1000 allowed here.
    options.connectTimeout = 0.2;
    options.totalTimeout = 0.2;
    options.maxBodyBytes = 1000;
    m_client->setOptions(options);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto reply = std::make_shared<Reply>();
        const auto started = std::chrono::steady_clock::now();
        m_client->sendImmediate(request(c.address, reply));
        settle();
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
        ASSERT_TRUE(reply->called);
        EXPECT_FALSE(reply->succeed);
        EXPECT_EQ(reply->status, c.status);
        EXPECT_EQ(reply->body, c.body);
        EXPECT_FALSE(reply->error.empty());
        EXPECT_NE(reply->error.find(c.errorHas), std::string::npos) << reply->error;
    }
}

TEST_F(WebClientTest, AReplyWhoseOwnerLeftIsDropped)
{
    // Taken before the request exists, so that any request or response left over shows up as a
    // higher count.
    const int64_t before = platform::CountedObject::liveObjects();
    auto reply = std::make_shared<Reply>();
    {
        // Destroying this token at the end of the block is what cancels the delivery; the request
        // itself has already been sent.
        CancelToken owner;
        WebRequest* r = request(url("/hello"), reply);
        r->setOwner(owner);
        m_client->send(r);
    }  // the screen goes before its reply
    settle();
    // One more frame, in which a reply that came a frame late would show itself.
    m_host.frame();
    EXPECT_FALSE(reply->called);
    EXPECT_EQ(m_client->unhandled(), 0u);
    EXPECT_EQ(platform::CountedObject::liveObjects(), before) << "the dropped request is released";

    // The counterpart: with a token that is still alive the same request is answered, so the
    // silence above comes from the owner's end and not from having an owner.
    CancelToken stays;
    auto kept = std::make_shared<Reply>();
    WebRequest* r = request(url("/hello"), kept);
    r->setOwner(stays);
    m_client->send(r);
    settle();
    EXPECT_TRUE(kept->called);
}

TEST_F(WebClientTest, QueuedRequestsRunOneAtATimeWhileImmediateOnesPass)
{
    auto first = std::make_shared<Reply>();
    auto second = std::make_shared<Reply>();
    auto atOnce = std::make_shared<Reply>();
    std::vector<std::string> order;
    WebRequest* a = request(url("/hold"), first);
    // Replaces the callback that request() installed, to note the order of arrival as well.
    // Callbacks run inside a frame on this thread, so the vector needs no lock.
    a->setCallback([&order, first](WebResponse* r) { first->called = true; first->body = r->getResponseData(); order.push_back("a"); });
    WebRequest* b = request(url("/hello"), second);
    b->setCallback([&order, second](WebResponse*) { second->called = true; order.push_back("b"); });
    m_client->send(a);
    m_client->send(b);
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Goes on only once the server is holding the first request. Otherwise the immediate one
        // might finish before the queue had even started, and the check on the second would prove
        // nothing.
        ASSERT_TRUE(m_cv.wait_for(lock, 5s, [this] { return m_held; }));
    }
    m_client->sendImmediate(request(url("/hello"), atOnce));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Steps frames by hand, as settle would wait for the whole client to go idle, and /hold is
    // still unanswered.
    while (!atOnce->called && std::chrono::steady_clock::now() < deadline) {
        m_host.frame();
        std::this_thread::yield();
    }
    ASSERT_TRUE(atOnce->called) << "an immediate request does not wait for the queue";
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The one hit belongs to the immediate request; a second would mean that the queued /hello
        // had overtaken /hold.
        EXPECT_EQ(m_helloHits, 1) << "the second queued request waits for the first";
    }
    EXPECT_FALSE(first->called);
    releaseHold();
    settle();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(first->body, "held");
}

TEST_F(WebClientTest, ASecretGoesOnlyToHttpsOrLoopback)
{
    const struct {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://identity.example/users/login", true},
        {"http://127.0.0.1:8080/users/login", true},
        {"http://127.1.2.3/x", true},
        {"http://[::1]:80/x", true},
        // the forms libcurl turns into a loopback address before it connects
        {"http://127.1/x", true},
        {"http://0x7f.0.0.1/x", true},
        {"http://2130706433/x", true},
        {"http://[0:0::1]/x", true},
        {"http://%31%32%37.0.0.1/x", true},
        {"http://identity.example/users/login", false},
        {"http://127.evil.example/x", false},
        // names the resolver would answer, however loopback they look
        {"http://localhost/x", false},
        {"http://LOCALHOST:8080/x", false},
        {"http://127.0.0.256/x", false},
        {"http://127.0.0.1.5/x", false},
        {"http://127.0.0.1./x", false},
        {"http://[::ffff:127.0.0.1]/x", false},
        {"http://[::2]/x", false},
        {"http://128.0.0.1/x", false},
        {"http://127.0.0.1@identity.example/x", false},
        {"HTTP://identity.example/x", false},
        {"ftp://127.0.0.1/x", false},
        {"identity.example/x", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(WebClient::mayCarrySecret(c.address), c.allowed);
    }

    std::vector<std::string> reached;
    std::mutex reachedMutex;
    // Records the addresses handed on for transfer. It may run on a worker thread, hence the mutex
    // here and again for the final comparison.
    m_client->setTransportHook([&](const std::string& u) {
        std::lock_guard<std::mutex> lock(reachedMutex);
        reached.push_back(u);
    });
    auto refused = std::make_shared<Reply>();
    WebRequest* r = request("http://identity.example/users/login", refused);
    r->setHoldsSecret(true);
    m_client->send(r);
    EXPECT_FALSE(refused->called) << "never answered inside send";
    // A frame alone is enough, with no wait for the client: a refused request has no network work
    // to finish.
    m_host.frame();
    ASSERT_TRUE(refused->called) << "answered in the next frame";
    EXPECT_FALSE(refused->succeed);
    EXPECT_EQ(refused->status, -1);
    EXPECT_FALSE(refused->error.empty());

    auto local = std::make_shared<Reply>();
    WebRequest* ok = request(url("/hello"), local);
    // The same flag on a loopback address goes through, so it is the address that decides and not
    // the flag.
    ok->setHoldsSecret(true);
    m_client->send(ok);
    settle();
    EXPECT_TRUE(local->succeed);
    std::lock_guard<std::mutex> lock(reachedMutex);
    EXPECT_EQ(reached, std::vector<std::string>{url("/hello")}) << "the refused one never reached libcurl";
}

TEST_F(WebClientTest, NoLogLineCarriesTheUrlOrTheBody)
{
    // In place before the first send, so it catches lines written while requests are queued as
    // well as later ones.
    platform::LogCapture log;
    auto reply = std::make_shared<Reply>();
    WebRequest* r = request(url("/echo?sid=S1D-s3cret"), reply);
    r->setMethod(WebRequest::Method::Post);
    r->setBody(WebRequest::formEncode({{"username", "lan"}, {"password", "hunter2"}}));
    // Loopback may carry a secret, so this request really runs and passes through whatever logging
    // a normal transfer does.
    r->setHoldsSecret(true);
    m_client->send(r);
    auto failed = std::make_shared<Reply>();
    // A failing request is included because an error message is a likely place for an address to
    // be quoted.
    m_client->send(request("http://127.0.0.1:" + std::to_string(closedPort()) + "/?sid=S1D-s3cret", failed));
    settle();
    ASSERT_TRUE(reply->called);
    ASSERT_TRUE(failed->called);
    // Guards the checks below, which would pass without meaning anything if no line had been
    // captured.
    EXPECT_FALSE(log.lines().empty());
    EXPECT_FALSE(log.contains("S1D-s3cret"));
    EXPECT_FALSE(log.contains("hunter2"));
    EXPECT_FALSE(log.contains("username"));
}

TEST(WebRequest, PercentEncodingKeepsOnlyUnreservedBytes)
{
    // Encoding works byte by byte: ậ is E1 BA AD in UTF-8 and becomes three escapes, while T and p
    // stay. The zero byte needs the explicit length, or the string would be empty.
    const struct {
        std::string in;
        const char* out;
    } cases[] = {
        {"a&b=c d", "a%26b%3Dc%20d"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"/?#+%", "%2F%3F%23%2B%25"},
        {"Tập", "T%E1%BA%ADp"},
        {std::string("\0", 1), "%00"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(WebRequest::percentEncode(c.in), c.out);
    }
    // Pairs keep the order they were given in, and a space in a value becomes %20 and not a plus
    // sign.
    EXPECT_EQ(WebRequest::formEncode({{"uid", "1"}, {"aid", "a b"}, {"x", ""}}), "uid=1&aid=a%20b&x=");
}

}  // namespace
