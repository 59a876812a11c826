/*
 * Plays the game server on the loopback address from scripted scenarios: it accepts clients,
 * checks their sign-in against a session list, answers commands by rule and records each request
 * for the caller to examine. GamePeer is the face used from the caller's thread; the nested Server
 * lives from start to stop and does its network work on one thread of its own. A frame goes from
 * readHeader through handle to signIn, extension or relay, whose replies leave by the connection's
 * write queue. Scenarios, TLS files and the hook belong before start. Requests and sessions cross
 * the threads under m_mutex, counters as atomics.
 */
#include "tools/peer/GamePeer.h"

#include <utility>  // before Asio: its awaitable.hpp misses it under C++20
#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <deque>
#include <fstream>
#include <rapidjson/document.h>
#include <sstream>
#include <thread>

#include "platform/base/DebugLog.h"
#include "platform/room/LinkStream.h"
#include "platform/room/MessageCodec.h"
#include "platform/room/RoomProtocol.h"

namespace peer {

namespace asio = boost::asio;
using asio::ip::tcp;
using platform::DebugLog;
using platform::MessageCodec;
using platform::ParamObject;
using platform::PayloadBuffer;
using P = platform::RoomProtocol;

namespace {

// Sign-in refusals are JSON with "msg", as the client's session reads them.
const char* kUnknownSession = "{\"msg\":\"Phiên đăng nhập không hợp lệ\"}";
const char* kUnknownZone = "{\"msg\":\"Khu vực không tồn tại\"}";

// A play the scenario scripts for other data: the server refuses it as the game would.
bool scriptedWithOtherData(const PeerScenario& scenario, const std::string& command)
{
    for (const auto& rule : scenario.rules)
        if (rule.command == command && rule.matchData)
            return true;
    return false;
}

ParamObject::Ptr named(int32_t id, const std::string& name)
{
    auto o = ParamObject::create();
    o->putInt(P::kId, id);
    o->putText(P::kName, name);
    return o;
}

// Rebuilds the object value by value, nested objects included, so that the caller can add keys
// without changing the scenario's own object, which later sends use again. A null source gives an
// empty object. The last branch takes whatever type the earlier ones do not name and treats it as
// a buffer.
ParamObject::Ptr copyOf(const ParamObject::Ptr& from)
{
    auto o = ParamObject::create();
    if (from)
        for (const auto& [key, value] : from->values())
            std::visit([&, k = key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) o->putText(k, v);
                else if constexpr (std::is_same_v<T, bool>) o->putBool(k, v);
                else if constexpr (std::is_same_v<T, int64_t>) o->putLong(k, v);
                else if constexpr (std::is_same_v<T, double>) o->putDouble(k, v);
                else if constexpr (std::is_same_v<T, ParamObject::Ptr>) o->putObject(k, copyOf(v));
                else o->putBuffer(k, PayloadBuffer::create(v->bytes()));
            }, value);
    return o;
}

}  // namespace

// The running half of the peer. Apart from the atomics, its connections, rooms and queues carry no
// lock: once listen has started the thread, they are touched only by handlers on the context, so
// work from another thread has to be posted there, as stop and sendRawToAll do.
struct GamePeer::Server {
    struct Conn : std::enable_shared_from_this<Conn>, platform::LinkStream {  // TLS when the peer serves it
        explicit Conn(asio::io_context& context) : LinkStream(context) {}
        std::array<uint8_t, MessageCodec::kHeaderBytes> header{};
        std::vector<uint8_t> body;
        // Frames wait here in sending order. The front one is the buffer of the write in progress
        // and must stay in place until that write completes.
        std::deque<std::shared_ptr<std::vector<uint8_t>>> writes;
        bool writing = false;
        bool closeWhenFlushed = false;
        bool open = true;
        // Stays -1 until a sign-in succeeds; extension requests and room messages have no effect
        // before that.
        int32_t userId = -1;
        std::string name;
        int32_t roomId = -1;
        const PeerScenario* scenario = nullptr;  // set at construction, chosen again at sign-in
        std::vector<std::shared_ptr<asio::steady_timer>> timers;
    };
    using ConnPtr = std::shared_ptr<Conn>;
    struct Room {
        int32_t id;
        std::string name;
    };

    // Rooms are numbered in the order the scenarios list them, before a client connects, so their
    // ids do not depend on who joins first. Rooms {A, B} in one scenario and {B, C} in the next
    // give A=1, B=2 and C=3.
    explicit Server(GamePeer& peer) : owner(peer), work(asio::make_work_guard(context)), acceptor(context)
    {
        for (const auto& scenario : owner.m_scenarios)
            for (const auto& name : scenario.rooms)
                roomNamed(name);
    }

    // Returns the port in use, or 0 on failure, in which case the thread was not started. A
    // requested port of 0 lets the system pick a free one, which is why the answer is read back
    // from the acceptor. The TLS files are loaded first, so a bad certificate or key fails before
    // a socket is opened.
    uint16_t listen(uint16_t port)
    {
        boost::system::error_code ec;
        if (!owner.m_tlsCertificate.empty()) {
            tlsContext = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
            tlsContext->use_certificate_chain_file(owner.m_tlsCertificate, ec);
            if (!ec)
                tlsContext->use_private_key_file(owner.m_tlsKey, asio::ssl::context::pem, ec);
            if (ec) {
                DebugLog::error("game peer: cannot serve TLS with %s: %s", owner.m_tlsCertificate.c_str(), ec.message().c_str());
                return 0;
            }
        }
        const tcp::endpoint at(asio::ip::address_v4::loopback(), port);
        acceptor.open(at.protocol(), ec);
        if (!ec)
            acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec)
            acceptor.bind(at, ec);
        if (!ec)
            acceptor.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            DebugLog::error("game peer: cannot listen on 127.0.0.1:%u: %s", static_cast<unsigned>(port), ec.message().c_str());
            return 0;
        }
        // The first accept is queued before the thread starts, so run() finds work at once and
        // this call cannot race with a handler.
        accept();
        thread = std::thread([this] { context.run(); });
        return acceptor.local_endpoint().port();
    }

    // Closes everything on the server's own thread, then drops the work guard so that run()
    // returns once the cancelled handlers have drained. It joins that thread and must therefore be
    // called from another one, not from the request hook.
    void stop()
    {
        asio::post(context, [this] {
            boost::system::error_code ignored;
            acceptor.close(ignored);
            // Iterates over a copy because close erases from conns, which would invalidate both
            // the loop and the reference handed to close.
            for (auto& c : std::vector<ConnPtr>(conns))
                close(c);
        });
        work.reset();
        if (thread.joinable())
            thread.join();
    }

    // --- connections

    void accept()
    {
        auto conn = std::make_shared<Conn>(context);
        // A ping may come before sign-in and handle then reads the scenario's answerPings, so the
        // pointer is set from the start. front() exists because GamePeer keeps at least one
        // scenario in the list.
        conn->scenario = &owner.m_scenarios.front();
        acceptor.async_accept(conn->socket, [this, conn](const boost::system::error_code& ec) {
            if (ec)
                return;  // closed at stop
            boost::system::error_code ignored;
            conn->socket.set_option(tcp::no_delay(true), ignored);
            // The connection counts from here, so connectionCount includes clients still in their
            // TLS handshake; tlsSessions rises only once a handshake has succeeded.
            conns.push_back(conn);
            connCount = conns.size();
            if (tlsContext) {
                conn->tls = std::make_unique<asio::ssl::stream<tcp::socket&>>(conn->socket, *tlsContext);
                conn->tls->async_handshake(asio::ssl::stream_base::server, [this, conn](const boost::system::error_code& hec) {
                    if (hec || !conn->open) {
                        DebugLog::warn("game peer: TLS handshake failed: %s", hec.message().c_str());
                        close(conn);
                        return;
                    }
                    ++tlsSessions;
                    readHeader(conn);
                });
            } else {
                readHeader(conn);
            }
            // Waits for the next client at once, without waiting for this one's handshake or first
            // frame.
            accept();
        });
    }

    // Can be called repeatedly: the failing read, write and timer handlers of one connection may
    // each arrive here, and only the first call acts. The Conn itself lives on until the last
    // handler holding a pointer to it has run.
    void close(const ConnPtr& c)
    {
        if (!c->open)
            return;
        // Cleared before anything is cancelled, since a handler already queued with a success code
        // is stopped only by its check of this flag.
        c->open = false;
        for (auto& t : c->timers)
            t->cancel();
        c->timers.clear();
        boost::system::error_code ignored;
        c->socket.shutdown(tcp::socket::shutdown_both, ignored);
        c->socket.close(ignored);
        std::erase(conns, c);
        connCount = conns.size();
    }

    // Reads one frame, header then body, hands it to handle and starts again, so requests of a
    // connection are handled one at a time and in order. A bad length, an undecodable body or a
    // read error closes the connection.
    void readHeader(const ConnPtr& c)
    {
        // Tested only between frames: after stopReading, a read already pending still completes
        // and its request is still handled.
        if (!reading)
            return;  // the link stays open, its bytes pile up in the client
        c->read(asio::buffer(c->header), [this, c](const boost::system::error_code& ec, size_t) {
            if (ec || !c->open) {
                close(c);
                return;
            }
            const uint32_t length = MessageCodec::bodyLength(c->header.data());
            // Checked before the resize, so a length field cannot make the body buffer grow past
            // the codec's limit.
            if (length == 0 || length > MessageCodec::kMaxBodyBytes) {
                DebugLog::warn("game peer: frame of %u bytes refused", static_cast<unsigned>(length));
                close(c);
                return;
            }
            c->body.resize(length);
            c->read(asio::buffer(c->body), [this, c](const boost::system::error_code& ec2, size_t) {
                if (ec2 || !c->open) {
                    close(c);
                    return;
                }
                std::string error;
                ParamObject::Ptr m = MessageCodec::decodeBody(c->body.data(), c->body.size(), &error);
                if (!m) {
                    DebugLog::warn("game peer: closing a client: %s", error.c_str());
                    close(c);
                    return;
                }
                handle(c, *m);
                // Handling a request may itself close the connection, for example through a
                // scenario's Close action with nothing left to write.
                if (c->open)
                    readHeader(c);
            });
        });
    }

    // --- writing

    void writeBytes(const ConnPtr& c, std::vector<uint8_t> bytes)
    {
        if (!c->open)
            return;
        // Queued even when a write is running; writeNext is started only when idle, because two
        // overlapping writes on one stream could interleave their bytes.
        c->writes.push_back(std::make_shared<std::vector<uint8_t>>(std::move(bytes)));
        if (!c->writing)
            writeNext(c);
    }

    void send(const ConnPtr& c, const ParamObject& m)
    {
        std::vector<uint8_t> frame;
        if (!MessageCodec::encodeFrame(m, frame)) {
            DebugLog::error("game peer: message too large or too deep, not sent");
            return;
        }
        writeBytes(c, std::move(frame));
    }

    void writeNext(const ConnPtr& c)
    {
        // An empty queue ends the chain. This is also where a close requested by closeAfterWrites
        // takes effect, after the last queued frame has gone out.
        if (c->writes.empty()) {
            c->writing = false;
            if (c->closeWhenFlushed)
                close(c);
            return;
        }
        c->writing = true;
        c->write(asio::buffer(*c->writes.front()), [this, c](const boost::system::error_code& ec, size_t) {
            if (ec || !c->open) {
                close(c);
                return;
            }
            c->writes.pop_front();
            writeNext(c);
        });
    }

    // Lets a farewell frame reach the client: after send, writing is true and the close is left to
    // writeNext. With no write in progress the connection closes right here.
    void closeAfterWrites(const ConnPtr& c)
    {
        c->closeWhenFlushed = true;
        if (!c->writing)
            close(c);
    }

    // --- requests

    void handle(const ConnPtr& c, const ParamObject& m)
    {
        // Each branch records the request before acting on it, so a waiting caller may see the
        // request before its reply has been sent. userId is the one held before the request, hence
        // -1 for a connection's first sign-in.
        PeerRequest r;
        r.kind = m.getText(P::kKind);
        r.userId = c->userId;
        if (r.kind == P::kSignIn) {
            r.zone = m.getText(P::kZone);
            r.params = m.getObject(P::kParams);
            owner.record(r);
            signIn(c, r);
        } else if (r.kind == P::kExtension) {
            r.command = m.getText(P::kCmd);
            r.params = m.getObject(P::kParams);
            if (m.isInt32(P::kRoom))
                r.roomId = m.getInt(P::kRoom);
            if (r.params)
                if (PayloadBuffer::Ptr d = r.params->getBuffer(ParamObject::kData)) {
                    r.hasData = true;
                    r.data = d->bytes();
                }
            owner.record(r);
            // Before sign-in the command is recorded but gets no answer.
            if (c->userId >= 0)
                extension(c, r);
        } else if (r.kind == P::kPublicMessage) {
            // A missing or ill-typed room becomes -1, which relay rejects.
            r.roomId = m.isInt32(P::kRoom) ? m.getInt(P::kRoom) : -1;
            r.message = m.getText(P::kMessage);
            r.params = m.getObject(P::kData);
            owner.record(r);
            relay(c, r);
        } else if (r.kind == P::kPing) {
            owner.record(r);
            if (c->scenario->answerPings) {
                ParamObject pong;
                pong.putText(P::kKind, P::kPong);
                pong.putLong(P::kSeq, m.getLong(P::kSeq));
                send(c, pong);
            }
        } else {
            owner.record(r);
        }
    }

    // Picks the scenario by zone, then checks the session, so an unknown zone is reported even
    // when the session is bad too.
    void signIn(const ConnPtr& c, const PeerRequest& r)
    {
        const PeerScenario* scenario = nullptr;
        // The first match wins and a scenario without zones matches every zone, so one placed
        // ahead of others hides them. With zones {A}, none and {B} in that order, a sign-in to B
        // gets the second.
        for (const auto& s : owner.m_scenarios)
            if (s.zones.empty() || std::find(s.zones.begin(), s.zones.end(), r.zone) != s.zones.end()) {
                scenario = &s;
                break;
            }
        std::string name;
        const char* refusal = nullptr;
        if (!scenario)
            refusal = kUnknownZone;
        else if (!r.params || r.params->typeOf("sidAuthen") != ParamObject::Type::Text ||
                 !owner.sessionName(r.params->getText("sidAuthen"), name))
            refusal = kUnknownSession;
        // A refusal leaves the link open and the connection's user and scenario as they were, so
        // the client can try again on it.
        if (refusal) {
            ParamObject m;
            m.putText(P::kKind, P::kSignInError);
            m.putText(P::kErrorMessage, refusal);
            send(c, m);
            return;
        }
        c->scenario = scenario;
        if (scenario->lobbyUserId > 0)
            c->userId = r.zone == scenario->zones.front() ? scenario->lobbyUserId : scenario->zoneUserId;
        else
            c->userId = nextUserId++;
        c->name = name;
        ParamObject m;
        m.putText(P::kKind, P::kSignInOk);
        m.putObject(P::kUser, named(c->userId, c->name));
        m.putText(P::kZone, r.zone);
        // Queued ahead of the onSignIn actions, so the client learns its user id before any frame
        // they send.
        send(c, m);
        for (const auto& a : scenario->onSignIn)
            run(c, a, {});
        for (const auto& t : scenario->timers)
            startTimer(c, t, t.times);
    }

    // Runs the actions of the first rule that fits. A rule with matchData needs a request that
    // carries data with exactly the same bytes, so it must stand before a rule for the same
    // command without matchData, which takes everything.
    void extension(const ConnPtr& c, const PeerRequest& r)
    {
        const PeerScenario& scenario = *c->scenario;
        for (const auto& rule : scenario.rules) {
            if (rule.command != r.command || (rule.matchData && (!r.hasData || rule.data != r.data)))
                continue;
            for (const auto& a : rule.actions)
                run(c, a, r.data);
            return;
        }
        // Reached when no rule fitted. A command unknown to the scenario stays unanswered; only
        // one scripted with other data is refused, and only if the scenario has a refusal text.
        if (scenario.refusal.empty() || !scriptedWithOtherData(scenario, r.command))
            return;
        // Refused as a server refuses a play; the scripted one is still awaited.
        PayloadBuffer data;
        data.writeBool(false);
        data.writeText(r.command);
        data.writeText(scenario.refusal);
        PeerAction refuse;
        refuse.text = "error_rs";
        refuse.hasData = true;
        refuse.bytes = data.bytes();
        run(c, refuse, {});
    }

    void relay(const ConnPtr& c, const PeerRequest& r)
    {
        // The test for a negative room matters: a connection that joined none also has -1, and
        // without it a message naming no room would match.
        if (c->userId < 0 || r.roomId < 0 || c->roomId != r.roomId)
            return;  // only members speak in a room
        ParamObject m;
        m.putText(P::kKind, P::kPublicMessage);
        m.putInt(P::kRoom, r.roomId);
        m.putObject(P::kSender, named(c->userId, c->name));  // the name comes from the session, not from the sender
        m.putText(P::kMessage, r.message);
        m.putObject(P::kData, r.params ? r.params : ParamObject::create());
        // The sender is among the receivers, so it gets its own message back.
        for (const auto& other : std::vector<ConnPtr>(conns))
            if (other->roomId == r.roomId)
                send(other, m);
    }

    // --- scenario actions

    void run(const ConnPtr& c, const PeerAction& a, const PayloadBuffer::Bytes& requestData)
    {
        if (a.afterMs > 0) {
            auto timer = newTimer(c, a.afterMs);
            PeerAction now = a;
            // Without this the copy would arm a new timer each time it ran and never act.
            now.afterMs = 0;
            // Weak, so that a waiting timer does not keep a connection alive; the action and the
            // request data are copied because the caller's may be gone by then.
            std::weak_ptr<Conn> weak = c;
            timer->async_wait([this, timer, weak, now, requestData](const boost::system::error_code& ec) {
                (void)timer;  // held until the handler runs
                if (auto conn = weak.lock(); !ec && conn && conn->open)
                    run(conn, now, requestData);
            });
            return;
        }
        switch (a.type) {
        case PeerAction::Type::Send: {
            ParamObject m;
            m.putText(P::kKind, P::kExtension);
            m.putText(P::kCmd, a.text);
            ParamObject::Ptr params = copyOf(a.object);
            if (a.hasData)
                params->putBuffer(ParamObject::kData, PayloadBuffer::create(a.bytes));
            m.putObject(P::kParams, params);
            send(c, m);
            break;
        }
        case PeerAction::Type::Join: {
            std::string roomName = a.text;
            if (roomName == "*") {  // the room the request names in its first text
                PayloadBuffer data(requestData);
                roomName = data.readText();
                if (data.failed())
                    return;
            }
            // A name not seen before creates the room. A connection is in one room at a time:
            // joining another replaces the id that relay compares.
            const Room& room = roomNamed(roomName);
            c->roomId = room.id;
            ParamObject m;
            m.putText(P::kKind, P::kRoomJoin);
            m.putObject(P::kRoom, named(room.id, room.name));
            send(c, m);
            break;
        }
        case PeerAction::Type::JoinError: {
            ParamObject m;
            m.putText(P::kKind, P::kRoomJoinError);
            m.putText(P::kErrorMessage, a.text);
            send(c, m);
            break;
        }
        // Frame sends the object as the whole message, without the extension envelope that Send
        // adds, so a.object must be set.
        case PeerAction::Type::Frame: send(c, *a.object); break;
        // Raw bypasses encodeFrame, so a scenario can put bytes on the wire that form no valid
        // frame.
        case PeerAction::Type::Raw: writeBytes(c, a.bytes); break;
        case PeerAction::Type::Disconnect: {
            ParamObject m;
            m.putText(P::kKind, P::kDisconnect);
            m.putText(P::kReason, a.text);
            send(c, m);
            closeAfterWrites(c);
            break;
        }
        case PeerAction::Type::Close: closeAfterWrites(c); break;
        }
    }

    // Kept on the connection so that closing it cancels them; spent ones are dropped here.
    std::shared_ptr<asio::steady_timer> newTimer(const ConnPtr& c, int ms)
    {
        const auto now = asio::steady_timer::clock_type::now();
        std::erase_if(c->timers, [now](const auto& x) { return x->expiry() < now; });  // a queued handler holds its own
        auto timer = std::make_shared<asio::steady_timer>(context, std::chrono::milliseconds(ms));
        c->timers.push_back(timer);
        return timer;
    }

    // Starts a scenario timer; left is the number of firings still due, with 0 for no limit. The
    // first wait is afterMs, or everyMs when afterMs is 0. With afterMs 100, everyMs 50 and times
    // 3 it fires at about 100, 150 and 200 ms: left goes 3, 2, 1 and stops. Without everyMs it
    // fires once.
    void startTimer(const ConnPtr& c, const PeerTimer& t, int left)
    {
        const int first = t.afterMs > 0 ? t.afterMs : t.everyMs;
        auto timer = newTimer(c, first);
        std::weak_ptr<Conn> weak = c;
        timer->async_wait([this, timer, weak, &t, left](const boost::system::error_code& ec) {
            (void)timer;  // held until the handler runs
            auto conn = weak.lock();
            if (ec || !conn || !conn->open)
                return;
            for (const auto& a : t.actions)
                run(conn, a, {});
            if (t.everyMs > 0 && left != 1)
                repeat(conn, t, left == 0 ? 0 : left - 1);
        });
    }

    // Arms the next firing after the previous one's actions have run, so small delays accumulate
    // instead of being caught up. The handler holds t by reference, into the scenario list.
    void repeat(const ConnPtr& c, const PeerTimer& t, int left)
    {
        auto timer = newTimer(c, t.everyMs);
        std::weak_ptr<Conn> weak = c;
        timer->async_wait([this, timer, weak, &t, left](const boost::system::error_code& ec) {
            (void)timer;  // held until the handler runs
            auto conn = weak.lock();
            if (ec || !conn || !conn->open)
                return;
            for (const auto& a : t.actions)
                run(conn, a, {});
            if (left != 1)
                repeat(conn, t, left == 0 ? 0 : left - 1);
        });
    }

    // Finds a room by name or adds it with the next number. Rooms are never removed, so size() + 1
    // cannot repeat an id.
    const Room& roomNamed(const std::string& name)
    {
        for (const auto& r : rooms)
            if (r.name == name)
                return r;
        rooms.push_back({static_cast<int32_t>(rooms.size() + 1), name});
        return rooms.back();
    }

    GamePeer& owner;
    // Declared ahead of the acceptor, timers' owners and sockets that use it: members are
    // destroyed in reverse order, so the context outlives them.
    asio::io_context context;
    // Keeps run() from returning for lack of work until stop releases it.
    asio::executor_work_guard<asio::io_context::executor_type> work;
    tcp::acceptor acceptor;
    std::unique_ptr<asio::ssl::context> tlsContext;  // set when the peer serves TLS
    std::atomic<size_t> tlsSessions{0};
    std::atomic<bool> reading{true};
    std::thread thread;
    std::vector<ConnPtr> conns;
    std::atomic<size_t> connCount{0};
    std::deque<Room> rooms;  // a deque: joins hand out references that later rooms keep valid
    int32_t nextUserId = 1;
};

// --- the peer

GamePeer::GamePeer() : m_scenarios(1) {}

GamePeer::~GamePeer() { stop(); }

// Replaces all scenarios with this one. Connections and their timers point into the list, so
// change it only while the peer is stopped; the same holds for addScenario.
void GamePeer::setScenario(PeerScenario scenario)
{
    // Marks the list as real, so a later addScenario appends to this scenario instead of clearing
    // it.
    m_added = true;
    m_scenarios.clear();
    m_scenarios.push_back(std::move(scenario));
}

void GamePeer::addScenario(PeerScenario scenario)
{
    if (!m_added)
        m_scenarios.clear();  // the empty stand-in goes with the first real one
    m_added = true;
    m_scenarios.push_back(std::move(scenario));
}

// The scenario is read into a local first, so a file that fails to load leaves the current list
// untouched.
bool GamePeer::loadScenario(const std::string& path, std::string& error)
{
    PeerScenario s;
    if (!PeerScenario::load(path, s, error))
        return false;
    setScenario(std::move(s));
    return true;
}

bool GamePeer::addScenarioFile(const std::string& path, std::string& error)
{
    PeerScenario s;
    if (!PeerScenario::load(path, s, error))
        return false;
    addScenario(std::move(s));
    return true;
}

// The hook runs on the server's thread and is read there without a lock, so it must be set before
// start.
void GamePeer::setRequestHook(RequestHook hook) { m_hook = std::move(hook); }

// Read by listen at the next start; with an empty certificate path the peer serves plain TCP.
void GamePeer::serveTls(const std::string& certificateFile, const std::string& keyFile)
{
    m_tlsCertificate = certificateFile;
    m_tlsKey = keyFile;
}

// Affects only the running server: a stopped peer ignores it, and the next start reads again.
void GamePeer::stopReading()
{
    if (m_server)
        m_server->reading = false;
}

size_t GamePeer::tlsSessionCount() const { return m_server ? m_server->tlsSessions.load() : 0; }

// Sessions can be added while the peer runs, since sign-in looks them up under the same lock. A
// sid already present takes the new name.
void GamePeer::addSession(const std::string& sid, const std::string& accountName)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessions[sid] = accountName;
}

// Leaves name unchanged when it returns false. An empty sid is refused without regard to the map.
bool GamePeer::sessionName(const std::string& sid, std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_sessions.find(sid);
    if (sid.empty() || it == m_sessions.end())
        return false;
    name = it->second;
    return true;
}

// Adds the file's sessions to those already known. They go in one by one, so the ones ahead of a
// malformed entry stay when the call fails.
bool GamePeer::loadSessions(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("sessions") || !doc["sessions"].IsArray()) {
        error = path + ": expected {\"sessions\": [{\"sid\": ..., \"name\": ...}]}";
        return false;
    }
    for (const auto& s : doc["sessions"].GetArray()) {
        if (!s.IsObject() || !s.HasMember("sid") || !s["sid"].IsString() || !s.HasMember("name") || !s["name"].IsString()) {
            error = path + ": a session needs a text \"sid\" and \"name\"";
            return false;
        }
        addSession(s["sid"].GetString(), s["name"].GetString());
    }
    return true;
}

std::string GamePeer::defaultSessionsPath() { return std::string(ORVANTA_SOURCE_DIR) + "/tools/peer/data/sessions.json"; }

// On a peer already running the argument is ignored and the current port returned. A failed listen
// drops the Server again, so start can be retried.
uint16_t GamePeer::start(uint16_t port)
{
    if (m_server)
        return m_port;
    m_server = std::make_unique<Server>(*this);
    m_port = m_server->listen(port);
    if (m_port == 0)
        m_server.reset();
    return m_port;
}

// Does nothing when not running, which lets the destructor call it after an explicit stop. The
// recorded requests and sessions are kept for a later start.
void GamePeer::stop()
{
    if (!m_server)
        return;
    m_server->stop();
    m_server.reset();
    m_port = 0;
}

void GamePeer::record(PeerRequest request)
{
    // Called outside the lock, so the hook may itself use requests() or addSession without
    // deadlocking on m_mutex.
    if (m_hook)
        m_hook(request);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(std::move(request));
    }
    m_changed.notify_all();
}

// Returns a copy, since the server's thread may append to the list as soon as the lock is
// released.
std::vector<PeerRequest> GamePeer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<PeerRequest> GamePeer::requests(const std::string& command) const
{
    std::vector<PeerRequest> out;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& r : m_requests)
        if (r.kind == platform::RoomProtocol::kExtension && r.command == command)
            out.push_back(r);
    return out;
}

// Waits until the test accepts the list of all requests recorded so far, including those from
// before the call, and returns the test's last verdict at the timeout. The test runs with m_mutex
// held, so it must look only at the list it is given and not call requests() on the peer.
bool GamePeer::waitFor(const std::function<bool(const std::vector<PeerRequest>&)>& test,
                       std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return test(m_requests); });
}

size_t GamePeer::connectionCount() const { return m_server ? m_server->connCount.load() : 0; }

void GamePeer::sendRawToAll(std::vector<uint8_t> bytes)
{
    if (!m_server)
        return;
    // The plain pointer stays valid in the posted handler: stop joins the thread before the Server
    // is destroyed, and run() does not return while posted work is left.
    Server* s = m_server.get();
    asio::post(s->context, [s, bytes = std::move(bytes)] {
        for (const auto& c : std::vector<Server::ConnPtr>(s->conns))
            s->writeBytes(c, bytes);
    });
}

}  // namespace peer
