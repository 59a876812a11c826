/*
 * Runs one connection to a game server on its own I/O thread and turns the server's messages into
 * ClientEvents. Public calls such as connect and send post their work to that thread, where Io
 * looks up the host, connects, does the TLS handshake if asked, and then reads frame after frame
 * and writes one frame at a time. Events wait in a queue for pumpEvents when m_threadSafe is set;
 * otherwise the listeners run on the I/O thread. A generation number, raised when an attempt fails
 * or a connection closes, makes late handlers of the old one return without acting.
 */
#include "platform/room/RoomServerClient.h"

#include <utility>  // before Asio: its awaitable.hpp misses it under C++20
#include <algorithm>
#include <array>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <chrono>
#include <thread>

#include "platform/base/DebugLog.h"
#include "platform/base/ReleasePool.h"
#include "platform/room/LinkStream.h"
#include "platform/room/MessageCodec.h"
#include "platform/room/RoomProtocol.h"

namespace platform {

namespace asio = boost::asio;
using asio::ip::tcp;
using SteadyTime = std::chrono::steady_clock::time_point;

namespace {

constexpr size_t kPingsInFlight = 16;  // older ones are given up

double realSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ParamObject::Ptr named(int32_t id, const std::string& name)
{
    auto o = ParamObject::create();
    o->putInt(RoomProtocol::kId, id);
    o->putText(RoomProtocol::kName, name);
    return o;
}

// A {"id", "name"} object the server sets; anything else is a protocol fault.
bool validNamed(const ParamObject::Ptr& o)
{
    // isInt32 rather than the type alone: an id of 2147483648 is an Int, but getInt would turn it
    // into 0.
    return o && o->isInt32(RoomProtocol::kId) && o->typeOf(RoomProtocol::kName) == ParamObject::Type::Text;
}

// One connection's transport: the socket, and the TLS stream over it when the
// server is reached that way. Handlers hold it, so an operation still running
// when the connection closes finishes on a stream that is still there.
struct Link : LinkStream {
    explicit Link(asio::io_context& context) : LinkStream(context) {}

    // Prepares TLS on a socket that is not connected yet; false when the trusted certificates
    // cannot be loaded. The stream refers to this Link's socket and does not own it, so the two
    // must stay together.
    bool secure(const std::string& host, const std::string& certificateFile)
    {
        tlsContext = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
        SSL_CTX_set_min_proto_version(tlsContext->native_handle(), TLS1_2_VERSION);
        boost::system::error_code ec;
        if (certificateFile.empty())
            tlsContext->set_default_verify_paths(ec);
        else
            tlsContext->load_verify_file(certificateFile, ec);
        if (ec) {
            DebugLog::warn("RoomServerClient: the trusted certificates cannot be read: %s", ec.message().c_str());
            return false;
        }
        // Two checks: the chain must lead to a trusted certificate, and the certificate must be
        // for this host. Without the second, a valid certificate of another host would pass.
        tlsContext->set_verify_mode(asio::ssl::verify_peer);
        tlsContext->set_verify_callback(asio::ssl::host_name_verification(host));
        tls = std::make_unique<asio::ssl::stream<tcp::socket&>>(socket, *tlsContext);
        boost::system::error_code notAddress;
        asio::ip::make_address(host, notAddress);
        if (notAddress)  // a name goes in the hello, so a shared server shows the right certificate
            SSL_set_tlsext_host_name(tls->native_handle(), host.c_str());
        return true;
    }

    std::unique_ptr<asio::ssl::context> tlsContext;
};

}  // namespace

// Everything the I/O thread touches. Handlers capture this bare pointer:
// the owner stops and joins the thread before any of it goes away.
struct RoomServerClient::Io {
    // Connecting covers the name lookup, the TCP connect and the TLS handshake; Connected lasts
    // from established to close. close and failConnect lead back to Idle, from where connect may
    // start again.
    enum class State { Idle, Connecting, Connected };

    explicit Io(RoomServerClient& owner)
        : client(owner), work(asio::make_work_guard(context)), resolver(context), connectTimer(context),
          lagTimer(context)
    {
        // Started in the body, when the members declared after the thread exist too. The work
        // guard keeps run() from returning while there is no connection.
        thread = std::thread([this] { context.run(); });
    }

    void stop()
    {
        // Posted, so that stopping and the link are changed on the I/O thread, without a lock. The
        // guard is released after this is queued, so run() cannot return before it has run.
        // Cancelled operations still call their handlers, which see the error or stopping and
        // return. The join below means stop must be called from another thread.
        asio::post(context, [this] {
            stopping = true;
            closeLink();
            resolver.cancel();
            connectTimer.cancel();
            lagTimer.cancel();
        });
        work.reset();
        if (thread.joinable())
            thread.join();
    }

    // --- connecting

    void connect(const std::string& host, int32_t port, double timeout, const Security& security)
    {
        if (stopping || state != State::Idle) {
            DebugLog::warn("RoomServerClient: connect ignored, a connection is already open or opening");
            return;
        }
        const uint64_t gen = ++generation;
        state = State::Connecting;
        if (port < 1 || port > 65535) {
            failConnect(gen, "port out of range");
            return;
        }
        // Decided before a socket is made or the name is looked up, so nothing goes out for a
        // refused host.
        if (!RoomServerClient::mayCarrySecrets(host, security)) {
            failConnect(gen, "a plain link to a host off this machine would carry the session id in clear; it needs TLS");
            return;
        }
        link = std::make_shared<Link>(context);
        if (security.tls && !link->secure(host, security.certificateFile)) {
            failConnect(gen, "no trusted certificates");
            return;
        }
        // One timer for the whole attempt, from the lookup to the end of the handshake. Cancelling
        // it runs the handler with an error, which is not a timeout.
        connectTimer.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(timeout)));
        connectTimer.async_wait([this, gen](const boost::system::error_code& ec) {
            if (!ec)
                failConnect(gen, "timed out");
        });
        // The port is passed as digits, so no service name is looked up. The handler keeps its own
        // handle to the link, because failConnect may have reset the member by then.
        resolver.async_resolve(host, std::to_string(port), tcp::resolver::numeric_service,
                               [this, gen, l = link](const boost::system::error_code& ec, tcp::resolver::results_type results) {
                                   if (gen != generation || stopping)
                                       return;
                                   if (ec) {
                                       failConnect(gen, "host not found");
                                       return;
                                   }
                                   asio::async_connect(l->socket, results,
                                                       [this, gen, l](const boost::system::error_code& ec2, const tcp::endpoint&) {
                                                           onConnected(gen, ec2);
                                                       });
                               });
    }

    void failConnect(uint64_t gen, const char* why)
    {
        // The state is checked as well as the generation: a timeout already queued when
        // established cancels the timer still has the current generation, but finds Connected and
        // does nothing.
        if (gen != generation || stopping || state != State::Connecting)
            return;
        ++generation;  // late resolver and connect handlers see a stale generation
        state = State::Idle;
        resolver.cancel();
        closeLink();
        connectTimer.cancel();
        DebugLog::warn("RoomServerClient: connection failed: %s", why);
        // Pushed past the queue limit, since this event is the answer to connect and a full queue
        // must not swallow it.
        ClientEvent e{ClientEvent::Kind::Connection};
        e.params->putBool("success", false);
        client.emit(std::move(e), false);
    }

    void onConnected(uint64_t gen, const boost::system::error_code& ec)
    {
        if (gen != generation || stopping)
            return;
        if (ec) {
            failConnect(gen, "refused");
            return;
        }
        boost::system::error_code ignored;
        link->socket.set_option(tcp::no_delay(true), ignored);
        if (!link->tls) {
            established(gen);
            return;
        }
        // The connect timer runs on: a server that never finishes the handshake times out too.
        link->tls->async_handshake(asio::ssl::stream_base::client, [this, gen, l = link](const boost::system::error_code& ec2) {
            if (gen != generation || stopping)
                return;
            if (ec2) {
                DebugLog::warn("RoomServerClient: TLS handshake failed: %s", ec2.message().c_str());
                failConnect(gen, "the server's certificate is not trusted or the handshake broke");
                return;
            }
            established(gen);
        });
    }

    void established(uint64_t gen)
    {
        // The flags are set before the event, so a listener may send at once. Reading begins after
        // it, so the success comes before anything the server says. A listener that calls
        // disconnect here merely posts it, so the link is still there for readHeader.
        connectTimer.cancel();
        state = State::Connected;
        client.m_connected = true;
        if (client.m_debug)
            DebugLog::debug("RoomServerClient: connected");
        ClientEvent e{ClientEvent::Kind::Connection};
        e.params->putBool("success", true);
        client.emit(std::move(e), false);
        // When events are queued, pumpEvents calls checkLag; without the queue a timer has to do
        // it.
        if (!client.m_threadSafe)
            scheduleLagCheck(gen);
        readHeader(gen);
    }

    // --- closing

    void close(const char* reason, bool emitLost)
    {
        // An attempt still under way ends as a failed connect: the listeners get Connection with
        // success false, not ConnectionLost.
        if (state == State::Connecting) {
            failConnect(generation, "cancelled");
            return;
        }
        if (state != State::Connected)
            return;
        // Raised so that the handlers of the aborted read and write find a stale generation and do
        // not report a second loss. What follows empties the per-connection state for the next
        // connect.
        ++generation;
        state = State::Idle;
        client.m_connected = false;
        closeLink();
        lagTimer.cancel();
        writes.clear();
        waitingBytes = 0;
        writing = false;
        pings.clear();
        samples.clear();
        if (emitLost && !stopping) {
            // The reason tells the cause: manual after disconnect, server after the server's own
            // message, closed when a read or write failed, protocol after a fault or a refused
            // frame.
            ClientEvent e{ClientEvent::Kind::ConnectionLost};
            e.params->putText(RoomProtocol::kReason, reason);
            client.emit(std::move(e), false);
        }
    }

    void closeLink()
    {
        if (!link)
            return;
        boost::system::error_code ignored;
        link->socket.shutdown(tcp::socket::shutdown_both, ignored);
        link->socket.close(ignored);
        link.reset();  // operations still running hold it until they end
    }

    void protocolFault(const char* what)
    {
        DebugLog::warn("RoomServerClient: closing on a protocol fault: %s", what);
        close("protocol", true);
    }

    // --- reading

    void readHeader(uint64_t gen)
    {
        // One read runs at a time: header, body, then the next header once the message has been
        // handled. That lets header and body serve all frames.
        link->read(asio::buffer(header), [this, gen, l = link](const boost::system::error_code& ec, size_t) {
            if (gen != generation || stopping)
                return;
            if (ec) {
                lost(ec);
                return;
            }
            const uint32_t length = MessageCodec::bodyLength(header.data());
            // Checked before body is resized, so the length field alone cannot demand more than
            // 1048576 bytes. Zero is refused too, since even an empty map takes a byte.
            if (length == 0 || length > MessageCodec::kMaxBodyBytes) {
                DebugLog::warn("RoomServerClient: frame of %u bytes refused", static_cast<unsigned>(length));
                close("protocol", true);
                return;
            }
            body.resize(length);
            readBody(gen);
        });
    }

    void readBody(uint64_t gen)
    {
        link->read(asio::buffer(body), [this, gen, l = link](const boost::system::error_code& ec, size_t) {
            if (gen != generation || stopping)
                return;
            if (ec) {
                lost(ec);  // a frame cut short by the peer ends here too
                return;
            }
            std::string error;
            std::vector<std::string> leftOut;
            ParamObject::Ptr message = MessageCodec::decodeBody(body.data(), body.size(), &error, &leftOut);
            if (!message) {
                protocolFault(error.c_str());
                return;
            }
            // After false the link has been reset, and readHeader would go through a null pointer.
            if (!handle(*message, leftOut))
                return;  // closed
            readHeader(gen);
        });
    }

    void lost(const boost::system::error_code& ec)
    {
        if (ec == asio::error::eof)
            DebugLog::warn("RoomServerClient: the server closed the connection");
        else
            DebugLog::warn("RoomServerClient: connection lost: %s", ec.message().c_str());
        close("closed", true);
    }

    // One message from the server; false when it closed the connection.
    // leftOut names the top-level fields whose values had no type of ours.
    bool handle(const ParamObject& m, const std::vector<std::string>& leftOut)
    {
        // A value sent as nil or an array is not in m, because the decoder leaves it out; leftOut
        // tells it apart from a field that was not sent at all.
        const auto present = [&](const char* key) {
            return m.containsKey(key) || std::find(leftOut.begin(), leftOut.end(), key) != leftOut.end();
        };
        using T = ParamObject::Type;
        if (m.typeOf(RoomProtocol::kKind) != T::Text) {
            protocolFault("no message kind");
            return false;
        }
        const std::string kind = m.getText(RoomProtocol::kKind);
        ClientEvent e;
        if (kind == RoomProtocol::kExtension) {
            // Missing params are empty; present ones must be an object (nil and arrays too are faults).
            const bool paramsOk = !present(RoomProtocol::kParams) || m.typeOf(RoomProtocol::kParams) == T::Object;
            if (m.typeOf(RoomProtocol::kCmd) != T::Text || !paramsOk) {
                protocolFault("extension response fields");
                return false;
            }
            e.kind = ClientEvent::Kind::ExtensionResponse;
            e.params->putText(RoomProtocol::kCmd, m.getText(RoomProtocol::kCmd));
            ParamObject::Ptr p = m.getObject(RoomProtocol::kParams);
            e.params->putObject(RoomProtocol::kParams, p ? p : ParamObject::create());
        } else if (kind == RoomProtocol::kPublicMessage) {
            const ParamObject::Ptr sender = m.getObject(RoomProtocol::kSender);
            if (!validNamed(sender)) {
                protocolFault("public message sender");
                return false;
            }
            // The text and the data were written by another player: a wrong type is only missing.
            e.kind = ClientEvent::Kind::PublicMessage;
            e.params->putObject(RoomProtocol::kSender, named(sender->getInt(RoomProtocol::kId), sender->getText(RoomProtocol::kName)));
            e.params->putText(RoomProtocol::kMessage, m.getText(RoomProtocol::kMessage));
            ParamObject::Ptr data = m.getObject(RoomProtocol::kData);
            e.params->putObject(RoomProtocol::kData, data ? data : ParamObject::create());
        } else if (kind == RoomProtocol::kSignInOk) {
            const ParamObject::Ptr user = m.getObject(RoomProtocol::kUser);
            if (!validNamed(user)) {
                protocolFault("sign-in user");
                return false;
            }
            e.kind = ClientEvent::Kind::SignIn;
            e.params->putObject(RoomProtocol::kUser, named(user->getInt(RoomProtocol::kId), user->getText(RoomProtocol::kName)));
            e.params->putText(RoomProtocol::kZone, m.getText(RoomProtocol::kZone));
        } else if (kind == RoomProtocol::kRoomJoin) {
            const ParamObject::Ptr room = m.getObject(RoomProtocol::kRoom);
            if (!validNamed(room)) {
                protocolFault("joined room");
                return false;
            }
            e.kind = ClientEvent::Kind::RoomJoin;
            e.params->putObject(RoomProtocol::kRoom, named(room->getInt(RoomProtocol::kId), room->getText(RoomProtocol::kName)));
        } else if (kind == RoomProtocol::kSignInError || kind == RoomProtocol::kRoomJoinError) {
            if (m.typeOf(RoomProtocol::kErrorMessage) != T::Text) {
                protocolFault("error message");
                return false;
            }
            e.kind = kind == RoomProtocol::kSignInError ? ClientEvent::Kind::SignInError : ClientEvent::Kind::RoomJoinError;
            e.params->putText(RoomProtocol::kErrorMessage, m.getText(RoomProtocol::kErrorMessage));
        } else if (kind == RoomProtocol::kPong) {
            if (m.typeOf(RoomProtocol::kSeq) != T::Int) {
                protocolFault("pong");
                return false;
            }
            onPong(m.getLong(RoomProtocol::kSeq));
            return true;
        } else if (kind == RoomProtocol::kDisconnect) {
            if (m.typeOf(RoomProtocol::kReason) != T::Text) {
                protocolFault("disconnect reason");
                return false;
            }
            // Goes out before close adds ConnectionLost, so it is delivered while m_mySelf and
            // m_lastRoom are still set; deliver clears them on the loss.
            ClientEvent d{ClientEvent::Kind::Disconnection};
            d.params->putText(RoomProtocol::kReason, m.getText(RoomProtocol::kReason));
            client.emit(std::move(d), false);
            close("server", true);
            return false;
        } else {
            // Not a fault, so a server may send kinds this client does not know.
            if (client.m_debug)
                DebugLog::debug("RoomServerClient: unknown message kind skipped");
            return true;
        }
        // Dropping one message would leave the listeners with a gap they cannot see, so a full
        // queue ends the connection instead.
        if (!client.emit(std::move(e))) {
            protocolFault("more events waiting than the queue holds");
            return false;
        }
        return true;
    }

    // --- writing; only this thread touches the socket

    void write(std::shared_ptr<std::vector<uint8_t>> frame)
    {
        if (state != State::Connected || stopping)
            return;
        // The frame being written counts until its write ends. Without a limit, a server that
        // stops reading would let the queue grow with no end.
        if (waitingBytes + frame->size() > kMaxWaitingBytes) {
            protocolFault("the server has stopped reading");
            return;
        }
        waitingBytes += frame->size();
        writes.push_back(std::move(frame));
        // If a write is running, its handler takes this frame in turn. Two writes at once could
        // mix the bytes of two frames on the stream.
        if (!writing)
            writeNext(generation);
    }

    void writeNext(uint64_t gen)
    {
        if (writes.empty()) {
            writing = false;
            return;
        }
        writing = true;
        link->write(asio::buffer(*writes.front()), [this, gen, l = link](const boost::system::error_code& ec, size_t) {
            if (gen != generation || stopping)
                return;
            if (ec) {
                lost(ec);
                return;
            }
            waitingBytes -= writes.front()->size();
            writes.pop_front();
            writeNext(gen);
        });
    }

    // --- lag monitor

    void ping(int sampleCount)
    {
        if (state != State::Connected)
            return;
        maxSamples = sampleCount < 1 ? 1 : static_cast<size_t>(sampleCount);
        const int64_t seq = ++pingSeq;
        pings.emplace_back(seq, std::chrono::steady_clock::now());
        if (pings.size() > kPingsInFlight)
            pings.pop_front();
        ParamObject m;
        m.putText(RoomProtocol::kKind, RoomProtocol::kPing);
        m.putLong(RoomProtocol::kSeq, seq);
        auto frame = std::make_shared<std::vector<uint8_t>>();
        if (MessageCodec::encodeFrame(m, *frame))
            write(std::move(frame));
    }

    void onPong(int64_t seq)
    {
        // A number not in the list, from a second answer or a ping given up, falls through and
        // raises no event.
        for (auto it = pings.begin(); it != pings.end(); ++it) {
            if (it->first != seq)
                continue;
            // Measured on the steady clock even when setClock has put in another: that one sets
            // the pace of pings, not the lag.
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - it->second).count();
            pings.erase(pings.begin(), it + 1);  // answers come in order; older ones are lost
            samples.push_back(ms);
            while (samples.size() > maxSamples)
                samples.pop_front();
            double sum = 0;
            for (double s : samples)
                sum += s;
            ClientEvent e{ClientEvent::Kind::PingPong};
            // Mean rounded to the nearest millisecond: samples of 20 and 25 give 22.5, plus 0.5 is
            // 23. A refused event loses this reading but, unlike in handle, does not close the
            // link.
            e.params->putInt("lagValue", static_cast<int32_t>(sum / static_cast<double>(samples.size()) + 0.5));
            client.emit(std::move(e));
            return;
        }
    }

    void scheduleLagCheck(uint64_t gen)
    {
        // Ten looks a second against an interval of at least one second, so a ping normally goes
        // out about a tenth of a second late at most. Each handler starts the next wait, and the
        // chain ends when the generation moves on.
        lagTimer.expires_after(std::chrono::milliseconds(100));
        lagTimer.async_wait([this, gen](const boost::system::error_code& ec) {
            if (ec || gen != generation || stopping)
                return;
            client.checkLag();
            scheduleLagCheck(gen);
        });
    }

    RoomServerClient& client;
    // Declared before the guard, link, resolver and timers that are built on it: made first and
    // destroyed after them.
    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    std::shared_ptr<Link> link;   // the open or opening connection's
    tcp::resolver resolver;
    asio::steady_timer connectTimer;
    asio::steady_timer lagTimer;
    std::thread thread;

    State state = State::Idle;
    uint64_t generation = 0;      // bumped at every close, so late handlers of an old socket do nothing
    bool stopping = false;
    std::array<uint8_t, MessageCodec::kHeaderBytes> header{};
    std::vector<uint8_t> body;
    std::deque<std::shared_ptr<std::vector<uint8_t>>> writes;
    size_t waitingBytes = 0;      // of the frames in writes, the one being written included
    bool writing = false;

    int64_t pingSeq = 0;
    std::deque<std::pair<int64_t, SteadyTime>> pings;
    std::deque<double> samples;
    size_t maxSamples = 10;
};

// --- the client

RoomServerClient::Ptr RoomServerClient::create(bool debug) { return Ptr(new RoomServerClient(debug)); }

RoomServerClient::RoomServerClient(bool debug) : m_debug(debug), m_clock(realSeconds)
{
    m_io = std::make_unique<Io>(*this);
}

RoomServerClient::~RoomServerClient() { m_io->stop(); }

void RoomServerClient::addEventListener(ClientEvent::Kind kind, Listener listener)
{
    if (!listener)
        return;
    // Replaced, not changed: deliver may be walking the old list, and a listener added from inside
    // a listener of the same kind is first called for the next such event. No lock guards the
    // lists, so change them on the thread that delivers events, or before connecting.
    auto& list = m_listeners[static_cast<int>(kind)];
    auto grown = list ? std::make_shared<std::vector<Listener>>(*list) : std::make_shared<std::vector<Listener>>();
    grown->push_back(std::move(listener));
    list = std::move(grown);
}

void RoomServerClient::removeAllEventListeners()
{
    for (auto& list : m_listeners)
        list.reset();
}

void RoomServerClient::enableLagMonitor(bool on, int intervalSeconds, int samples)
{
    std::lock_guard<std::mutex> lock(m_lagMutex);
    m_lagOn = on;
    m_lagInterval = intervalSeconds < 1 ? 1.0 : intervalSeconds;
    m_lagSamples = samples < 1 ? 1 : samples;
    m_lastPingAt = m_clock();  // the first ping goes out one interval from now
}

void RoomServerClient::setClock(Clock clock)
{
    std::lock_guard<std::mutex> lock(m_lagMutex);
    m_clock = clock ? std::move(clock) : Clock(realSeconds);
    // The new clock may count from another start, so the time of the last ping is taken afresh.
    // The clock is called under the lock: it must not call back into the lag methods.
    m_lastPingAt = m_clock();
}

void RoomServerClient::checkLag()
{
    int samples;
    {
        std::lock_guard<std::mutex> lock(m_lagMutex);
        if (!m_lagOn || !m_connected)
            return;
        const double now = m_clock();
        if (now - m_lastPingAt < m_lagInterval - 1e-6)  // frame times summed in floating point fall just short
            return;
        m_lastPingAt = now;  // not += interval: a clock that jumps sends one ping, not a burst
        samples = m_lagSamples;
    }
    Io* io = m_io.get();
    asio::post(io->context, [io, samples] { io->ping(samples); });
}

bool RoomServerClient::isLoopbackAddress(const std::string& host)
{
    // The host as the resolver gets it, parsed whole as an address: a name is never judged by its look.
    boost::system::error_code ec;
    const asio::ip::address address = asio::ip::make_address(host, ec);
    if (ec)
        return false;
    if (address.is_v6())
        return address.to_v6() == asio::ip::address_v6::loopback();
    return (address.to_v4().to_uint() >> 24) == 127;
}

void RoomServerClient::connect(const std::string& host, int32_t port, const Security& security)
{
    if (m_debug)
        DebugLog::debug("RoomServerClient: connecting to %s:%d%s", host.c_str(), static_cast<int>(port),
                        security.tls ? " over TLS" : "");
    Io* io = m_io.get();
    // Zero or a negative timeout means 10 seconds. The arguments are copied into the handler,
    // since this call may return before the attempt starts; the outcome comes as a Connection
    // event.
    const double timeout = m_connectTimeout > 0 ? m_connectTimeout : 10.0;
    asio::post(io->context, [io, host, port, timeout, security] { io->connect(host, port, timeout, security); });
}

void RoomServerClient::disconnect()
{
    if (m_debug)
        DebugLog::debug("RoomServerClient: disconnecting");
    Io* io = m_io.get();
    // close empties the write queue, so a message sent just before this may not go out.
    asio::post(io->context, [io] { io->close("manual", true); });
}

void RoomServerClient::closeOnProtocolFault(const char* what)
{
    Io* io = m_io.get();
    // The text is kept as a bare pointer until the handler runs, so pass a literal or something
    // that lives as long.
    asio::post(io->context, [io, what] {
        // Without this check, a fault found after the link dropped would cancel a new attempt,
        // because close fails one that is still Connecting.
        if (io->state == Io::State::Connected)
            io->protocolFault(what);
    });
}

void RoomServerClient::sendMessage(const ParamObject& message, const char* what, const std::string& command)
{
    // A first check that saves the encoding; write checks again on the I/O thread, as the link may
    // close in between.
    if (!m_connected) {
        DebugLog::warn("RoomServerClient: %s %s dropped, not connected", what, command.c_str());
        return;
    }
    auto frame = std::make_shared<std::vector<uint8_t>>();
    if (!MessageCodec::encodeFrame(message, *frame)) {  // encoded here: the objects belong to this thread
        DebugLog::error("RoomServerClient: %s %s dropped, too large or too deep", what, command.c_str());
        return;
    }
    if (m_debug)
        DebugLog::debug("RoomServerClient: send %s %s", what, command.c_str());
    Io* io = m_io.get();
    asio::post(io->context, [io, frame] { io->write(frame); });
}

void RoomServerClient::send(const SignInRequest& request) { sendMessage(*request.message(), "sign-in to", request.zone()); }

void RoomServerClient::send(const CommandRequest& request) { sendMessage(*request.message(), "request", request.command()); }

void RoomServerClient::send(const ChatRequest& request)
{
    if (request.roomId() < 0) {
        DebugLog::warn("RoomServerClient: public message dropped, no room joined");
        return;
    }
    sendMessage(*request.message(), "public message", "");
}

// --- events

bool RoomServerClient::emit(ClientEvent event, bool bounded)
{
    // Without the queue the listeners run right here, on the I/O thread, and reading waits until
    // they return.
    if (!m_threadSafe) {
        deliver(event);
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Connection, ConnectionLost and Disconnection come with bounded false and go in past the
        // limit: a listener that missed one would have a wrong idea of the link.
        if (bounded && m_queue.size() >= kMaxQueuedEvents)
            return false;
        m_queue.push_back(std::move(event));
    }
    m_queued.notify_all();
    return true;
}

bool RoomServerClient::waitForEvents(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    // True at once when something is already queued; false when the timeout passes with nothing
    // there. Events stay in the queue for pumpEvents to take.
    return m_queued.wait_for(lock, timeout, [this] { return !m_queue.empty(); });
}

size_t RoomServerClient::pumpEvents(size_t most)
{
    const Ptr self = shared_from_this();  // a listener may drop the last outside handle
    checkLag();
    // Taken in one go: what arrives meanwhile waits for the next pump.
    std::vector<ClientEvent> due;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // With 5 waiting and most at 3, the oldest 3 are taken and 2 stay for the next pump.
        const auto end = m_queue.begin() + static_cast<std::ptrdiff_t>(std::min(m_queue.size(), most));
        due.assign(std::make_move_iterator(m_queue.begin()), std::make_move_iterator(end));
        m_queue.erase(m_queue.begin(), end);
    }
    constexpr size_t kAhead = 4;  // an extension response lies four pointers deep: params, "params", "d", its bytes
    for (size_t i = 0; i < due.size(); ++i) {
        // At i = 0 this asks for event 4 with 0 hops, 3 with 1, 2 with 2 and 1 with 3. Event 4
        // gets 1, 2 and 3 hops at i = 1, 2 and 3, so its memory has been asked for level by level
        // when its turn comes.
        for (size_t hops = 0; hops < kAhead; ++hops)
            if (const size_t later = i + kAhead - hops; later < due.size())
                due[later].params->prefetch(static_cast<int>(hops));
        {
            ReleasePool::Scope scope;  // what this event made and nobody kept goes before the next
            deliver(due[i]);
        }
        due[i].params.reset();  // before the next runs, as its own leftovers went
    }
    return due.size();
}

size_t RoomServerClient::pendingEvents() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_queue.size();
}

void RoomServerClient::deliver(const ClientEvent& event)
{
    // Updated before the listeners run, so a SignIn or RoomJoin listener finds the new user or
    // room in place, and a ConnectionLost listener finds both cleared.
    switch (event.kind) {
    case ClientEvent::Kind::SignIn: m_mySelf = event.userAt(RoomProtocol::kUser); break;
    case ClientEvent::Kind::RoomJoin: m_lastRoom = event.room(); break;
    case ClientEvent::Kind::ConnectionLost:
        m_mySelf = {};
        m_lastRoom = {};
        break;
    default: break;
    }
    if (m_debug)
        DebugLog::debug("RoomServerClient: event %s", ClientEvent::name(event.kind));
    const auto listeners = m_listeners[static_cast<int>(event.kind)];  // a listener may add or clear
    if (listeners)
        for (const auto& listener : *listeners)
            listener(event);
}

}  // namespace platform
