#pragma once

#include <functional>
#include <string>

#include "platform/store/Texture.h"
#include "platform/view/Widget.h"

namespace platform {

// A bar with a ball, set in whole percent 0..100. A touch on the bar moves the
// ball to the touch and reports each change of the percent.
class SliderBar : public Widget {
public:
    using PercentCallback = std::function<void(SliderBar* sender, int percent)>;

    static SliderBar* create(const std::string& bar, const std::string& ball, const std::string& progress = "");

    void setPercent(int percent);                    // clamped; reports nothing
    int getPercent() const { return m_percent; }
    void setPercentCallback(PercentCallback callback) { m_changed = std::move(callback); }
    Point2 getBallPosition() const;                  // in the bar's space

    Texture* getBarTexture() const { return m_bar.get(); }
    Texture* getBallTexture() const { return m_ball.get(); }
    Texture* getProgressTexture() const { return m_progress.get(); }

    bool hitTest(const Point2& world) const override;  // the bar, widened by the ball
    const char* typeName() const override { return "SliderBar"; }
    std::string describe() const override { return std::to_string(m_percent) + "%"; }

protected:
    SliderBar();
    void onPressed() override;
    void onDragged(const Touch& touch) override;

private:
    void followTouch(const Point2& world);

    Retained<Texture> m_bar, m_ball, m_progress;
    PercentCallback m_changed;
    int m_percent = 0;
};

}  // namespace platform
