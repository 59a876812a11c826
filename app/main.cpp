// The desktop entry: reads the flags, makes the view, starts the application
// object, draws into a window (or offscreen with --headless) and runs the
// frame loop; --capture writes the last frame when the loop ends. --demo hands
// the run to the demo driver, which plays the road itself.
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "core/AppEnvironment.h"
#include "platform/base/DebugLog.h"
#include "platform/host/DisplayView.h"
#include "platform/host/MainLoop.h"
#include "platform/host/ScreenHost.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/SdlCanvas.h"
#include "platform/render/TreeRenderer.h"
#include "platform/render/WindowInput.h"
#include "platform/render/WindowTarget.h"
#include "platform/view/TextInput.h"
#include "tools/demo/DemoRun.h"

namespace {

volatile std::sig_atomic_t g_stopAsked = 0;

void onStopSignal(int) { g_stopAsked = 1; }

// Headless, SIGINT and SIGTERM end the loop at the next frame, so the pictures and the
// peer's links are closed in order. A window leaves them to its own event loop.
void catchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Draws the running screen once more and writes it; the capture reports on the main queue.
bool captureLastFrame(platform::ScreenHost& host, platform::TreeRenderer& renderer, const std::string& file)
{
    std::optional<std::pair<bool, std::string>> result;
    platform::ScreenCapture::instance().captureScreen(
        [&result](bool success, const std::string& path) { result = std::make_pair(success, path); }, file);
    renderer.draw(host.getRunningScreen(), *host.view());
    host.mainQueue().runPending();
    if (!result || !result->first) {
        std::fprintf(stderr, "orvanta: cannot write the capture to %s\n", result ? result->second.c_str() : file.c_str());
        return false;
    }
    std::printf("orvanta: last frame written to %s\n", result->second.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    const auto line = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "orvanta: %s\n%s\n", error.c_str(), CommandLine::usage());
        return 2;
    }

    if (!AppEnvironment::start(line->settingsFile, line->dataDir, error)) {
        std::fprintf(stderr, "orvanta: %s\n", error.c_str());
        return 2;
    }

    // Debug lines go to the data folder's log; the terminal keeps what a player needs.
    struct LogFileScope {
        ~LogFileScope() { platform::DebugLog::closeFile(); }
    } logFileScope;
    const std::string logPath = AppEnvironment::dataFolder() + "/orvanta.log";
    if (platform::DebugLog::openFile(logPath, error)) {
        platform::DebugLog::setTerminalPriority(line->verbose ? platform::DebugLog::Priority::Debug
                                                              : platform::DebugLog::Priority::Info);
        std::printf("orvanta: the log is %s%s\n", logPath.c_str(), line->verbose ? "" : " (--verbose shows it here too)");
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "orvanta: %s; the log stays on the terminal\n", error.c_str());
    }
    platform::DebugLog::debug("orvanta: native entry");
    if (line->headless)
        catchStopSignals();
    if (!line->demoFile.empty()) {
        demo::DemoRun::Options demo;
        demo.accountFile = line->demoFile;
        demo.shotFolder = line->shotFolder;
        demo.game = line->demoGame;
        demo.maxFrames = line->frames;
        demo.width = line->width;
        demo.height = line->height;
        demo.stopAsked = [] { return g_stopAsked != 0; };
        return demo::DemoRun::run(demo);
    }

    platform::ScreenHost& host = platform::ScreenHost::instance();
    host.setView(platform::DisplayView::create(
        "Orvanta", {static_cast<float>(line->width), static_cast<float>(line->height)}, line->headless));

    // Before the first screen is built, so its labels measure with the faces that draw them.
    platform::RenderServices::install();

    AppDelegate app;
    if (!app.applicationDidFinishLaunching())
        return 1;

    // The canvas follows the design size the launch fixed.
    std::shared_ptr<platform::TreeRenderer> renderer;
    if (!line->headless) {
        renderer = platform::TreeRenderer::window(*host.view());
        if (!renderer)
            std::fprintf(stderr, "orvanta: no display for a window; drawing offscreen instead\n");
    }
    const bool windowed = static_cast<bool>(renderer);
    platform::TextInput::setPhysicalKeyboard(windowed);  // a window's keyboard lifts nothing
    if (!renderer)
        renderer = platform::TreeRenderer::offscreen(*host.view());
    if (!renderer) {
        std::fprintf(stderr, "orvanta: cannot draw a %dx%d frame\n", line->width, line->height);
        return 1;
    }
    host.setRenderer(renderer);

    platform::MainLoop::Options options;
    options.maxFrames = line->frames;
    std::unique_ptr<platform::WindowInput> input;
    if (windowed) {
        auto& target = static_cast<platform::WindowTarget&>(static_cast<platform::SdlCanvas&>(renderer->canvas()).target());
        input = std::make_unique<platform::WindowInput>(host.input(), *host.view(), target);
        options.pollEvents = [&input] { return input->poll(); };
    } else {
        options.pollEvents = [] { return g_stopAsked == 0; };
    }
    platform::MainLoop::run(host, options);

    int status = 0;
    if (!line->captureFile.empty() && !captureLastFrame(host, *renderer, line->captureFile))
        status = 1;
    input.reset();
    host.setRenderer(nullptr);
    return status;
}
