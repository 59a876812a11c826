/*
 * Keeps a stack of retained screens, of which the back one runs, and advances the services around
 * it one frame at a time. Each retain made on entering the stack is matched by the autorelease in
 * dropScreen. Tasks and call-backs inside tick may therefore switch screens, since the pool is
 * drained only after the motions have stepped. Emptying the stack through popScreen or end sets
 * m_ended, which stops the loop.
 */
#include "platform/host/ScreenHost.h"

#include "platform/base/ReleasePool.h"
#include "platform/host/Screen.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {
constexpr Extent2 kDefaultDesignSize{960, 640};
}

ScreenHost& ScreenHost::instance()
{
    static ScreenHost* host = new ScreenHost();  // lives for the whole run, like the engine's
    return *host;
}

void ScreenHost::setView(std::unique_ptr<DisplayView> view) { m_view = std::move(view); }

Extent2 ScreenHost::getVisibleSize() const { return m_view ? m_view->visibleSize() : kDefaultDesignSize; }

Point2 ScreenHost::getVisibleOrigin() const { return m_view ? m_view->visibleOrigin() : Point2{}; }

Extent2 ScreenHost::getWindowSize() const { return m_view ? m_view->windowSize() : kDefaultDesignSize; }

// --- screens

void ScreenHost::runWithScreen(Screen* screen)
{
    if (!m_screens.empty()) {
        replaceScreen(screen);
        return;
    }
    if (!screen)
        return;
    // Lets a loop run again after end or the last popScreen.
    m_ended = false;
    screen->retain();
    m_screens.push_back(screen);
    screen->onEnter();
}

void ScreenHost::dropScreen(Screen* screen)
{
    // A screen covered by pushScreen has already had its onExit, so it is only cleaned up here.
    if (screen->isRunning())
        screen->onExit();
    screen->cleanup();
    screen->autorelease();  // a handler of the old screen may still be on the stack
}

void ScreenHost::replaceScreen(Screen* screen)
{
    if (!screen)
        return;
    if (m_screens.empty()) {
        runWithScreen(screen);
        return;
    }
    Screen* old = m_screens.back();
    if (old == screen)
        return;
    screen->retain();
    // The new screen takes the slot before the old one exits, so getRunningScreen already returns
    // it during the old screen's onExit.
    m_screens.back() = screen;
    dropScreen(old);
    screen->onEnter();
}

void ScreenHost::pushScreen(Screen* screen)
{
    if (!screen)
        return;
    // The screen below only exits; it stays retained and is not cleaned up, so popScreen can enter
    // it again.
    if (Screen* below = getRunningScreen(); below && below->isRunning())
        below->onExit();
    screen->retain();
    m_screens.push_back(screen);
    screen->onEnter();
}

void ScreenHost::popScreen()
{
    if (m_screens.empty())
        return;
    Screen* top = m_screens.back();
    m_screens.pop_back();
    dropScreen(top);
    if (m_screens.empty())
        m_ended = true;
    else
        m_screens.back()->onEnter();
}

void ScreenHost::end()
{
    while (!m_screens.empty()) {
        Screen* top = m_screens.back();
        m_screens.pop_back();
        dropScreen(top);
    }
    m_ended = true;
}

// --- frame loop

void ScreenHost::tick(double dt)
{
    if (dt < 0)
        dt = 0;
    ++m_frames;
    m_elapsed += dt;
    // Queued work comes first, so a per-frame call-back that it schedules already runs in this
    // frame's clock tick.
    m_mainQueue.runPending();
    m_clock.tick(static_cast<float>(dt));
    m_motions.step(dt);
    ReleasePool::instance().drain();
    if (m_renderer && m_view) {
        if (Screen* screen = getRunningScreen())
            m_renderer->draw(screen, *m_view);
    }
}

void ScreenHost::reset()
{
    m_input.clear();
    end();
    // Since end only autoreleases the screens, this drain lets them go; the services are cleared
    // afterwards to drop whatever the exits left in them.
    ReleasePool::instance().drain();
    m_motions.clear();
    m_clock.clear();
    m_mainQueue.clear();
    m_renderer.reset();
    m_view.reset();
    m_frameInterval = 1.0 / 60.0;
    m_elapsed = 0.0;
    m_frames = 0;
    m_animating = true;
    m_ended = false;
}

}  // namespace platform
