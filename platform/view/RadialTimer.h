#pragma once

#include <string>

#include "platform/view/Picture.h"

namespace platform {

// Shows part of an image by a percentage 0..100: a sweep around the centre
// (radial) or a bar. Drive it with ProgressMotion::fromTo.
class RadialTimer : public ViewElement {
public:
    enum class Type { Radial, Bar };

    static RadialTimer* create(const std::string& image);
    static RadialTimer* create(Picture* picture);

    void setPercentage(float percent);          // clamped to 0..100
    float getPercentage() const { return m_percent; }
    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }  // radial: counter-clockwise
    bool isReverseDirection() const { return m_reverse; }
    void setMidpoint(const Point2& midpoint) { m_midpoint = midpoint; }
    const Point2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Point2& rate) { m_barRate = rate; }
    const Point2& getBarChangeRate() const { return m_barRate; }
    Picture* getPicture() const { return m_picture.get(); }

    const char* typeName() const override { return "RadialTimer"; }
    std::string describe() const override;

protected:
    RadialTimer();

private:
    Retained<Picture> m_picture;    // drawn by the timer, not a child
    float m_percent = 0.0f;
    Type m_type = Type::Radial;
    bool m_reverse = false;
    Point2 m_midpoint{0.5f, 0.5f};
    Point2 m_barRate{1.0f, 1.0f};
};

}  // namespace platform
