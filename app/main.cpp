// The desktop entry: reads the flags, makes the view, starts the application
// object and runs the frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "core/AppEnvironment.h"
#include "platform/base/DebugLog.h"
#include "platform/host/DisplayView.h"
#include "platform/host/MainLoop.h"
#include "platform/host/ScreenHost.h"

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

    platform::DebugLog::debug("orvanta: native entry");
    platform::ScreenHost& host = platform::ScreenHost::instance();
    host.setView(platform::DisplayView::create(
        "Orvanta", {static_cast<float>(line->width), static_cast<float>(line->height)}, line->headless));

    AppDelegate app;
    if (!app.applicationDidFinishLaunching())
        return 1;

    platform::MainLoop::Options options;
    options.maxFrames = line->frames;
    platform::MainLoop::run(host, options);
    return 0;
}
