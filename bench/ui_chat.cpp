#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/testing/TestHost.h"
#include "platform/view/Sheet.h"
#include "ui/ChatLayer.h"
#include "ui/ChatToast.h"

using namespace platform;

// A table's whole history handed to the open chat panel again, as hosts do on
// every arriving message; the cost should follow the lines shown, not the history.
static void BM_ChatPanelAddMsg(benchmark::State& state)
{
    platform::testing::TestHost host;
    Sheet* sheet = Sheet::create();
    host.runScreen(sheet);
    auto* chat = new ChatLayer({}, nullptr);
    chat->onOpen();
    sheet->addChild(chat, 10);
    std::vector<std::string> history;
    for (int64_t i = 0; i < state.range(0); ++i)
        history.push_back("Người chơi " + std::to_string(i) + ": Nhanh đi cưng!");
    for (auto _ : state) {
        chat->addMsg(history);
        host.frame();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ChatPanelAddMsg)->Arg(10)->Arg(1000)->Arg(10000);

// A bubble for a message of the given size: enter, build, leave.
static void BM_ChatBubble(benchmark::State& state)
{
    platform::testing::TestHost host;
    Sheet* sheet = Sheet::create();
    host.runScreen(sheet);
    std::string message;
    while (static_cast<int64_t>(message.size()) < state.range(0))
        message += "Tài không đợi tuổi ";
    for (auto _ : state) {
        sheet->addChild(ChatToast::create(message, 1));
        sheet->removeAllChildren();
        host.frame();
    }
}
BENCHMARK(BM_ChatBubble)->Arg(20)->Arg(5000)->Arg(100000);
