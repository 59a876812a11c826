#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/room/ChatRequest.h"
#include "platform/room/ClientEvent.h"
#include "platform/room/CommandRequest.h"
#include "platform/room/SignInRequest.h"

namespace platform {

// The game-server client: TCP, or TLS over it, on an I/O thread of its own,
// frames as PROTOCOL.md gives them. In thread-safe mode every event waits in the
// client's queue until pumpEvents() runs it on the calling (main) thread;
// otherwise listeners run on the I/O thread. Debug output names kinds and
// commands, never parameter values, so no session id reaches the log.
class RoomServerClient : public std::enable_shared_from_this<RoomServerClient> {
public:
    using Ptr = std::shared_ptr<RoomServerClient>;
    using Listener = std::function<void(const ClientEvent&)>;
    using Clock = std::function<double()>;  // seconds; only differences matter

    static constexpr size_t kEventsPerPump = 200;          // the rest waits for the next frame, in order
    static constexpr size_t kMaxQueuedEvents = 20000;      // a server that floods past it is dropped
    static constexpr size_t kMaxWaitingBytes = 4u << 20;   // unsent frames; a server that stops reading is dropped

    // How one connection is carried. TLS checks the server's certificate, and the
    // host name or address in it, against the system's trust store or one PEM file.
    struct Security {
        bool tls = false;
        std::string certificateFile;  // empty: the system's trust store
    };
    // The sign-in's session id and the table passwords go only over TLS or to this
    // machine: an address in 127.0.0.0/8 or ::1, never a name ("localhost" resolves too).
    static bool isLoopbackAddress(const std::string& host);
    static bool mayCarrySecrets(const std::string& host, const Security& security)
    {
        return security.tls || isLoopbackAddress(host);
    }

    static Ptr create(bool debug = false);
    ~RoomServerClient();                    // closes quietly and joins the I/O thread; not from a listener in direct mode
    RoomServerClient(const RoomServerClient&) = delete;
    RoomServerClient& operator=(const RoomServerClient&) = delete;

    // --- set-up, main thread
    void setThreadSafeMode(bool on) { m_threadSafe = on; }
    bool threadSafeMode() const { return m_threadSafe; }
    void addEventListener(ClientEvent::Kind kind, Listener listener);  // run in the order added; direct mode: before connect
    void removeAllEventListeners();
    void setConnectTimeout(double seconds) { m_connectTimeout = seconds; }  // 10 s unless set
    // Pings every interval while connected and posts PingPong with the average
    // of the last samples round trips. The interval is timed by the clock
    // (real by default); in thread-safe mode it is read inside pumpEvents().
    void enableLagMonitor(bool on, int intervalSeconds = 4, int samples = 10);
    void setClock(Clock clock);

    // --- connection
    // Connection follows, with "success"; a plain link that may not carry secrets
    // fails before any traffic, as does a TLS handshake whose certificate is not trusted.
    void connect(const std::string& host, int32_t port, const Security& security);
    void connect(const std::string& host, int32_t port) { connect(host, port, Security()); }
    void disconnect();                                    // ConnectionLost "manual" follows when connected
    void closeOnProtocolFault(const char* what);          // ConnectionLost "protocol" follows; what is a literal
    bool isConnected() const { return m_connected; }

    // --- sending; dropped with a log line when not connected
    void send(const SignInRequest& request);
    void send(const CommandRequest& request);
    void send(const ChatRequest& request);  // a room id below 0 is dropped

    // --- events
    // Thread-safe mode: runs at most `most` of what is queued now, each inside a
    // release scope of its own; returns how many ran. Not from a listener.
    size_t pumpEvents(size_t most = kEventsPerPump);
    size_t pendingEvents() const;
    bool waitForEvents(std::chrono::milliseconds timeout);  // until one is queued; tests and tools, never a frame

    // --- who and where; main thread, updated as SignIn and RoomJoin are delivered
    const RoomUser& mySelf() const { return m_mySelf; }          // id -1 before sign-in and after a loss
    const RoomInfo& lastJoinedRoom() const { return m_lastRoom; }

private:
    struct Io;
    explicit RoomServerClient(bool debug);

    // --- any thread
    bool emit(ClientEvent event, bool bounded = true);  // queued or delivered, by mode; false when the queue is full
    void sendMessage(const ParamObject& message, const char* what, const std::string& command);
    void checkLag();                       // sends a ping when the interval has passed

    // --- delivering thread
    void deliver(const ClientEvent& event);

    const bool m_debug;
    std::atomic<bool> m_threadSafe{false};
    std::atomic<bool> m_connected{false};
    double m_connectTimeout = 10.0;

    mutable std::mutex m_queueMutex;
    std::condition_variable m_queued;
    std::deque<ClientEvent> m_queue;
    // Replaced whole on a change, so a delivery walks its own snapshot without copying it.
    std::shared_ptr<const std::vector<Listener>> m_listeners[ClientEvent::kKinds];

    std::mutex m_lagMutex;                 // the direct mode reads it on the I/O thread
    Clock m_clock;
    bool m_lagOn = false;
    double m_lagInterval = 4.0;
    int m_lagSamples = 10;
    double m_lastPingAt = 0.0;

    RoomUser m_mySelf;
    RoomInfo m_lastRoom;

    std::unique_ptr<Io> m_io;              // last: its thread stops before the rest goes
};

}  // namespace platform
