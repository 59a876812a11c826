// What a server's messages may cost the client, not only whether it survives
// them. A real session, signed in over loopback to the local game peer, runs a
// fresh lobby on a headless host; the input becomes extension frames the peer
// sends, and the lobby's frames work them off. The input fails when
//   - the heap grows more than kBytesPerInputByte times the input's length
//     (plus 1 MiB) at any moment while it is worked off,
//   - a frame leaves more than kMaxElements view elements on the screen,
//   - a frame runs more events than the client's per-frame budget.
// Input: messages, each 1 byte command length, the command, 2 bytes big-endian
// payload length, the payload (cut short by the input's end: the rest); the
// payload arrives under "d", as the server sends it.
#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/GameServerData.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Settings.h"
#include "fuzz/FuzzCheck.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/base/ReleasePool.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/MessageCodec.h"
#include "platform/room/RoomProtocol.h"
#include "platform/room/RoomServerClient.h"
#include "platform/testing/TestHost.h"
#include "tools/peer/GamePeer.h"
#include "tools/peer/PeerScenario.h"

using platform::ClientEvent;
using platform::ParamObject;
using platform::PayloadBuffer;
using platform::RoomServerClient;

namespace {

constexpr int64_t kBytesPerInputByte = 1000;
constexpr int64_t kAllowanceBytes = 1 << 20;  // what a frame of the lobby costs whatever came in
constexpr size_t kMaxElements = 2000;         // a screenful of tiles is a few hundred
constexpr const char* kSid = "sid-fuzz-costs";
constexpr const char* kDone = "fuzz_done";    // the peer's last frame of each input

// --- the heap, on every thread: live bytes and their highest mark since the last reset

std::atomic<int64_t> g_live{0};
std::atomic<int64_t> g_peak{0};

void onMalloc(const volatile void*, size_t size)
{
    const int64_t now = g_live.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed) + static_cast<int64_t>(size);
    int64_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void onFree(const volatile void* p)
{
    if (p)
        g_live.fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(p)), std::memory_order_relaxed);
}

// Says by how much before failing, so a finding tells which bound it broke.
void checkGrowth(int64_t start, int64_t allowed, size_t size)
{
    const int64_t grown = g_peak.load() - start;
    if (grown > allowed)
        std::fprintf(stderr, "costs: the heap grew %lld bytes for an input of %zu bytes (allowed %lld)\n",
                     static_cast<long long>(grown), size, static_cast<long long>(allowed));
    FUZZ_CHECK(grown <= allowed);
}

int64_t resetPeak()
{
    const int64_t now = g_live.load();
    g_peak.store(now);
    return now;
}

// --- the session

struct Session {
    platform::testing::TestHost host;
    peer::GamePeer peer;
    size_t eventsThisFrame = 0;
    bool done = false;

    SFSConnection& session() { return *Singleton<SFSConnection>::getInstance(); }
    SceneManager& scenes() { return *Singleton<SceneManager>::getInstance(); }

    Session()
    {
        platform::DebugLog::setSink([](platform::DebugLog::Priority, const std::string&) {});
        // The lobby asks the web services for its side panels; nothing answers there.
        Settings& s = Settings::instance();
        s.m_sIdentityBase = s.m_sConfigBase = s.m_sVersionBase = s.m_sNewsBase = s.m_sMissionBase = "http://127.0.0.1:1";
        s.m_sSmsTopupBase = s.m_sItemListBase = "http://127.0.0.1:1";
        s.m_sAvatarBase = "http://127.0.0.1:1/avatar/";
        peer.addSession(kSid, "Lan");
        const uint16_t port = peer.start(0);
        FUZZ_CHECK(port != 0);

        GVariables::m_sSid = kSid;
        GVariables::m_idCurrentGame = "TLMN";
        GVariables::m_iCurrentGame = 0;
        GVariables::m_iCurrentZone = 0;
        GameServerData* game = GameServerData::create();
        game->id = "TLMN";
        game->lobbyzone = "lobby_tlmn";
        ZoneData* zone = ZoneData::create();
        zone->zone = "tlmn_tapsu";
        zone->host = "127.0.0.1";
        zone->port = port;
        game->zones.pushBack(zone);
        GVariables::m_vGameServerData->pushBack(game);
        host.runScreen();
        connect();
    }

    // Signed in to the lobby zone, with a listener that counts what each frame runs.
    void connect()
    {
        scenes().m_iCurrentScene = kSceneChooseZone;  // signs in on connection
        SFSConnection::setRequestTap(nullptr);
        GVariables::m_iSfsId = 0;
        session().initServer();
        session().connectToServer("127.0.0.1", GVariables::m_vGameServerData->at(0)->zones.at(0)->port);
        FUZZ_CHECK(pumpUntil([] { return GVariables::m_iSfsId > 0; }));
        SFSConnection::setRequestTap([](const std::string&, const ParamObject::Ptr&) {});  // the lobby's requests go nowhere
        SFSConnection::mClient->addEventListener(ClientEvent::Kind::ExtensionResponse, [this](const ClientEvent& e) {
            ++eventsThisFrame;
            if (e.params->getText(platform::RoomProtocol::kCmd) == kDone)
                done = true;
        });
    }

    bool pumpUntil(const std::function<bool()>& condition)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            auto client = SFSConnection::mClient;
            if (!client || std::chrono::steady_clock::now() > until)
                return false;
            client->waitForEvents(std::chrono::milliseconds(50));
            session().updateEvent();
        }
        return true;
    }

    // One input's frames, the marker last, written by the peer as one burst.
    void send(const std::vector<std::pair<std::string, PayloadBuffer::Bytes>>& messages)
    {
        std::vector<uint8_t> bytes;
        auto add = [&](const std::string& cmd, const PayloadBuffer::Bytes* payload) {
            ParamObject m;
            m.putText(platform::RoomProtocol::kKind, platform::RoomProtocol::kExtension);
            m.putText(platform::RoomProtocol::kCmd, cmd);
            auto params = ParamObject::create();
            if (payload)
                params->putBuffer(ParamObject::kData, PayloadBuffer::create(*payload));
            m.putObject(platform::RoomProtocol::kParams, params);
            std::vector<uint8_t> frame;
            FUZZ_CHECK(platform::MessageCodec::encodeFrame(m, frame));
            bytes.insert(bytes.end(), frame.begin(), frame.end());
        };
        for (const auto& [cmd, payload] : messages)
            add(cmd, payload.empty() ? nullptr : &payload);
        add(kDone, nullptr);
        done = false;
        peer.sendRawToAll(std::move(bytes));
    }
};

std::vector<std::pair<std::string, PayloadBuffer::Bytes>> messagesOf(const uint8_t* data, size_t size)
{
    std::vector<std::pair<std::string, PayloadBuffer::Bytes>> out;
    size_t at = 0;
    while (at < size) {
        const size_t cmdLength = data[at++];
        if (cmdLength > size - at)
            break;
        std::string cmd(reinterpret_cast<const char*>(data + at), cmdLength);
        at += cmdLength;
        size_t length = size - at;
        if (length >= 2) {
            length = std::min<size_t>((size_t{data[at]} << 8) | data[at + 1], length - 2);
            at += 2;
        }
        out.emplace_back(std::move(cmd), PayloadBuffer::Bytes(data + at, data + at + length));
        at += length;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Session* s = new Session();  // lives for the run: its threads end with the process
    const auto messages = messagesOf(data, size);
    if (messages.empty())
        return 0;
    if (!SFSConnection::mClient || !SFSConnection::mClient->isConnected())
        s->connect();  // the lobby may have dropped the link on purpose

    // A fresh lobby each time, so one input's tables and boxes are not the next one's.
    s->scenes().switchScene(kSceneLobby);
    s->host.frame();
    platform::ReleasePool::instance().drain();
    platform::NoticeBoard::instance().clear();
    const int64_t start = resetPeak();
    const int64_t allowed = kBytesPerInputByte * static_cast<int64_t>(size) + kAllowanceBytes;

    s->send(messages);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!s->done) {
        auto client = SFSConnection::mClient;
        if (!client || !client->isConnected() || std::chrono::steady_clock::now() > until)
            break;  // dropped by the lobby, or by the client itself: nothing more arrives
        if (client->pendingEvents() == 0)
            client->waitForEvents(std::chrono::milliseconds(50));
        s->eventsThisFrame = 0;
        s->host.frame();
        FUZZ_CHECK(s->eventsThisFrame <= RoomServerClient::kEventsPerPump);
        const size_t elements = s->host.all().size();
        if (elements > kMaxElements)
            std::fprintf(stderr, "costs: %zu view elements on the screen\n", elements);
        FUZZ_CHECK(elements <= kMaxElements);
        checkGrowth(start, allowed, size);
    }
    checkGrowth(start, allowed, size);
    if (SFSConnection::mClient && SFSConnection::mClient->isConnected())
        FUZZ_CHECK(s->done);  // a connected link hands over everything the peer wrote
    return 0;
}
