/*
 * Runs one demo from its options to an exit status. It checks the game, the account file and the
 * picture folder before any host exists, then builds the test host, installs the render services
 * and an offscreen renderer, and lets DemoRoad play. Afterwards it closes the connections, ends
 * the host and takes the rendering parts out again, so the order of setup and teardown matters
 * throughout.
 */
#include "tools/demo/DemoRun.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/AppDelegate.h"
#include "net/SFSConnection.h"
#include "platform/host/ScreenHost.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/room/RoomServerClient.h"
#include "platform/testing/TestHost.h"
#include "platform/web/WebClient.h"
#include "tools/demo/DemoAccount.h"
#include "tools/demo/DemoRoad.h"

namespace demo {

// Returns 2 when the options cannot be used, 1 when drawing is impossible or a step fails, and 0
// when the road is done. A stop by signal or by the frame limit also returns 0, as the caller
// asked for it.
int DemoRun::run(const Options& options)
{
    if (!DemoRoad::knows(options.game)) {
        std::string names;
        for (const std::string& g : DemoRoad::games())
            names += " " + g;
        std::fprintf(stderr, "demo: no road for the game \"%s\"; the roads:%s\n", options.game.c_str(), names.c_str());
        return 2;
    }
    std::string error;
    const auto account = DemoAccount::read(options.accountFile, error);
    if (!account) {
        std::fprintf(stderr, "demo: %s\n", error.c_str());
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.shotFolder, ec);
    // With an error_code the call reports failure instead of throwing, and a folder that is
    // already there is no error.
    if (ec || !std::filesystem::is_directory(options.shotFolder)) {
        std::fprintf(stderr, "demo: cannot make the picture folder %s\n", options.shotFolder.c_str());
        return 2;
    }

    // The test host starts from a fresh host and the default text metrics: the renderer's
    // services go in after it, and before the first screen so its labels measure alike.
    platform::testing::TestHost host({static_cast<float>(options.width), static_cast<float>(options.height)});
    platform::RenderServices::install();
    auto renderer = platform::TreeRenderer::offscreen(*host.host().view());
    if (!renderer) {
        std::fprintf(stderr, "demo: cannot draw a %dx%d frame\n", options.width, options.height);
        // The services are already installed, so this early return has to take them out itself.
        platform::RenderServices::uninstall();
        return 1;
    }
    host.host().setRenderer(renderer);

    DemoRoad::Options road;
    road.account = account->account;
    road.password = account->password;
    road.shotFolder = options.shotFolder;
    road.game = options.game;
    road.maxFrames = options.maxFrames;
    road.stopAsked = options.stopAsked;
    road.say = [](const std::string& line) {
        std::printf("demo: %s\n", line.c_str());
        std::fflush(stdout);
    };
    AppDelegate app;
    // Keeps a reference to the host, which is declared earlier and therefore outlives it.
    DemoRoad demo(host, road);
    int status = 0;
    switch (demo.run(app)) {
    case DemoRoad::Outcome::Done:
        std::printf("demo: the road is done; %zu pictures in %s\n", demo.pictures().size(), options.shotFolder.c_str());
        break;
    case DemoRoad::Outcome::OutOfFrames:
        std::printf("demo: stopped after %llu frames, at the step \"%s\"\n",
                    static_cast<unsigned long long>(options.maxFrames), demo.step().c_str());
        break;
    case DemoRoad::Outcome::Stopped:
        std::printf("demo: stopped by a signal, at the step \"%s\"\n", demo.step().c_str());
        break;
    // Running here means a step returned false without recording an outcome; it counts as a
    // failure.
    case DemoRoad::Outcome::Running:
    case DemoRoad::Outcome::Failed:
        std::fprintf(stderr, "demo: the step \"%s\" did not finish: %s\n", demo.step().c_str(), demo.problem().c_str());
        status = 1;
        break;
    }
    std::fflush(stdout);

    // The links go before the screens, so no late reply finds a torn-down tree.
    platform::WebClient::instance().dropAll();
    // The client is null when no connection was made or it has been dropped, hence the test.
    if (SFSConnection::mClient)
        SFSConnection::mClient->disconnect();
    SFSConnection::mClient.reset();
    host.host().end();
    host.frame();
    platform::ScreenCapture::instance().reset();
    // The renderer and then the services go last, so the closing frame above still has both.
    host.host().setRenderer(nullptr);
    platform::RenderServices::uninstall();
    return status;
}

}  // namespace demo
