#pragma once

#include <cmath>

#include "platform/view/Geometry.h"

namespace platform {

// A 2D affine map of design space: x' = a x + c y + tx, y' = b x + d y + ty.
// The tree walker builds one per element from position, anchor, scale and rotation.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Affine2 identity() { return {}; }
    static constexpr Affine2 translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine2 scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine2 rotation(float clockwiseDegrees)  // clockwise like ViewElement::setRotation, y up
    {
        const float r = -clockwiseDegrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    constexpr Point2 apply(const Point2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (A * B).apply(p) == A.apply(B.apply(p)): a parent's map times the child's local one.
    constexpr Affine2 operator*(const Affine2& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr bool isAxisAligned() const { return b == 0.0f && c == 0.0f; }
};

}  // namespace platform
