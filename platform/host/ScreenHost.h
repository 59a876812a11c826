#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/DisplayView.h"
#include "platform/host/FrameClock.h"
#include "platform/host/MainThreadQueue.h"
#include "platform/input/InputRouter.h"
#include "platform/motion/MotionRunner.h"
#include "platform/view/Geometry.h"

namespace platform {

class Renderer;
class Screen;

// Owns the running screen, the frame clock, the motions, the input router, the
// main-thread queue and the view. tick(dt) runs one frame: queued work from
// other threads, the clock's call-backs, the motions, the release pool, then
// drawing when a renderer is attached.
class ScreenHost {
public:
    static ScreenHost& instance();

    // --- view and geometry
    bool hasView() const { return m_view != nullptr; }
    void setView(std::unique_ptr<DisplayView> view);
    DisplayView* view() const { return m_view.get(); }
    Extent2 getVisibleSize() const;        // design units; 960 x 640 without a view
    Point2 getVisibleOrigin() const;
    Extent2 getWindowSize() const;         // design units, width rounded up
    void setFrameInterval(double seconds) { m_frameInterval = seconds; }
    double frameInterval() const { return m_frameInterval; }

    // --- screens
    void runWithScreen(Screen* screen);
    void replaceScreen(Screen* screen);    // the old screen lives to the end of this frame
    void pushScreen(Screen* screen);
    void popScreen();
    void end();                            // drop every screen and stop the loop
    Screen* getRunningScreen() const { return m_screens.empty() ? nullptr : m_screens.back(); }
    bool isEnded() const { return m_ended; }

    // --- frame loop
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    void tick(double dt);
    uint64_t frameCount() const { return m_frames; }
    double elapsedTime() const { return m_elapsed; }   // sum of every frame's dt

    // --- services
    FrameClock& clock() { return m_clock; }
    MainThreadQueue& mainQueue() { return m_mainQueue; }
    MotionRunner& motions() { return m_motions; }
    InputRouter& input() { return m_input; }
    void setRenderer(std::shared_ptr<Renderer> renderer) { m_renderer = std::move(renderer); }
    Renderer* renderer() const { return m_renderer.get(); }

    void reset();                          // tests: back to a fresh host

private:
    ScreenHost() = default;
    void dropScreen(Screen* screen);

    std::unique_ptr<DisplayView> m_view;
    std::shared_ptr<Renderer> m_renderer;
    std::vector<Screen*> m_screens;        // each retained; the back one runs
    FrameClock m_clock;
    MotionRunner m_motions;
    InputRouter m_input;
    MainThreadQueue m_mainQueue;
    double m_frameInterval = 1.0 / 60.0;
    double m_elapsed = 0.0;
    uint64_t m_frames = 0;
    bool m_animating = true;
    bool m_ended = false;
};

}  // namespace platform
