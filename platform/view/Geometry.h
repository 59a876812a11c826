/*
 * Small value types for positions, sizes, rectangles, colours and affine maps. Rect2 is made of a
 * Point2 and an Extent2, and Transform2 maps points directly and rectangles through their corners.
 * Operations return new values and leave their operands unchanged. Equality compares floats
 * exactly, so two results reached by different arithmetic may differ though they look the same.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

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
    constexpr Point2 operator/(float k) const { return {x / k, y / k}; }
    constexpr bool operator==(const Point2& o) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Point2& o) const { return (*this - o).length(); }
};

struct Extent2 {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Extent2() = default;
    constexpr Extent2(float w, float h) : width(w), height(h) {}
    constexpr Extent2 operator*(float k) const { return {width * k, height * k}; }
    constexpr bool operator==(const Extent2& o) const = default;
};

// The tests below take width and height as not negative; a negative width would put maxX left of
// minX, and contains would then accept no point.
struct Rect2 {
    Point2 origin;
    Extent2 size;

    constexpr Rect2() = default;
    constexpr Rect2(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect2(Point2 o, Extent2 s) : origin(o), size(s) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Point2 center() const { return {midX(), midY()}; }
    // All four edges belong to the rectangle, so a point on the border between two neighbours lies
    // in both.
    constexpr bool contains(const Point2& p) const
    {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersects(const Rect2& o) const
    {
        // Two rectangles are apart when one lies wholly beyond a side of the other. Touching
        // counts as meeting: x ranges 0 to 10 and 10 to 20 intersect.
        return !(o.minX() > maxX() || o.maxX() < minX() || o.minY() > maxY() || o.maxY() < minY());
    }
    // A rectangle of no size still counts as a point: joining the default one with {10, 10, 5, 5}
    // gives {0, 0, 15, 15}, so start a running union from a real rectangle.
    constexpr Rect2 unionWith(const Rect2& o) const
    {
        const float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        return {x0, y0, std::max(maxX(), o.maxX()) - x0, std::max(maxY(), o.maxY()) - y0};
    }
    constexpr bool operator==(const Rect2& o) const = default;
};

// Colours with 0-255 channels.
struct Rgb3 {
    uint8_t r = 255, g = 255, b = 255;

    constexpr Rgb3() = default;
    constexpr Rgb3(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Rgb3& o) const = default;

    static constexpr Rgb3 white() { return {255, 255, 255}; }
    static constexpr Rgb3 black() { return {0, 0, 0}; }
    static constexpr Rgb3 yellow() { return {255, 255, 0}; }
    static constexpr Rgb3 red() { return {255, 0, 0}; }
    static constexpr Rgb3 green() { return {0, 255, 0}; }
};

struct Rgba4 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Rgba4() = default;
    constexpr Rgba4(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    // Not explicit, so an Rgb3 can be passed where an Rgba4 is wanted and becomes opaque.
    constexpr Rgba4(Rgb3 c, uint8_t pa = 255) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr Rgb3 rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Rgba4& o) const = default;
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Transform2 {
    // The defaults are the identity, which leaves a point where it is.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Point2 apply(const Point2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: apply(other.apply(p)).
    constexpr Transform2 operator*(const Transform2& o) const
    {
        // Order matters. With this doubling and other moving x by 3, tx is 2 * 3 = 6, so x = 1
        // goes to 8; the other way round it would go to 5.
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Transform2 inverse() const
    {
        const float det = a * d - b * c;
        if (det == 0.0f)
            return {0, 0, 0, 0, 0, 0};  // a zero scale maps nothing back: every point lands on the origin
        const float k = 1.0f / det;
        // The shift is carried through the inverted linear part. Doubling with tx 6 has det 4, so
        // a becomes 2 / 4 = 0.5 and tx becomes -12 / 4 = -3, which takes x = 8 back to 1.
        return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
    }
    Rect2 applyRect(const Rect2& r) const
    {
        // All four corners are needed, because after a turn any of them can be the outermost. The
        // result is the upright box around them: a unit square turned by 45 degrees gives one
        // about 1.41 wide.
        const Point2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                             apply({r.maxX(), r.maxY()})};
        // Starts from a mapped corner and not from zero, which would stretch the box to the
        // origin.
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Point2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Transform2& o) const = default;
};

}  // namespace platform
