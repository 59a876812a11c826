/*
 * Runs a game-server peer and a client in one process and records what the client reports.
 * startPeer() has to come before connect(), which needs the peer's port, and signIn() follows.
 * Listeners append each event to m_events while pumpUntil() pumps the client; waitFor() and
 * waitForResponse() search that list from m_seen on, so one event answers one wait.
 */
#include "tools/peer/RoomLink.h"

#include "platform/room/RoomProtocol.h"

namespace peer {

using platform::ClientEvent;
using platform::ParamObject;
using Kind = ClientEvent::Kind;

RoomLink::RoomLink() = default;

RoomLink::~RoomLink()
{
    m_client.reset();  // the client first: its thread goes before the peer's
    m_peer.stop();
}

bool RoomLink::startPeer(const std::string& scenarioJson, std::string* error)
{
    return startPeer(std::vector<std::string>{scenarioJson}, error);
}

bool RoomLink::startPeer(const std::vector<std::string>& scenarioJsons, std::string* error)
{
    for (const std::string& json : scenarioJsons) {
        PeerScenario scenario;
        std::string why;
        if (!PeerScenario::parse(json, scenario, why)) {
            if (error)
                *error = why;
            return false;
        }
        m_peer.addScenario(std::move(scenario));
    }
    // Known before the peer listens, so the first client can sign in with kSid at once. Port 0
    // picks a free port, which connect() reads back.
    m_peer.addSession(kSid, kName);
    return m_peer.start(0) != 0;
}

platform::RoomServerClient::Ptr RoomLink::newClient()
{
    m_client = platform::RoomServerClient::create(false);
    m_client->setThreadSafeMode(true);
    m_client->setConnectTimeout(5.0);
    for (int k = 0; k < ClientEvent::kKinds; ++k)
        m_client->addEventListener(static_cast<Kind>(k), [this](const ClientEvent& e) { m_events.push_back(e); });
    // m_seen is an index into m_events, so the two are reset together.
    m_events.clear();
    m_seen = 0;
    return m_client;
}

bool RoomLink::connect() { return connect(platform::RoomServerClient::Security()); }

bool RoomLink::connect(const platform::RoomServerClient::Security& security)
{
    if (!m_client)
        newClient();
    m_client->connect("127.0.0.1", m_peer.port(), security);
    const auto e = waitFor(Kind::Connection);
    return e && e->params->getBool("success");
}

bool RoomLink::signIn(const std::string& sid, const std::string& zone)
{
    auto params = ParamObject::create();
    params->putText("sidAuthen", sid);
    m_client->send(platform::SignInRequest("", "", zone, params));
    // The search starts at the present end of the list, so the answer to an earlier sign-in is not
    // taken for this one. m_seen stays where it is, and a later waitFor(Kind::SignIn) can still
    // return this event.
    const size_t from = m_events.size();
    Kind answer = Kind::Connection;
    const bool answered = pumpUntil([&] {
        for (size_t i = from; i < m_events.size(); ++i)
            if (m_events[i].kind == Kind::SignIn || m_events[i].kind == Kind::SignInError) {
                answer = m_events[i].kind;
                return true;
            }
        return false;
    });
    return answered && answer == Kind::SignIn;
}

bool RoomLink::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (m_client)
            m_client->pumpEvents();
        // Asked after the pump and before the deadline is looked at, so even a zero timeout gets
        // one check. Without a client it is asked once and the wait fails.
        if (done())
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline || !m_client)
            return false;
        m_client->waitForEvents(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now));
    }
}

std::optional<ClientEvent> RoomLink::waitFor(Kind kind, std::chrono::milliseconds timeout)
{
    size_t found = SIZE_MAX;
    pumpUntil([&] {
        for (size_t i = m_seen; i < m_events.size(); ++i)
            if (m_events[i].kind == kind) {
                found = i;
                return true;
            }
        return false;
    }, timeout);
    if (found == SIZE_MAX)
        return std::nullopt;
    // Everything up to the found event is used up, other kinds too. With Connection, SignIn and
    // ExtensionResponse recorded and m_seen at 0, waiting for ExtensionResponse moves m_seen to 3,
    // and a wait for SignIn then needs a new one. A timeout leaves m_seen alone.
    m_seen = found + 1;
    return m_events[found];
}

std::optional<ClientEvent> RoomLink::waitForResponse(const std::string& command, std::chrono::milliseconds timeout)
{
    size_t found = SIZE_MAX;
    pumpUntil([&] {
        for (size_t i = m_seen; i < m_events.size(); ++i)
            if (m_events[i].kind == Kind::ExtensionResponse &&
                m_events[i].params->getText(platform::RoomProtocol::kCmd) == command) {
                found = i;
                return true;
            }
        return false;
    }, timeout);
    if (found == SIZE_MAX)
        return std::nullopt;
    // The position is shared with waitFor(), so earlier responses to other commands are passed
    // over as well.
    m_seen = found + 1;
    return m_events[found];
}

size_t RoomLink::count(Kind kind) const
{
    size_t n = 0;
    for (const auto& e : m_events)
        if (e.kind == kind)
            ++n;
    return n;
}

}  // namespace peer
