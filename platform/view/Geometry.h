#pragma once

namespace platform {

// Values of design space: origin at the bottom-left, x right, y up.
struct Point2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Point2() = default;
    constexpr Point2(float px, float py) : x(px), y(py) {}
    constexpr Point2 operator+(const Point2& o) const { return {x + o.x, y + o.y}; }
    constexpr Point2 operator-(const Point2& o) const { return {x - o.x, y - o.y}; }
    constexpr Point2 operator*(float k) const { return {x * k, y * k}; }
    constexpr bool operator==(const Point2& o) const = default;
};

struct Extent2 {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Extent2() = default;
    constexpr Extent2(float w, float h) : width(w), height(h) {}
    constexpr Extent2 operator*(float k) const { return {width * k, height * k}; }
    constexpr bool operator==(const Extent2& o) const = default;
};

struct Rect2 {
    Point2 origin;
    Extent2 size;

    constexpr Rect2() = default;
    constexpr Rect2(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr bool contains(const Point2& p) const
    {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool operator==(const Rect2& o) const = default;
};

}  // namespace platform
