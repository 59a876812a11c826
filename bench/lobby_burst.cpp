// A burst of 10,000 lobby messages routed and decoded: a real client connected
// to the local game server, which sends the burst on request; once all of it
// waits in the client's queue, the frames that work it off (one updateEvent
// each, within the client's per-frame budget) are timed, their work summed.
// The release pool is drained after each frame's clock stops, as the frame's
// end does. "frames" counts them; "worstFrameMs" is the longest one.
// log:1 keeps the session's debug lines (two per message) as the app writes
// them: to its log file, through the log's writer thread; log:0 leaves them
// out, to show what they cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "core/GVariables.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/base/ReleasePool.h"
#include "platform/room/RoomServerClient.h"
#include "tools/peer/GamePeer.h"
#include "tools/peer/PeerScenario.h"

namespace {

constexpr int kBurst = 10000;
constexpr const char* kSid = "sid-bench";

// One of each, in turn: a table list with two updates, a room list, the own record, a profile.
std::string burstScenario()
{
    const std::string record = R"({"text": "Nguyễn Văn Lan"}, {"double": 1500.5}, {"int": 9001}, {"int": 1}, {"int": 5},
                                  {"int": 2}, {"int": 3}, {"int": 4}, {"int": 6})";
    const std::string update = R"({"int": 0}, {"int": 3}, {"int": 1000}, {"bool": false}, {"int": 0}, {"bool": true},
                                  {"text": "x"}, {"bool": true}, {"int": 3})";
    const std::string kinds[] = {
        R"({"send": "client_lobbyHandler", "data": [{"int": 0}, {"short": 12}, {"text": "Bàn "}, {"int": 500},
            {"bool": true}, {"short": 9}, {"text": "from the server"}, {"int": 2}, {"int": 0}, )" + update + ", " + update + "]}",
        R"({"send": "5", "data": [{"text": "cho1,cho2,cho3"}, {"text": "12,0,7"}]})",
        R"({"send": "1", "data": [)" + record + "]}",
        R"({"send": "info_player_rs", "data": [)" + record + "]}",
    };
    std::string actions;
    for (int i = 0; i < kBurst; ++i) {
        if (i)
            actions += ',';
        actions += kinds[i % 4];
    }
    return R"({"rules": [{"on": "burst", "do": [)" + actions + "]}]}";
}

bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the peer's thread is filling the queue
    }
    return true;
}

void LobbyBurst(benchmark::State& state)
{
    using Priority = platform::DebugLog::Priority;
    platform::DebugLog::setMinimumPriority(state.range(0) ? Priority::Debug : Priority::Warn);
    std::string logError;
    if (state.range(0) && !platform::DebugLog::openFile("/tmp/orvanta-bench-burst.log", logError)) {
        state.SkipWithError(logError.c_str());
        return;
    }
    peer::PeerScenario scenario;
    std::string error;
    if (!peer::PeerScenario::parse(burstScenario(), scenario, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    peer::GamePeer peer;
    peer.setScenario(std::move(scenario));
    peer.addSession(kSid, "Lan");
    const uint16_t port = peer.start();

    GVariables::m_sSid = kSid;
    GVariables::m_iSfsId = 0;  // set again by this run's sign-in
    GVariables::m_idCurrentGame = "TLMN";
    GVariables::m_iCurrentGame = 0;
    GameServerData* game = GameServerData::create();
    game->id = "TLMN";
    game->lobbyzone = "lobby_tlmn";
    GVariables::m_vGameServerData->pushBack(game);
    SceneManager* scenes = Singleton<SceneManager>::getInstance();
    scenes->m_iCurrentScene = kSceneChooseZone;  // signs in to the lobby zone on connection

    SFSConnection& session = *Singleton<SFSConnection>::getInstance();
    session.initServer();
    session.connectToServer("127.0.0.1", port);
    auto pumped = [&] {
        session.updateEvent();
        return GVariables::m_iSfsId > 0;
    };
    if (port == 0 || !waitUntil(pumped, std::chrono::seconds(10))) {
        state.SkipWithError("no sign-in");
        return;
    }
    scenes->m_iCurrentScene = kSceneLobby;
    auto client = SFSConnection::mClient;
    double worst = 0;
    int64_t frames = 0;

    for (auto _ : state) {
        session.sendRequest("burst");
        if (!waitUntil([&] { return client->pendingEvents() >= static_cast<size_t>(kBurst); }, std::chrono::seconds(60))) {
            state.SkipWithError("burst missing");
            break;
        }
        double work = 0;
        while (client->pendingEvents() > 0) {
            const auto start = std::chrono::steady_clock::now();
            session.updateEvent();
            const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            work += frame;
            worst = std::max(worst, frame);
            ++frames;
            platform::ReleasePool::instance().drain();
        }
        state.SetIterationTime(work);
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["worstFrameMs"] = worst * 1000.0;
    session.disconnectToServer();
    SFSConnection::mClient.reset();
    peer.stop();
    GVariables::m_vGameServerData->clear();
    platform::DebugLog::closeFile();
    platform::DebugLog::setMinimumPriority(Priority::Debug);
}

}  // namespace

BENCHMARK(LobbyBurst)->ArgName("log")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
