/*
 * Blends two rotations at a constant turning rate, weighting each by the angle between them, and
 * normalises the result.
 */
#include "platform/tween/TweenMath.h"

#include <cmath>

namespace Qent::TweenMath {

Quaternion Lerp(const Quaternion& a, const Quaternion& from, float t) {
    Quaternion b = from;
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; negating one turns a dot of -0.8 into 0.8, the shorter arc.
    if (dot < 0.0f) {
        b = Quaternion(-b.x, -b.y, -b.z, -b.w);
        dot = -dot;
    }
    float wa;
    float wb;
    if (dot > 0.9995f) {
        // Nearly the same orientation: a straight blend is exact enough and avoids dividing by sin(0).
        wa = 1.0f - t;
        wb = t;
    } else {
        float angle = std::acos(dot);
        float s = std::sin(angle);
        // At a dot of 0.5 the angle is 60 degrees, so t = 0.5 gives both weights 0.577.
        wa = std::sin((1.0f - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    Quaternion q(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb);
    float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (len > 0.0f) q = Quaternion(q.x / len, q.y / len, q.z / len, q.w / len);
    return q;
}

}  // namespace Qent::TweenMath
