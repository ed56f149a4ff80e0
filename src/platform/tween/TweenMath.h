#pragma once
// The arithmetic a value tween needs per value type: unclamped interpolation (back eases overshoot)
// and the sum used by relative tweens.
#include "platform/core/Math.h"

namespace Qent::TweenMath {

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
inline Color Lerp(const Color& a, const Color& b, float t) {
    return Color::LerpUnclamped(a, b, t);
}
// Always the shorter way round, whichever sign the two quaternions carry.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);

inline float Add(float a, float b) {
    return a + b;
}
inline Vector2 Add(const Vector2& a, const Vector2& b) {
    return a + b;
}
inline Vector3 Add(const Vector3& a, const Vector3& b) {
    return a + b;
}
inline Color Add(const Color& a, const Color& b) {
    return a + b;
}
// A relative rotation turns further from where the tween starts.
inline Quaternion Add(const Quaternion& a, const Quaternion& b) {
    return a * b;
}

}  // namespace Qent::TweenMath
