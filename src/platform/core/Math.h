/*
 * Provides the small value types for geometry and colour, plus the scalar helpers that go with
 * them. Each type is a plain struct with public fields, so rules such as a unit-length ray
 * direction are set up by constructors and can be undone by writing a field directly. Rays, boxes
 * and planes are built from Vector3, while quaternions and matrices both act on vectors from the
 * left, so the rightmost factor of a product takes effect first. The named constants are declared
 * inside their types and defined at the end, once those types and Mathf are complete. The
 * frame-time source set through Mathf is the one setting here that is not passed in by the caller.
 */
#pragma once
// Vector maths of the engine. Left-handed, y up, +z forward; angles in degrees at the API.
// Equality of vectors, quaternions and colours is approximate on purpose: game code compares
// positions after arithmetic and expects "the same point" to compare equal.
#include <cmath>
#include <cstdint>
#include <iosfwd>
#include <limits>

namespace Qent {

// a + b held at the limits of int instead of wrapping (balances and counters that the player keeps).
constexpr int SaturatingAdd(int a, int b) {
    // Widening a first makes the whole addition 64-bit, so the sum of two ints cannot overflow
    // before it is tested. For 2147483647 + 1 the sum is 2147483648, which exceeds the limit and
    // comes back as 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// Declared ahead because Vector2 has a constructor that takes a Vector3, while Vector3 in turn
// converts from Vector2.
struct Vector3;
struct Vector4;

// Converts implicitly to and from Vector3. A mixed expression such as Vector2 + Vector3 fits both
// operator+ overloads equally well and does not compile, so convert one side explicitly.
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2(const Vector3& v);  // drops z

    static const Vector2 zero, one, up, down, left, right;

    // An index other than 0 gives y; there is no range check.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny) { x = nx, y = ny; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // t is used as given, so values outside 0 to 1 extrapolate: from x = 0 to x = 10, t = 1.5
    // gives 15.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static float Distance(Vector2 a, Vector2 b) { return (Vector2{a.x - b.x, a.y - b.y}).magnitude(); }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Angle(Vector2 from, Vector2 to);        // unsigned, degrees
    static float SignedAngle(Vector2 from, Vector2 to);  // counter-clockwise positive
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    // fmin and fmax return the other operand when one is NaN.
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    // Quarter turn counter-clockwise with the length kept: (3, 4) becomes (-4, 3).
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static Vector2 Reflect(Vector2 dir, Vector2 normal);
    // velocity is a non-const reference, so pass a variable that belongs to this one motion and
    // not a temporary. Time is an explicit argument here; only Mathf has a form that takes it from
    // the frame clock.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    // Componentwise, the same as Scale; use Dot for the scalar product. Vector3 has no such
    // operator, so there Scale is the way to multiply two vectors.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    // The limit is a squared distance of about 1e-10, so points closer than roughly 0.00001 are
    // equal. The relation is not transitive: x values 0, 0.000008 and 0.000016 are equal pairwise
    // in sequence, but the first and last are not. Do not build hash keys or orderings on it.
    friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
    friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    // z may be left out, so Vector3{x, y} lies in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Deliberately not explicit: a Vector2 can be passed wherever a Vector3 is expected and gets z
    // = 0.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0) {}

    static const Vector3 zero, one, up, down, left, right, forward, back;
    // These do not compare equal even to themselves: operator== subtracts first, infinity minus
    // infinity is NaN, and a comparison with NaN is false. Test the components instead.
    static const Vector3 positiveInfinity, negativeInfinity;

    // An index other than 0 or 1 gives z, with no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny, float nz) { x = nx, y = ny, z = nz; }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // With left-handed axes Cross(up, forward) == right.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Swapping a and b flips the sign of the result, and parallel or zero inputs give the zero
        // vector. The length is |a| * |b| * sin(angle), so normalise the result when a unit normal
        // is needed.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Spherical interpolation of directions; the length is interpolated linearly.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // The turn limit is named in radians, unlike Angle and Quaternion::RotateTowards, which work
    // in degrees. Multiply a limit in degrees by Mathf::Deg2Rad.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    static float Distance(const Vector3& a, const Vector3& b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude();
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Angle(const Vector3& from, const Vector3& to);  // unsigned, degrees
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    static Vector3 Reflect(const Vector3& dir, const Vector3& normal);
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(const Vector3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // The sum is built as a temporary before it is assigned, so v += v is correct even though the
    // operands are taken by reference.
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // The tolerance is absolute and does not grow with the coordinates. Near 1000 neighbouring
    // floats are about 0.00006 apart, so there the test amounts to exact equality. A NaN in either
    // operand makes the vectors unequal.
    friend bool operator==(const Vector3& a, const Vector3& b) {
        return (a - b).sqrMagnitude() < 9.99999944e-11f;
    }
    friend bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }
};

// Defined here because it reads the fields of Vector3, which is incomplete where Vector2 is
// declared. constexpr also makes it inline, so several source files can include the header.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Converts implicitly with w = 0, which makes a matrix product leave out the translation. Pass
    // w = 1 when the vector stands for a point.
    constexpr Vector4(const Vector3& v, float w_ = 0) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it, so a projected point must be divided by w first. Being
    // explicit, it keeps the loss visible in the calling code.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    static const Vector4 zero, one;

    // An index other than 0, 1 or 2 gives w, with no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Vector4 normalized() const;
    void Normalize() { *this = normalized(); }

    static float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float s) {
        return {a.x * s, a.y * s, a.z * s, a.w * s};
    }
    friend constexpr Vector4 operator*(float s, const Vector4& a) { return a * s; }
    friend constexpr Vector4 operator/(const Vector4& a, float s) {
        return {a.x / s, a.y / s, a.z / s, a.w / s};
    }
    Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    Vector4& operator*=(float s) { return *this = *this * s; }
    // w counts like the other components, so the same xyz with w = 0 and with w = 1 compares
    // unequal.
    friend bool operator==(const Vector4& a, const Vector4& b) {
        return (a - b).sqrMagnitude() < 9.99999944e-11f;
    }
    friend bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }
};

struct Quaternion {
    // w starts at 1, so a default-built value is the identity rotation. An all-zero quaternion
    // does not describe a rotation.
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    // Degrees, applied about z, then x, then y (so the result is qy * qx * qz).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    // Each angle in [0, 360).
    Vector3 eulerAngles() const;
    // Replaces the whole rotation. The angles read back can differ from those set: a y of -90
    // comes back as about 270, because eulerAngles() reports from 0 up to 360.
    void SetEulerAngles(const Vector3& e) { *this = Euler(e); }

    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // Turns +z toward `forward` and +y as close to `up` as possible. Zero forward gives identity.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // normalised
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    static float Angle(const Quaternion& a, const Quaternion& b);  // degrees
    // For unit quaternions this is the cosine of half the angle between the rotations. A value
    // near 1 or near -1 both mean the same rotation, since q and -q turn a vector alike, so
    // compare its absolute value.
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }

    // Composition: (a * b) applies b first, then a.
    friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
    // Rotates v. By the order of composition, (a * b) * v matches a * (b * v).
    friend Vector3 operator*(const Quaternion& q, const Vector3& v);
    // Multiplies on the right, so o takes effect before the existing rotation, that is, about the
    // object's own axes. To turn about the world axes write q = o * q.
    Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    // Same rotation (q and -q included), within float noise.
    friend bool operator==(const Quaternion& a, const Quaternion& b);
    friend bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
};

// Column-major: m[column * 4 + row]. Points are column vectors (M * p).
struct Matrix4x4 {
    // Defaults to all zeros and not to the identity, so start from Matrix4x4::identity before
    // filling in single elements.
    float m[16] = {0};

    static const Matrix4x4 identity, zero;

    // The row comes first in the call although columns are contiguous in memory: (0, 3) is m[12],
    // the x of the translation. Neither index is range-checked.
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    // Elements of a row lie 4 apart: row 1 is m[1], m[5], m[9], m[13].
    Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    void SetColumn(int c, const Vector4& v);
    void SetRow(int r, const Vector4& v);

    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    // Camera projections for a view space that looks down -z (the view matrix flips z),
    // clip depth in [-1, 1]. fov is vertical, in degrees.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Local-to-world matrix of an object at `from` whose +z faces `to`.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    // Zero matrix when singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;
    // Reads the translation column as it stands, with no divide by m[15], so it is meant for
    // affine matrices and not for projections.
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    Quaternion rotation() const;  // of the upper 3x3, assuming no shear
    Vector3 lossyScale() const;

    // For an affine matrix the bottom row is 0, 0, 0, 1, so the divisor is 1 and MultiplyPoint3x4
    // gives the same point for less work. A projection needs this form.
    Vector3 MultiplyPoint(const Vector3& p) const;     // with the projective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;  // affine
    Vector3 MultiplyVector(const Vector3& v) const;    // ignores translation

    // Points are column vectors, so b acts first: Translate(t) * Rotate(r) turns a point about the
    // origin and then moves it.
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

struct Color {
    // Defaults to opaque black, whereas Color::clear has alpha 0.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    // The weights add up to 1, so white gives 1, while pure green gives 0.587 and pure blue 0.114.
    // Alpha is ignored.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return std::fmax(std::fmax(r, g), b); }

    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);
    // h, s, v in [0, 1]; h wraps.
    static Color HSVToRGB(float h, float s, float v);
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);

    // Alpha takes part in the arithmetic and nothing is clamped: white + white is 2 in all four
    // channels, and red - red has alpha 0. Values above 1 survive until the conversion to Color32.
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Scales alpha as well, so color * 0.5f is half as opaque besides being darker. Restore a
    // afterwards if only the brightness should change.
    friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, const Color& x) { return x * s; }
    friend constexpr Color operator/(const Color& x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    friend bool operator==(const Color& x, const Color& y);
    friend bool operator!=(const Color& x, const Color& y) { return !(x == y); }
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    Color32(const Color& c);  // clamps, rounds to nearest
    // Dividing by 255 and not 256 maps the full byte range onto 0 to 1 with both ends exact: 255
    // gives 1 and 51 gives 0.2.
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    static Color32 Lerp(Color32 a, Color32 b, float t);
    // Exact, unlike the approximate vector comparisons: one step in one channel makes the colours
    // differ.
    friend constexpr bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }
};

struct Rect {
    // width and height may be negative, in which case x and y hold the larger edge. Use xMin() to
    // yMax() for the edges in order.
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}
    // MinMaxRect(1, 2, 4, 6) stores position (1, 2) and size (3, 4). Swapped limits give a
    // negative size that the edge accessors still put in order.
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    // Taking the smaller end copes with a negative width: x = 10 and width = -4 give xMin 6 and
    // xMax 10.
    float xMin() const { return std::fmin(x, x + width); }
    float xMax() const { return std::fmax(x, x + width); }
    float yMin() const { return std::fmin(y, y + height); }
    float yMax() const { return std::fmax(y, y + height); }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // The stored corner, which differs from min() when a size is negative.
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    // Moves the rectangle and keeps its size: with width 4 and c.x = 10, x becomes 8.
    void SetCenter(Vector2 c) { x = c.x - width / 2, y = c.y - height / 2; }

    // Min edges inclusive, max edges exclusive, like pixel rows.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // The strict comparisons mean that rectangles sharing only an edge do not overlap: for 0 to 4
    // and 4 to 8 the test 4 > 4 fails. A zero-width rectangle strictly inside another still
    // overlaps it, although it contains no point itself.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Compares the stored fields exactly, so two rectangles covering the same area are unequal if
    // one stores it with a negative size.
    friend bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward;  // unit length

    Ray() = default;
    // Normalising here lets GetPoint treat its argument as a true distance: a direction of (0, 0,
    // 5) is stored as (0, 0, 1). Assigning direction afterwards skips this step, so assign a unit
    // vector.
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
    // A negative distance gives a point behind the origin.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    // Gives a zero-size box at the world origin, which is a real point and not an "empty" marker.
    // To gather a set of points, start from a box centred on the first one, or the origin is
    // included too.
    Bounds() = default;
    // Takes the full size and stores half of it: size (2, 4, 6) becomes extents (1, 2, 3).
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    // The centre stays put, so the box grows or shrinks evenly on both sides.
    void SetSize(const Vector3& s) { extents = s * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& mn, const Vector3& mx);
    void Encapsulate(const Vector3& p);
    void Encapsulate(const Bounds& b);
    // amount is added to the full size, so each face moves by half of it: a box of size 2 expanded
    // by 2 has size 4. A negative amount larger than the size turns the extents negative and
    // leaves min() above max().
    void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    bool Contains(const Vector3& p) const;   // faces included
    bool Intersects(const Bounds& b) const;  // touching faces count
    // Distance along the ray to the first hit (0 when the origin is inside).
    bool IntersectRay(const Ray& ray, float& distance) const;
    Vector3 ClosestPoint(const Vector3& p) const;
    // Compare it with a squared radius, for example 9 for a range of 3; this saves the square
    // root.
    float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
};

// Points p with Dot(normal, p) + distance == 0.
struct Plane {
    // The defaults describe the plane y = 0 with its front side up. distance is the offset in the
    // equation and not the height: the plane y = 5 facing up has distance -5, since 5 + (-5) = 0.
    Vector3 normal = Vector3::up;
    float distance = 0;

    Plane() = default;
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    Plane(const Vector3& inNormal, float d);
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);  // normal along Cross(b - a, c - a)

    // Positive on the side the normal points to. For the plane y = 5 facing up, a point at y = 7
    // gives 2 and one at y = 1 gives -4. The result is a true distance only while normal has unit
    // length.
    float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
    // A point exactly on the plane counts as behind, so SameSide groups it with points at the back
    // and not with those in front.
    bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0; }
    bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    // Steps back along the normal by the signed distance, which works from both sides but needs a
    // unit normal. For the plane y = 5 facing up, (0, 7, 0) goes to (0, 5, 0).
    Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }
    // Distance along the ray where it crosses; false when parallel or behind (enter is then
    // negative for behind, 0 for parallel).
    bool Raycast(const Ray& ray, float& enter) const;
    // Negating both parts keeps the same set of points and swaps front and back.
    Plane flipped() const { return Plane{-normal, -distance}; }
};

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, not a rounding tolerance: 1 + Epsilon is still 1. Use
    // Approximately to compare computed values.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // Expects lo <= hi. With the limits swapped, a value below lo gives lo and all others give hi.
    // NaN fails both comparisons and is returned unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // At t = 1 the result can miss b by rounding when the magnitudes differ widely: from 1e8 to 1,
    // b - a rounds to -1e8 in float and the sum is 0. Assign b directly where the exact end value
    // matters.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // The a != b test avoids a division by zero and gives 0 for an empty range. A descending range
    // works too: from 20 to 10, the value 15 gives -5 / -10 = 0.5.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // t wrapped into [0, length).
    static float Repeat(float t, float length) {
        // floor rounds downwards, so negative input wraps upwards: for t = -1 and length 3 it
        // gives -1, and -1 + 3 = 2, where fmod would return -1. Clamp catches rounding that lands
        // just outside the range. length must be positive.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        // Repeats over twice the length and folds the second half back: with length 3, t = 4 gives
        // 3 - |4 - 3| = 2, and t = 6 is back at 0. length must be positive.
        return length - std::fabs(Repeat(t, length * 2) - length);
    }
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest signed difference in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float SmoothStep(float from, float to, float t);
    // Pass all six arguments to supply the time step. With five, the call picks the overload
    // below, which reads the fifth as maxSpeed and not as deltaTime.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // Uses the frame delta of the running engine (see SetDeltaTimeSource).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed = Infinity);
    // The engine points this at its frame clock; without one, 1/60 s is assumed.
    static void SetDeltaTimeSource(float (*source)());
    static float FrameDeltaTime();
    static bool Approximately(float a, float b);
    // Negative zero also gives 1, while NaN gives -1 because the comparison fails.
    static float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }  // 1 for zero
    static float Abs(float v) { return std::fabs(v); }
    // v must not be the lowest int, whose negation does not fit in an int.
    static int Abs(int v) { return v < 0 ? -v : v; }
    // When a is NaN the comparison fails and b is returned, but a NaN in b is passed on.
    // Vector2::Min and Vector3::Min use fmin, which skips a NaN on either side.
    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // Halves round to even.
    static float Round(float v);
    // 2.5 gives 2 and 3.5 gives 4. As in the other ToInt methods, the value must fit in an int,
    // since converting NaN or an out-of-range float is undefined.
    static int RoundToInt(float v) { return static_cast<int>(Round(v)); }
    static float Floor(float v) { return std::floor(v); }
    // Rounds towards negative infinity, where a plain cast rounds towards zero: -1.5 gives -2 here
    // and -1 with a cast. That keeps grid cells the same width on both sides of 0.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static float Ceil(float v) { return std::ceil(v); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float b, float e) { return std::pow(b, e); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Log10(float v) { return std::log10(v); }
    // The trigonometric wrappers use radians as <cmath> does, unlike the angle methods of the
    // vector types: write Sin(90 * Deg2Rad), and multiply the result of an inverse function by
    // Rad2Deg.
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Tan(float v) { return std::tan(v); }
    static float Asin(float v) { return std::asin(v); }
    // Input outside -1 to 1 gives NaN, and so does Asin. The dot product of two unit vectors can
    // land slightly above 1 through rounding, so clamp it first.
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    // y comes first. The signs of both arguments select the quadrant, which Atan(y / x) cannot
    // tell.
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    // v & (v - 1) clears the lowest set bit, so only a power of two leaves 0: 8 & 7 is 0, but 6 &
    // 5 is 4. Testing v > 0 first rejects 0 and negatives, and keeps v - 1 from overflowing at the
    // lowest int.
    static bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
    static int NextPowerOfTwo(int v);
    // Smooth 2D gradient noise in [0, 1], the same on every machine.
    static float PerlinNoise(float x, float y);
};

// <iosfwd> only declares the stream types, which keeps this header light; code that prints a value
// includes <ostream> or <iostream> itself.
std::ostream& operator<<(std::ostream& os, const Vector2& v);
std::ostream& operator<<(std::ostream& os, const Vector3& v);
std::ostream& operator<<(std::ostream& os, const Vector4& v);
std::ostream& operator<<(std::ostream& os, const Quaternion& q);
std::ostream& operator<<(std::ostream& os, const Color& c);
std::ostream& operator<<(std::ostream& os, const Rect& r);

// A type is incomplete inside its own body, so its constants can only be declared there and get
// their values here. inline gives all source files one shared object, and constexpr fixes the
// values at compile time, so other static initialisers can use them in whatever order they run.
inline constexpr Vector2 Vector2::zero{0, 0}, Vector2::one{1, 1}, Vector2::up{0, 1}, Vector2::down{0, -1},
    Vector2::left{-1, 0}, Vector2::right{1, 0};
inline constexpr Vector3 Vector3::zero{0, 0, 0}, Vector3::one{1, 1, 1}, Vector3::up{0, 1, 0},
    Vector3::down{0, -1, 0}, Vector3::left{-1, 0, 0}, Vector3::right{1, 0, 0}, Vector3::forward{0, 0, 1},
    Vector3::back{0, 0, -1};
// Must come after Mathf, whose Infinity it reads.
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity},
    Vector3::negativeInfinity{-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
inline constexpr Vector4 Vector4::zero{0, 0, 0, 0}, Vector4::one{1, 1, 1, 1};
inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};
// The outer braces are for the struct and the inner ones for its array. The ones sit at indices 0,
// 5, 10 and 15, the diagonal.
inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline constexpr Matrix4x4 Matrix4x4::zero{};
// yellow is slightly warm and not (1, 1, 0): its green is 235 / 255 and its blue 4 / 255, so it
// differs from a colour mixed from pure red and green. gray and grey hold the same value.
inline constexpr Color Color::white{1, 1, 1, 1}, Color::black{0, 0, 0, 1}, Color::red{1, 0, 0, 1},
    Color::green{0, 1, 0, 1}, Color::blue{0, 0, 1, 1}, Color::yellow{1, 0.92156863f, 0.015686275f, 1},
    Color::cyan{0, 1, 1, 1}, Color::magenta{1, 0, 1, 1}, Color::gray{0.5f, 0.5f, 0.5f, 1},
    Color::grey{0.5f, 0.5f, 0.5f, 1}, Color::clear{0, 0, 0, 0};

}  // namespace Qent
