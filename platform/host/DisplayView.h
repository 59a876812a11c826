#pragma once

#include <memory>
#include <string>

#include "platform/view/Geometry.h"

namespace platform {

// The surface the host draws on: a window, or nothing when headless. Holds the
// frame size in pixels and maps it to design space.
class DisplayView {
public:
    enum class Policy { FixedHeight, ExactFit };

    static std::unique_ptr<DisplayView> create(const std::string& title, Extent2 frameSize = {960, 640},
                                               bool headless = true);

    const std::string& title() const { return m_title; }
    bool headless() const { return m_headless; }

    // --- sizes
    Extent2 frameSize() const { return m_frameSize; }                // pixels
    void setFrameSize(Extent2 size);
    float contentScaleFactor() const { return m_contentScale; }
    void setContentScaleFactor(float scale) { m_contentScale = scale; }
    void setDesignResolution(float width, float height, Policy policy);
    Extent2 designSize() const { return m_designSize; }
    Extent2 visibleSize() const;                                       // design units, not rounded
    Point2 visibleOrigin() const { return {0.0f, 0.0f}; }
    Extent2 windowSize() const;                                        // design width rounded up
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }

private:
    DisplayView(std::string title, Extent2 frameSize, bool headless);
    void update();

    std::string m_title;
    Extent2 m_frameSize;
    bool m_headless;
    float m_contentScale = 1.0f;
    Extent2 m_designSize{960, 640};
    Policy m_policy = Policy::FixedHeight;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
};

}  // namespace platform
