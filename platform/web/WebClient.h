#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

class WebRequest;

// HTTP GET and POST on libcurl, with one worker thread of its own. Replies are
// handed to the main thread's queue and run inside ScreenHost::tick; a reply
// whose owner token has been cancelled is dropped there.
class WebClient {
public:
    struct Options {
        double connectTimeout = 5.0;          // seconds
        double totalTimeout = 15.0;           // seconds, the whole exchange
        size_t maxBodyBytes = 8u << 20;       // a longer reply fails
    };
    using TransportHook = std::function<void(const std::string& url)>;  // worker thread

    static WebClient& instance();             // the app's client; lives for the whole run
    WebClient();
    ~WebClient();                             // main thread; replies not yet handled are dropped
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // --- sending (main thread)
    void setOptions(const Options& options);  // for requests sent from now on
    const Options& options() const { return m_options; }
    void send(WebRequest* request);           // queued: one exchange at a time, in order
    void sendImmediate(WebRequest* request);  // at once, beside the queue

    // --- policy
    static bool mayCarrySecret(const std::string& url);  // https, or http to 127.0.0.0/8 or [::1], never a name

    // --- tests
    void setTransportHook(TransportHook hook);       // sees each URL just before libcurl does
    bool waitIdle(std::chrono::milliseconds limit);  // every reply is in the main queue; false on time-out
    size_t unhandled() const { return m_pending->requests.size(); }  // sent, reply not yet run
    void dropAll();                                  // main thread: forget every request in flight

    struct Job;
    struct Result;
    struct Worker;

private:
    // Main-thread side: the requests waiting for their reply, each retained once.
    struct Pending {
        std::unordered_map<uint64_t, WebRequest*> requests;
        void deliver(const Result& result);
        void dropAll();
    };

    void submit(WebRequest* request, bool queued);

    Options m_options;
    uint64_t m_nextId = 1;
    std::shared_ptr<Pending> m_pending;
    std::shared_ptr<Worker> m_worker;
};

}  // namespace platform
