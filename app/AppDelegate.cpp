/*
 * Launch makes sure the shared ScreenHost has a view, sets the frame rate, scale and design size,
 * and only then runs the login scene, so that scene starts with its dimensions settled; the
 * background and foreground hooks stop and restart the same host's animation.
 */
#include "app/AppDelegate.h"

#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "platform/host/DisplayView.h"
#include "platform/host/ScreenHost.h"

using platform::DisplayView;
using platform::ScreenHost;

namespace {
constexpr float kDesignWidth = 960.0f;
constexpr float kDesignHeight = 640.0f;
}  // namespace

bool AppDelegate::applicationDidFinishLaunching()
{
    ScreenHost& host = ScreenHost::instance();
    if (!host.hasView())
        host.setView(DisplayView::create("Orvanta"));
    host.setFrameInterval(1.0 / 60.0);

    DisplayView* view = host.view();
    const platform::Extent2 frame = view->frameSize();
    // Scale is by height alone: a frame 1280 high gives 1280 / 640 = 2, whatever its width.
    view->setContentScaleFactor(frame.height / kDesignHeight);
    // The height always maps to 640; the visible width follows the device's aspect.
    view->setDesignResolution(kDesignWidth, kDesignHeight, DisplayView::Policy::FixedHeight);

    Singleton<SceneManager>::getInstance()->run(kSceneLogin);
    return true;
}

void AppDelegate::applicationDidEnterBackground() { ScreenHost::instance().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { ScreenHost::instance().startAnimation(); }

platform::ContextAttributes AppDelegate::contextAttributes() const
{
    return {8, 8, 8, 8, 24, 8};
}
