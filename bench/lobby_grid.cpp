// The lobby given one table list and then drawn frame by frame: the list of a few
// tables the server sends, and the largest a list may be (1,000 tables). Only the
// tiles in view are made, so the big list costs about what the small one does.
// Each iteration is one list and one frame, then a frame scrolled by a drag.
#include <benchmark/benchmark.h>

#include <string>

#include "core/GVariables.h"
#include "hall/LobbyScene.h"
#include "net/SFSConnection.h"
#include "net/SFSLobbyInfoData.h"
#include "net/SFSTableData.h"
#include "platform/base/DebugLog.h"
#include "platform/host/Screen.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/testing/TestHost.h"

namespace {

SFSLobbyInfoData* tableList(int64_t count)
{
    SFSLobbyInfoData* list = SFSLobbyInfoData::create();
    for (int64_t i = 1; i <= count; ++i) {
        SFSTableData* t = SFSTableData::create();
        t->name = "ban" + std::to_string(i);
        t->bet = static_cast<int32_t>(1000 * i);
        t->maxPlayers = 4;
        t->playerCount = static_cast<int32_t>(i % 5);
        list->tables.pushBack(t);
    }
    return list;
}

void LobbyGrid(benchmark::State& state)
{
    platform::DebugLog::setMinimumPriority(platform::DebugLog::Priority::Error);
    platform::testing::TestHost test;
    GVariables::m_idCurrentGame = "TLMN";
    SFSConnection::setRequestTap([](const std::string&, const platform::ParamObject::Ptr&) {});
    test.host().runWithScreen(LobbyScene::createScene());
    test.frame();
    for (auto _ : state) {
        state.PauseTiming();
        SFSLobbyInfoData* list = tableList(state.range(0));
        state.ResumeTiming();
        platform::NoticeBoard::instance().post("client_lobbyHandler", list);
        test.frame();
        test.drag({800, 330}, {200, 330}, 4);
        test.frame();
    }
    state.SetItemsProcessed(state.iterations() * 2);  // frames
    test.host().end();
    test.frame();
    SFSConnection::setRequestTap(nullptr);
    GVariables::m_idCurrentGame.clear();
    platform::DebugLog::setMinimumPriority(platform::DebugLog::Priority::Debug);
}

}  // namespace

BENCHMARK(LobbyGrid)->Arg(30)->Arg(1000)->Unit(benchmark::kMillisecond);
