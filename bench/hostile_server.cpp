// The app's frames while a hostile game server works against it, each against a
// real session signed in over loopback to the local game peer, on a headless host:
//   LobbyUnderUpdateBurst: a lobby of 300 tables, then 10,000 table updates in one
//     burst; the lobby's frames work it off within the client's per-frame budget.
//   TableWhileServerStopsReading: a Xì tố table whose server floods it with 4 KiB
//     keep-alives and reads none of the echoes, until the client drops it.
// Counters: frames run, the worst one in ms, the frame rate that worst frame allows,
// and the process's peak resident memory in MB (VmHWM, over the whole run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "core/GVariables.h"
#include "core/GameServerData.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Settings.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/base/ReleasePool.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/RoomServerClient.h"
#include "platform/testing/TestHost.h"
#include "tools/peer/GamePeer.h"
#include "tools/peer/PeerScenario.h"
#include "bench/PeakMemory.h"

namespace {

constexpr const char* kSid = "sid-bench-hostile";

std::string repeated(int times, const std::string& action)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += (i ? "," : "") + action;
    return out;
}

std::string scenario()
{
    const std::string head = R"({"int": 0}, {"short": 300}, {"text": "Bàn "}, {"int": 500}, {"bool": true}, {"short": 9},
                                {"text": "from the server"})";
    const std::string update = R"({"int": 0}, {"int": 3}, {"int": 1000}, {"bool": false}, {"int": 0}, {"bool": true},
                                  {"text": "x"}, {"bool": true}, {"int": 3})";
    const std::string list = R"({"send": "client_lobbyHandler", "data": [)" + head + "]}";
    const std::string updated = R"({"send": "client_lobbyHandler", "data": [)" + head + R"(, {"int": 1}, {"int": 0}, )" + update + "]}";
    const std::string keepAlive = R"({"send": "108", "data": [{"text": ")" + std::string(4000, 'k') + R"("}]})";
    return R"({"rules": [
        {"on": "tables", "do": [)" + list + R"(]},
        {"on": "burst", "do": [)" + repeated(10000, updated) + R"(]},
        {"on": "flood", "do": [)" + repeated(3000, keepAlive) + R"(]}]})";
}

// The peer, the session signed in to the lobby zone, and a headless host.
struct Stage {
    platform::testing::TestHost host;
    peer::GamePeer peer;
    bool ready = false;

    Stage()
    {
        Settings& s = Settings::instance();  // the screens' web requests go nowhere
        s.m_sIdentityBase = s.m_sConfigBase = s.m_sVersionBase = s.m_sNewsBase = s.m_sMissionBase = "http://127.0.0.1:1";
        s.m_sSmsTopupBase = s.m_sItemListBase = "http://127.0.0.1:1";
        s.m_sAvatarBase = "http://127.0.0.1:1/avatar/";
        peer::PeerScenario parsed;
        std::string error;
        if (!peer::PeerScenario::parse(scenario(), parsed, error))
            return;
        peer.setScenario(std::move(parsed));
        peer.addSession(kSid, "Lan");
        const uint16_t port = peer.start();
        GVariables::m_sSid = kSid;
        GVariables::m_iSfsId = 0;
        GVariables::m_idCurrentGame = "TLMN";
        GVariables::m_iCurrentGame = 0;
        GVariables::m_iCurrentZone = 0;
        GameServerData* game = GameServerData::create();
        game->id = "TLMN";
        game->lobbyzone = "lobby_tlmn";
        GVariables::m_vGameServerData->pushBack(game);
        host.runScreen();
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = kSceneChooseZone;  // signs in on connection
        session().initServer();
        session().connectToServer("127.0.0.1", port);
        ready = port != 0 && until([] { return GVariables::m_iSfsId > 0; }, std::chrono::seconds(10));
    }
    ~Stage()
    {
        session().disconnectToServer();
        SFSConnection::mClient.reset();
        host.host().end();
        host.frame();
        peer.stop();
        GVariables::m_vGameServerData->clear();
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
    }

    static SFSConnection& session() { return *Singleton<SFSConnection>::getInstance(); }

    // Pumps the session (outside any frame) until the condition holds.
    bool until(const std::function<bool()>& done, std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            auto client = SFSConnection::mClient;
            if (!client || std::chrono::steady_clock::now() > end)
                return false;
            client->waitForEvents(std::chrono::milliseconds(20));
            session().updateEvent();
        }
        return true;
    }

    // Frames until the condition holds, each timed; false when the limit passes first.
    bool frames(const std::function<bool()>& done, double& work, double& worst, int64_t& count)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            const auto start = std::chrono::steady_clock::now();
            host.frame();
            platform::ReleasePool::instance().drain();  // the frame's end
            const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            work += frame;
            worst = std::max(worst, frame);
            ++count;
        }
        return true;
    }
};

void report(benchmark::State& state, int64_t frames, double worst)
{
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["worstFrameMs"] = worst * 1000.0;
    state.counters["worstFps"] = worst > 0 ? 1.0 / worst : 0;
    state.counters["peakRssMB"] = peakRssMb();
}

void LobbyUnderUpdateBurst(benchmark::State& state)
{
    platform::LogCapture quiet;
    Stage stage;
    if (!stage.ready) {
        state.SkipWithError("no sign-in");
        return;
    }
    Singleton<SceneManager>::getInstance()->switchScene(kSceneLobby);
    size_t lists = 0;
    const int key = 0;
    platform::NoticeBoard::instance().addObserver(&key, "client_lobbyHandler", [&](platform::CountedObject*) { ++lists; });
    double worst = 0, unused = 0;
    int64_t frames = 0;
    Stage::session().sendRequest("tables");
    if (!stage.frames([&] { return lists == 1; }, unused, worst, frames)) {
        state.SkipWithError("no tables");
        return;
    }
    worst = 0;
    frames = 0;
    for (auto _ : state) {
        const size_t due = lists + 10000;
        Stage::session().sendRequest("burst");
        // Frames until the whole burst has come and gone: the peer writes while the lobby works.
        double work = 0;
        if (!stage.frames([&] { return lists >= due; }, work, worst, frames)) {
            state.SkipWithError("the burst did not come through");
            break;
        }
        state.SetIterationTime(work);
    }
    platform::NoticeBoard::instance().removeAllObservers(&key);
    report(state, frames, worst);
}

void TableWhileServerStopsReading(benchmark::State& state)
{
    platform::LogCapture quiet;
    double worst = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        Stage stage;
        if (!stage.ready) {
            state.SkipWithError("no sign-in");
            break;
        }
        Singleton<SceneManager>::getInstance()->switchScene(kSceneXito);
        stage.host.frame();
        Stage::session().sendRequest("flood");
        auto client = SFSConnection::mClient;
        if (!stage.until([&] { return !stage.peer.requests("flood").empty(); }, std::chrono::seconds(10))) {
            state.SkipWithError("no flood");
            break;
        }
        stage.peer.stopReading();
        double work = 0;
        const bool dropped = stage.frames([&] { return !client->isConnected(); }, work, worst, frames);
        state.SetIterationTime(work);
        if (!dropped || !quiet.contains("the server has stopped reading")) {
            state.SkipWithError("the client was not dropped for its unsent frames");
            break;
        }
    }
    report(state, frames, worst);
}

}  // namespace

BENCHMARK(LobbyUnderUpdateBurst)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(TableWhileServerStopsReading)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
