/*
 * Does the float arithmetic behind vectors, rotations, matrices, colours, boxes, planes, smooth
 * motion and noise. Products of quaternions or matrices apply the right-hand operand first, and a
 * rotation's basis columns are right, up and forward. Matrices are stored column by column, with
 * translation in elements 12 to 14. Degenerate input such as a zero axis or a singular matrix
 * often yields a neutral value instead of NaN, and several functions rely on normalized()
 * returning exact zero for that. The shared state is the frame-time callback, read by the shorter
 * SmoothDamp, and a noise table built on first use.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace Qent {

namespace {

// Vectors no longer than this normalize to exact zero, which is why callers can test the result
// with sqrMagnitude() == 0.
constexpr float kNormalizeEpsilon = 1e-5f;

// Brings an angle into [0, 360). fmod keeps the sign, so -30 needs the added turn to become 330.
float NormalizeDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to exactly 360 in float, which would break the
    // half-open range.
    if (r >= 360.0f) r = 0;
    return r;
}

// Rotation part of a basis given as three columns (right, up, forward).
Quaternion QuaternionFromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root for a component that is not close to zero, so the divisions by s
    // (four times that component) stay accurate. The identity has trace 3, giving s = 4 and w = 1.
    // A half turn about y has diagonal -1, 1, -1, so the m11 branch gives s = 4 and y = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// Null means a fixed step of 1/60 s. The pointer is not synchronised, so set it while no other
// thread is reading it.
float (*g_deltaTimeSource)() = nullptr;

}  // namespace

// ---------------------------------------------------------------- Vector2

Vector2 Vector2::normalized() const {
    const float m = magnitude();
    return m > kNormalizeEpsilon ? *this / m : zero;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 d = target - current;
    const float dist = d.magnitude();
    // The dist == 0 test matters for a negative step, which the first test lets through and which
    // would then divide by zero. A negative step otherwise moves away from the target.
    if (dist <= maxDistanceDelta || dist == 0) return target;
    return current + d / dist * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN,
    // hence the clamp.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // Positive is counter-clockwise with y up: from (1, 0) to (0, 1) the cross term is 1, giving
    // +90. Parallel and opposite vectors count as positive, so a half turn reads +180.
    const float sign = (from.x * to.y - from.y * to.x) >= 0 ? 1.0f : -1.0f;
    return Angle(from, to) * sign;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sq = v.sqrMagnitude();
    // Comparing squares avoids the root for vectors that are already short enough.
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector2 Vector2::Reflect(Vector2 dir, Vector2 normal) {
    // The normal must have unit length. For dir (1, -1) and normal (0, 1) the dot is -1, so the
    // result is (1, 1).
    return dir - 2.0f * Dot(dir, normal) * normal;
}

// Each axis is damped on its own, so maxSpeed limits each component and not the length of the
// motion. The caller must keep velocity between calls.
Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, deltaTime)};
}

// ---------------------------------------------------------------- Vector3

Vector3 Vector3::normalized() const {
    const float m = magnitude();
    return m > kNormalizeEpsilon ? *this / m : zero;
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Turns the direction along the arc and changes the length linearly, so lengths 1 and 3 give 2 at
// t = 0.5. A t outside 0..1 carries the turn on past the ends.
Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lenA = a.magnitude(), lenB = b.magnitude();
    // A near-zero vector has no usable direction, so a straight blend is taken instead.
    if (lenA < kNormalizeEpsilon || lenB < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 na = a / lenA, nb = b / lenB;
    const float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    const float length = lenA + (lenB - lenA) * t;
    // Below about 0.8 degrees the perpendicular part is too small to normalize accurately, and a
    // normalized straight blend is practically the same.
    if (dot > 0.9999f) return LerpUnclamped(na, nb, t).normalized() * length;
    // Removing the part along na leaves the direction of turn, so na and ortho span the plane of
    // the arc.
    Vector3 ortho = nb - na * dot;
    if (ortho.sqrMagnitude() < 1e-10f) {
        // Opposite directions: any perpendicular is as good as another.
        ortho = Cross(na, std::fabs(na.x) < 0.9f ? Vector3::right : Vector3::up);
    }
    ortho.Normalize();
    const float theta = std::acos(dot) * t;
    return (na * std::cos(theta) + ortho * std::sin(theta)) * length;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float dist = d.magnitude();
    if (dist <= maxDistanceDelta || dist == 0) return target;
    return current + d / dist * maxDistanceDelta;
}

// Limits the turn and the change of length separately; either can reach the target before the
// other.
Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float lenA = current.magnitude(), lenB = target.magnitude();
    const float newLen = Mathf::MoveTowards(lenA, lenB, maxMagnitudeDelta);
    if (lenA < kNormalizeEpsilon || lenB < kNormalizeEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);
    const float angle = Angle(current, target) * Mathf::Deg2Rad;
    // The directions already agree, so only the length changes. This also avoids dividing by a
    // zero angle below.
    if (angle < 1e-6f) return current / lenA * newLen;
    // Converts the step into a fraction of the whole turn: 30 degrees out of 90 gives t = 1/3, and
    // a larger step stops at the target.
    const float t = std::min(1.0f, maxRadiansDelta / angle);
    return SlerpUnclamped(current / lenA, target / lenB, t).normalized() * newLen;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0;
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // The axis only decides the sign; the angle is the full one between the vectors, not one
    // measured in the plane around the axis.
    const float sign = Dot(axis, Cross(from, to)) >= 0 ? 1.0f : -1.0f;
    return Angle(from, to) * sign;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sq = onNormal.sqrMagnitude();
    // With no usable normal the projection is zero, so ProjectOnPlane then returns its vector
    // unchanged.
    if (sq < 1e-15f) return zero;
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 = 1.5 and so (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& dir, const Vector3& normal) {
    return dir - 2.0f * Dot(dir, normal) * normal;
}

// As in the 2D form, maxSpeed applies to each axis separately.
Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    Vector3 out;
    for (int i = 0; i < 3; ++i) {
        out[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, maxSpeed, deltaTime);
    }
    return out;
}

// ---------------------------------------------------------------- Vector4

Vector4 Vector4::normalized() const {
    const float m = magnitude();
    return m > kNormalizeEpsilon ? *this / m : zero;
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 d = target - current;
    const float dist = d.magnitude();
    if (dist <= maxDistanceDelta || dist == 0) return target;
    return current + d / dist * maxDistanceDelta;
}

// ---------------------------------------------------------------- Quaternion

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    // The product rotates by b first and then by a; swapping the operands generally gives another
    // rotation.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates with two cross products instead of building a matrix. It holds only for a unit
// quaternion; another length would distort the result.
Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

bool operator==(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. Both sides should have unit
    // length, and rotations less than about 0.16 degrees apart compare equal.
    return std::fabs(Quaternion::Dot(a, b)) > 0.999999f;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float m = std::sqrt(Dot(q, q));
    // An all-zero quaternion becomes the identity instead of dividing by zero.
    if (m < 1e-15f) return identity;
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0) return identity;
    // Quaternions store the half angle: 90 degrees about up gives y and w both about 0.7071.
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    const float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    // The result runs from 0 to 360, since a negative w means more than half a turn.
    degrees = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
    // With almost no rotation the axis is undefined and dividing by s would blow up, so an
    // arbitrary unit axis is returned.
    axis = s < 1e-6f ? Vector3::right : Vector3{q.x / s, q.y / s, q.z / s};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Read right to left: the turn about z comes first, then x, then y. eulerAngles() undoes
    // exactly this order, so the two must change together.
    return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}

// Reads the angles from the matrix entries of the y-x-z product, where m12 is -sin(x). Since asin
// covers only -90..90, x comes back in 0..90 or 270..360, and Euler(100, 0, 0) reads as (80, 180,
// 180): other numbers for the same rotation.
Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = Normalize(*this);
    const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    const float m02 = 2 * (q.x * q.z + q.w * q.y);
    const float m10 = 2 * (q.x * q.y + q.w * q.z);
    const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const float m12 = 2 * (q.y * q.z - q.w * q.x);
    const float m20 = 2 * (q.x * q.z - q.w * q.y);
    const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx), ey, ez;
    if (std::fabs(sx) > 0.99999f) {
        // Looking straight up or down: y and z turn about the same axis, put it all in y.
        ez = 0;
        ey = std::atan2(-m20, m00);
    } else {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    }
    return {NormalizeDegrees(ex * Mathf::Rad2Deg), NormalizeDegrees(ey * Mathf::Rad2Deg),
            NormalizeDegrees(ez * Mathf::Rad2Deg)};
}

// Builds a right, up, forward basis with forward exact. The given up is only a hint, because the
// real one must be perpendicular to forward.
Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity;
    Vector3 r = Vector3::Cross(up, f);
    // When up is zero or parallel to forward there is no right vector, so the shortest turn from
    // the forward axis is used.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    r.Normalize();
    // Both inputs are unit length and perpendicular, so u needs no normalizing.
    const Vector3 u = Vector3::Cross(f, r);
    return QuaternionFromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity;
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity;
    if (d <= -1.0f + 1e-6f) {
        // For opposite vectors the cross product vanishes and the formula below would have nothing
        // to normalize. A half turn about any perpendicular works; up replaces right when a lies
        // along right.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The vector (cross, 1 + dot) points along the half-angle quaternion, so no trigonometry is
    // needed. At 90 degrees the cross has length 1 and the dot is 0, which normalizes to 0.7071
    // for both parts.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (n < 1e-15f) return identity;
    // Dividing by the squared length makes this a true inverse for quaternions that are not unit
    // length too.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
    Quaternion b = b0;
    float d = Dot(a, b);
    if (d < 0) {  // take the short way round
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // After the flip d is at least 0, so sin(theta) nears zero only here, close to d = 1. The
    // normalized straight blend avoids that division.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
    // Without the flip, blending q with a nearly equal rotation stored as -q would pass close to
    // zero.
    const Quaternion b = Dot(a, b0) < 0 ? Quaternion{-b0.x, -b0.y, -b0.z, -b0.w} : b0;
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero. Because Angle() reports very small differences as 0, this also
    // snaps onto the target at the end of a turn.
    if (angle == 0) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(Dot(Normalize(a), Normalize(b))), 1.0f);
    // Float acos is too coarse near 1, so differences below about 0.16 degrees read as exactly 0.
    // The absolute value above keeps the result within 0..180.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

// ---------------------------------------------------------------- Matrix4x4

void Matrix4x4::SetColumn(int c, const Vector4& v) {
    // Element (r, c) lives at m[c * 4 + r], the layout behind the raw indices used elsewhere in
    // this class.
    for (int r = 0; r < 4; ++r) m[c * 4 + r] = v[r];
}

void Matrix4x4::SetRow(int r, const Vector4& v) {
    for (int c = 0; c < 4; ++c) m[c * 4 + r] = v[c];
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
    Matrix4x4 r = identity;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q0) {
    // The entries below assume unit length; without this step a scaled quaternion would not give a
    // pure rotation.
    const Quaternion q = Quaternion::Normalize(q0);
    Matrix4x4 r = identity;
    r(0, 0) = 1 - 2 * (q.y * q.y + q.z * q.z);
    r(0, 1) = 2 * (q.x * q.y - q.w * q.z);
    r(0, 2) = 2 * (q.x * q.z + q.w * q.y);
    r(1, 0) = 2 * (q.x * q.y + q.w * q.z);
    r(1, 1) = 1 - 2 * (q.x * q.x + q.z * q.z);
    r(1, 2) = 2 * (q.y * q.z - q.w * q.x);
    r(2, 0) = 2 * (q.x * q.z - q.w * q.y);
    r(2, 1) = 2 * (q.y * q.z + q.w * q.x);
    r(2, 2) = 1 - 2 * (q.x * q.x + q.y * q.y);
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    Matrix4x4 r = identity;
    r.m[0] = s.x, r.m[5] = s.y, r.m[10] = s.z;
    return r;
}

// Scales first, then rotates, then translates. Multiplying the rotation's columns by s equals
// Rotate(q) * Scale(s) without a full product. With no rotation, scale 2 and t.x = 1, the point x
// = 1 lands at 3.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    Matrix4x4 r = Rotate(q);
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r(row, c) *= s[c];
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
}

// The camera looks along -z, and depth maps to -1..1: z = -zNear gives -1 and z = -zFar gives 1
// after the divide by w. The field of view is vertical, so 90 degrees gives f = 1. aspect must not
// be zero and the two planes must differ.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    r(3, 2) = -1.0f;
    return r;
}

// Maps the box to -1..1 on each axis, again looking along -z. With left 0 and right 800, x = 800
// gives 2 - 1 = 1. Opposite edges must differ or a division by zero follows.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // This is the pose of an object at `from` whose forward axis points to `to`, not a view
    // matrix, which would need the inverse.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan in double: the matrices are small and well scaled, precision matters more than speed.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // The left half holds the matrix and the right half the identity; the row steps that
            // turn the left into the identity turn the right into the inverse.
            a[r][c] = (*this)(r, c);
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        // The largest entry in the column becomes the pivot, which limits rounding error and copes
        // with a zero on the diagonal.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // A singular matrix yields the zero matrix, so callers can recognise failure by comparing
        // with zero.
        if (std::fabs(a[pivot][col]) < 1e-20) return zero;
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[col][c], a[pivot][c]);
        const double inv = 1.0 / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0) continue;
            const double f = a[r][col];
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out(r, c) = static_cast<float>(a[r][c + 4]);
    return out;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t(r, c) = (*this)(c, r);
    return t;
}

float Matrix4x4::determinant() const {
    double a[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) a[r][c] = (*this)(r, c);
    // Reduces the matrix to triangular form, where the determinant is the product of the pivots.
    // Each row swap flips the sign: a matrix that only exchanges x and y needs one swap and gives
    // -1.
    double det = 1;
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (a[pivot][col] == 0) return 0;
        if (pivot != col) {
            for (int c = 0; c < 4; ++c) std::swap(a[col][c], a[pivot][c]);
            det = -det;
        }
        det *= a[col][col];
        for (int r = col + 1; r < 4; ++r) {
            const double f = a[r][col] / a[col][col];
            for (int c = col; c < 4; ++c) a[r][c] -= f * a[col][c];
        }
    }
    return static_cast<float>(det);
}

// Compares exactly, unlike operator==, which accepts a difference of 1e-5 per element.
bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != identity.m[i]) return false;
    return true;
}

Quaternion Matrix4x4::rotation() const {
    // Normalizing the columns removes the scale before the conversion, which expects
    // perpendicular, unmirrored axes.
    const Vector3 r = Vector3{m[0], m[1], m[2]}.normalized();
    const Vector3 u = Vector3{m[4], m[5], m[6]}.normalized();
    const Vector3 f = Vector3{m[8], m[9], m[10]}.normalized();
    return QuaternionFromBasis(r, u, f);
}

// Column lengths cannot carry a sign, so a scale of -2 reads back as 2.
Vector3 Matrix4x4::lossyScale() const {
    return {Vector3{m[0], m[1], m[2]}.magnitude(), Vector3{m[4], m[5], m[6]}.magnitude(),
            Vector3{m[8], m[9], m[10]}.magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 v = *this * Vector4{p, 1.0f};
    // w is 0 for a point at infinity, so the undivided coordinates are returned.
    if (v.w == 0) return {v.x, v.y, v.z};
    return Vector3{v.x, v.y, v.z} / v.w;
}

// Ignores the bottom row, so it agrees with MultiplyPoint only when that row is 0, 0, 0, 1, as in
// TRS matrices and not in perspective ones.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as suits directions and offsets, but still applies scale, so a unit
// vector may not stay one.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// The result applies b first and then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, col);
            r(row, col) = s;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
    return r;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > 1e-5f) return false;
    return true;
}

// ---------------------------------------------------------------- Color

bool operator==(const Color& x, const Color& y) {
    // Borrows Vector4's comparison, so colours count as equal on the same terms as vectors.
    return Vector4{x.r, x.g, x.b, x.a} == Vector4{y.r, y.g, y.b, y.a};
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0) return {v, v, v, 1};
    // Hue is a fraction of a full turn, wrapped and split into six sectors. For h = 0.25, s = v =
    // 1: hh = 1.5, sector 1, f = 0.5, and the result is (0.5, 1, 0).
    const float hh = Mathf::Repeat(h, 1.0f) * 6.0f;
    // The cap keeps the sector valid if rounding makes hh reach 6.
    const int sector = std::min(5, static_cast<int>(hh));
    const float f = hh - static_cast<float>(sector);
    // p is the lowest channel, q the one falling across the sector and t the one rising.
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    const float mx = std::fmax(c.r, std::fmax(c.g, c.b));
    const float mn = std::fmin(c.r, std::fmin(c.g, c.b));
    const float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // Greys have no hue, so 0 is reported and the division by d below is avoided.
    if (d <= 0) {
        h = 0;
        return;
    }
    float hh;
    if (mx == c.r)
        hh = (c.g - c.b) / d;
    else if (mx == c.g)
        hh = 2.0f + (c.b - c.r) / d;
    else
        hh = 4.0f + (c.r - c.g) / d;
    hh /= 6.0f;
    // Reds that lean to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, or about -0.083, which
    // wraps to 0.917.
    if (hh < 0) hh += 1.0f;
    h = hh;
}

static uint8_t ToByte(float f) {
    // Clamping first stops values outside 0..1 from wrapping in the byte. Rounding makes 0.5 into
    // 128, where a plain cast would give 127.
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(f) * 255.0f));
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
    t = Mathf::Clamp01(t);
    auto mix = [t](uint8_t p, uint8_t q) {
        // This cast truncates, unlike ToByte: halfway from 0 to 255 is 127.
        return static_cast<uint8_t>(static_cast<float>(p) +
                                    (static_cast<float>(q) - static_cast<float>(p)) * t);
    };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

// ---------------------------------------------------------------- Bounds, Plane

void Bounds::SetMinMax(const Vector3& mn, const Vector3& mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
}

void Bounds::Encapsulate(const Vector3& p) {
    // The existing box always stays part of the result, so start from a box placed on the first
    // point when collecting a set.
    SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
}

void Bounds::Encapsulate(const Bounds& b) {
    Encapsulate(b.min());
    Encapsulate(b.max());
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

// Boxes that only touch count as intersecting, just as Contains accepts points on the surface.
bool Bounds::Intersects(const Bounds& b) const {
    const Vector3 amn = min(), amx = max(), bmn = b.min(), bmx = b.max();
    return amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y && amx.y >= bmn.y && amn.z <= bmx.z &&
           amx.z >= bmn.z;
}

// Cuts the ray against the three pairs of faces and keeps the overlap of the spans. For a box of
// -1..1 and a ray from (-5, 0, 0) along +x, the x span is 4..6, so distance is 4. Distance counts
// in lengths of ray.direction and is left unwritten on a miss.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    const Vector3 mn = min(), mx = max();
    float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        const float o = ray.origin[i], d = ray.direction[i];
        // Parallel to this pair of faces: division is impossible, and the ray can hit only if it
        // starts between them.
        if (std::fabs(d) < 1e-12f) {
            if (o < mn[i] || o > mx[i]) return false;
            continue;
        }
        float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
        // A negative direction meets the far face first, so the span is put back in order.
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // The whole box lies behind the origin. If the origin is inside, tmin is negative and the
    // distance becomes 0.
    if (tmax < 0) return false;
    distance = std::max(0.0f, tmin);
    return true;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
    const Vector3 mn = min(), mx = max();
    return {Mathf::Clamp(p.x, mn.x, mx.x), Mathf::Clamp(p.y, mn.y, mx.y), Mathf::Clamp(p.z, mn.z, mx.z)};
}

// Points p on the plane satisfy Dot(normal, p) + distance = 0, so up through (0, 3, 0) stores -3.
// The initialiser of distance reads normal, so normal must be declared first in the class.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

// d is stored as given while the normal is rescaled, so it must already be measured for a unit
// normal.
Plane::Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

// The order of the points decides which side the normal faces; swapping two flips it. Points on
// one line give a zero normal, which Raycast never hits.
Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float vdot = Vector3::Dot(ray.direction, normal);
    const float ndot = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(vdot) < 1e-12f) {
        enter = 0;
        return false;
    }
    // From (0, 5, 0) straight down to a floor at height 0, this is -5 / -1 = 5. For a plane behind
    // the ray, enter still receives the negative value although the result is false.
    enter = ndot / vdot;
    return enter > 0;
}

// ---------------------------------------------------------------- Mathf

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Gives the shortest signed turn, in (-180, 180]: from 350 to 10 is 20, and from 10 to 350 is 340
// - 360 = -20.
float Mathf::DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // The target is rebuilt next to current so the step takes the short way: from 350 to 10 by 5
    // it heads for 370 and returns 355. The result is not wrapped into 0..360.
    return MoveTowards(current, current + d, maxDelta);
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve 3t² - 2t³ starts and ends with zero slope; t = 0.25 gives 0.156.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// The caller owns velocity and must pass the same variable each frame. When deltaTime is zero or
// negative, it is left as it was.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Critically damped spring, integrated with a rational approximation of exp(-omega * dt).
    if (deltaTime <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Kept because target is moved below, while the overshoot test needs the real one.
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed: a gap beyond maxSpeed * smoothTime is treated as
    // exactly that long, and the working target is drawn closer to match.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((goal - current > 0.0f) == (out > goal)) {  // never overshoot
        out = goal;
        // out already equals goal here, so the velocity becomes 0 and the next call starts from
        // rest.
        velocity = (out - goal) / deltaTime;
    }
    return out;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, FrameDeltaTime());
}

void Mathf::SetDeltaTimeSource(float (*source)()) {
    g_deltaTimeSource = source;
}

float Mathf::FrameDeltaTime() {
    return g_deltaTimeSource ? g_deltaTimeSource() : 1.0f / 60.0f;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the values, so 1000000 and 1000000.5 count as equal. The Epsilon
    // term takes over near zero, where the relative part vanishes.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float v) {
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // This differs from the text formatting, which rounds halves away from zero.
    return std::nearbyint(v);
}

int Mathf::NextPowerOfTwo(int v) {
    if (v <= 1) return 1;
    // Subtracting 1 first keeps exact powers: 8 becomes 7, whose bits are all set, and returns 8,
    // while 9 becomes 8, fills to 15 and returns 16. v must not exceed 2^30, as the next power
    // does not fit an int.
    unsigned u = static_cast<unsigned>(v - 1);
    for (unsigned s = 1; s < 32; s <<= 1) u |= u >> s;
    return static_cast<int>(u + 1);
}

namespace {

// A fixed shuffle of 0..255 so the noise field is identical on every run and machine.
struct NoiseTable {
    // Holds the 256 values twice so that lookups such as p[xi] + yi + 1, at most 511, need no
    // wrapping.
    std::array<uint8_t, 512> p{};
    NoiseTable() {
        std::array<uint8_t, 256> base{};
        for (int i = 0; i < 256; ++i) base[i] = static_cast<uint8_t>(i);
        // The start value must not be zero, or the xor steps below would stay at zero. Changing it
        // or the shifts changes the whole noise field.
        uint32_t s = 0x9E3779B9u;
        for (int i = 255; i > 0; --i) {
            s ^= s << 13, s ^= s >> 17, s ^= s << 5;
            std::swap(base[i], base[s % static_cast<uint32_t>(i + 1)]);
        }
        for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
    }
};

const NoiseTable& Noise() {
    // Built on the first call; the language makes that initialisation happen once even with
    // several threads.
    static const NoiseTable t;
    return t;
}

float Fade(float t) {
    // Slope and curvature are zero at 0 and 1, so neighbouring cells join without visible seams.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Picks one of eight gradient directions from the low three bits and returns its dot product with
// the offset (x, y).
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

int Cell(float floored) {
    // fmod keeps huge coordinates within integer range, and the mask wraps negatives, so -1
    // becomes 255. The field therefore repeats every 256 units.
    return static_cast<int>(static_cast<int64_t>(std::fmod(floored, 256.0f))) & 255;
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const int xi = Cell(fx), yi = Cell(fy);
    const float xf = x - fx, yf = y - fy;
    const float u = Fade(xf), v = Fade(yf);
    const auto& p = Noise().p;
    // Hashes the four corners of the cell; the second letter tells y from y + 1, so ab is the
    // corner at xi, yi + 1.
    const int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    const int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    const float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
    const float x2 = LerpUnclamped(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
    const float n = LerpUnclamped(x1, x2, v);  // about [-1, 1]
    // Shifts the range to 0..1. At whole-number coordinates the corner offset and both weights are
    // 0, so the result is exactly 0.5 there; sample between them to see variation.
    return Clamp01(n * 0.5f + 0.5f);
}

// ---------------------------------------------------------------- printing (test failures, logs)

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    // Numbers use the stream's own precision, so values that differ only in late digits can print
    // alike.
    return os << '(' << v.x << ", " << v.y << ')';
}
std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ')';
}

}  // namespace Qent
