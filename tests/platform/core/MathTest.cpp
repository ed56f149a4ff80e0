/*
 * Pins down the conventions of the math library by comparing results with values worked out by
 * hand: a left-handed space, angles in degrees, Euler turns applied z, then x, then y. Most checks
 * go through ExpectNear or through operator==, which for vectors accepts tiny differences. Others
 * are round trips, such as Euler angles to a quaternion and back, a matrix times its inverse, or
 * RGB to HSV and back. Degenerate input has its own cases: zero vectors, opposite directions, a
 * matrix that cannot be inverted and NaN.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "platform/core/Math.h"

using namespace Qent;

namespace {

// The tolerance is absolute and applies to each component on its own, so callers with larger
// rounding errors pass a wider one. Both whole vectors are printed on a failure, not just the
// component that differs.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol) << a << " vs " << b;
    EXPECT_NEAR(a.y, b.y, tol) << a << " vs " << b;
    EXPECT_NEAR(a.z, b.z, tol) << a << " vs " << b;
}

TEST(Math, GameCameraLooksBackAndDown) {
    // The game's camera sits at (0, 12, 12) with angles (30, 180, 0) and must see the board at the origin.
    const Quaternion q = Quaternion::Euler(30, 180, 0);
    // The 30 degree pitch tips forward (0, 0, 1) down to (0, -0.5, 0.866); the 180 degree yaw then
    // flips z, giving (0, -0.5, -0.866).
    const Vector3 fwd = q * Vector3::forward;
    EXPECT_LT(fwd.z, 0);
    EXPECT_LT(fwd.y, 0);
    ExpectNear(fwd, {0, -0.5f, -0.8660254f});
    // The ray from the camera hits the ground plane near the origin side of the camera.
    Plane ground(Vector3::up, Vector3::zero);
    float enter = 0;
    ASSERT_TRUE(ground.Raycast(Ray({0, 12, 12}, fwd), enter));
    // The ray drops 0.5 per unit from height 12, so it enters the plane at distance 24; z is then
    // 12 - 24 * 0.866, about -8.78.
    EXPECT_NEAR(Ray({0, 12, 12}, fwd).GetPoint(enter).z, 12 - 12 * 1.7320508f, 1e-3f);
    // Up stays mostly up, right turned to -x.
    ExpectNear(q * Vector3::right, Vector3::left);
    // Only the pitch tilts up, so its y is cos 30, about 0.866.
    EXPECT_GT((q * Vector3::up).y, 0.8f);
}

TEST(Math, EulerAppliesZThenXThenY) {
    // A product of quaternions applies its rightmost factor first, so the roll about z stands last
    // here and the yaw about y first.
    const Quaternion composed = Quaternion::AngleAxis(40, Vector3::up) *
                                Quaternion::AngleAxis(20, Vector3::right) *
                                Quaternion::AngleAxis(70, Vector3::forward);
    EXPECT_TRUE(Quaternion::Euler(20, 40, 70) == composed);
    // Left-handed: a positive turn about y takes forward to right, about x takes forward down.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
}

TEST(Math, EulerRoundTrips) {
    // All angles are already in [0, 360) and no pitch is straight up or down, so the very same
    // numbers must come back, not merely an equivalent set. A pitch of 300 stands for -60 and has
    // to return as 300.
    const Vector3 cases[] = {{0, 0, 0},     {30, 180, 0},  {10, 20, 30},   {350, 5, 355},
                             {80, 270, 45}, {300, 90, 10}, {0, 359.5f, 0}, {45, 45, 45}};
    for (const Vector3& e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.eulerAngles();
        ExpectNear(back, e, 2e-3f);
        EXPECT_TRUE(Quaternion::Euler(back) == q) << e;
    }
    // Straight down: the angles may differ but they must describe the same rotation.
    const Quaternion down = Quaternion::Euler(90, 30, 20);
    // At a pitch of 90 the yaw and the roll turn about the same line, so many angle pairs give one
    // rotation. The test therefore compares rotations, and below only requires each angle to lie
    // in [0, 360).
    EXPECT_TRUE(Quaternion::Euler(down.eulerAngles()) == down);
    const Vector3 e = down.eulerAngles();
    for (float a : {e.x, e.y, e.z}) {
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 360);
    }
}

TEST(Math, LookRotation) {
    struct Case {
        Vector3 forward, up;
    } cases[] =
        {
            {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},  {{0, -12, -12}, {0, 1, 0}},
            {{3, 4, -5}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}, {{1, 1, 0}, {0, 0, 1}},
            {{0, 1, 0}, {0, 1, 0}},  // up parallel to forward still turns +z onto forward
        };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::forward, c.forward.normalized());
        const Vector3 up = q * Vector3::up;
        // When up is parallel to forward the cross product is zero and up says nothing about the
        // roll, so only the forward direction is checked for that case.
        if (Vector3::Cross(c.up, c.forward).sqrMagnitude() > 1e-6f) {
            // The resulting up is perpendicular to forward, so it usually differs from the up
            // passed in; it only has to lean to the same side.
            EXPECT_NEAR(Vector3::Dot(up, c.forward.normalized()), 0, 1e-4f);
            EXPECT_GT(Vector3::Dot(up, c.up), 0) << c.forward;
        }
    }
    // A zero vector has no direction to look in, and the agreed result is the identity rotation.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);
    // The camera of the game, aimed by look-at, matches its Euler angles.
    EXPECT_TRUE(Quaternion::LookRotation(Quaternion::Euler(30, 180, 0) * Vector3::forward) ==
                Quaternion::Euler(30, 180, 0));
}

TEST(Math, FromToRotationIncludingOpposite) {
    // The opposite pairs are the hard ones: their cross product is zero and gives no axis, yet a
    // half turn must still come out. Input lengths must not matter, hence {2, 0, 0} and {0, 0, 5}.
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},
                                {{0, 0, 1}, {0, 0, -1}},
                                {{1, 2, 3}, {-1, -2, -3}},
                                {{0, 1, 0}, {0, 1, 0}},
                                {{2, 0, 0}, {0, 0, 5}}};
    for (const auto& p : pairs)
        ExpectNear(Quaternion::FromToRotation(p[0], p[1]) * p[0].normalized(), p[1].normalized());
}

TEST(Math, QuaternionSlerpAndRotateTowards) {
    const Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b);  // clamped
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30, 1e-3f);
    // A step of 120 exceeds the 90 degrees between the two, so the turn stops at b instead of
    // passing it.
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 120) == b);
    // The short way round even when the signs of the two differ.
    const Quaternion neg{-b.x, -b.y, -b.z, -b.w};
    // A quaternion and its negation describe the same rotation. The dot product of a and neg is
    // negative (about -0.707), and blending without a sign change would take the long way round.
    EXPECT_TRUE(Quaternion::Slerp(a, neg, 0.5f) == Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(Quaternion::Inverse(b) * b == Quaternion::identity);
}

TEST(Math, VectorSlerpKeepsArcAndLength) {
    // Length and direction are blended separately: halfway between lengths 2 and 4 is 3, and
    // halfway through the 90 degree arc is 45.
    const Vector3 mid = Vector3::Slerp(Vector3::right * 2, Vector3::forward * 4, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 3, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::right), 45, 1e-2f);
    // Between opposite vectors the arc may pass through any perpendicular direction, so only the
    // length and a y of 0 are fixed.
    const Vector3 opp = Vector3::Slerp(Vector3::up, Vector3::down, 0.5f);
    EXPECT_NEAR(opp.magnitude(), 1, 1e-4f);
    EXPECT_NEAR(opp.y, 0, 1e-4f);
    // The angle limit is in radians, unlike Quaternion::RotateTowards above: PI / 4 is half of the
    // quarter turn. The last argument, 0, allows no change of length.
    ExpectNear(Vector3::RotateTowards(Vector3::forward, Vector3::right, Mathf::PI / 4, 0),
               Vector3{1, 0, 1}.normalized());
}

TEST(Math, VectorSlerpFromOrToZeroIsALerp) {
    // The menu slides from the origin to its place; a zero end has no direction to turn through.
    struct Case {
        Vector3 a, b;
        float t;
        Vector3 want;
    };
    for (const Case& c : {Case{Vector3::zero, {-2000, 0, 0}, 0.25f, {-500, 0, 0}},
                          Case{{4, 0, 2}, Vector3::zero, 0.5f, {2, 0, 1}},
                          Case{Vector3::zero, Vector3::zero, 0.7f, Vector3::zero}}) {
        // The zero end makes this plain blending: a quarter of the way from 0 to -2000 is -500.
        // The finiteness check guards against dividing by the zero length.
        const Vector3 got = Vector3::Slerp(c.a, c.b, c.t);
        EXPECT_TRUE(std::isfinite(got.x) && std::isfinite(got.y) && std::isfinite(got.z));
        ExpectNear(got, c.want);
    }
}

TEST(Math, MatrixInverseRoundTrips) {
    const Matrix4x4 ms[] = {
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, 180, 0), {1, 1, 1}),
        Matrix4x4::TRS({-5, 0.5f, 9}, Quaternion::Euler(10, 20, 30), {2, 0.5f, 3}),
        Matrix4x4::Perspective(60, 9.0f / 16.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-5, 5, -8, 8, 0.1f, 100),
        Matrix4x4::LookAt({0, 12, 12}, {0, 0, 0}, Vector3::up),
    };
    for (const Matrix4x4& m : ms) {
        EXPECT_TRUE(m * m.inverse() == Matrix4x4::identity);
        EXPECT_TRUE(m.inverse() * m == Matrix4x4::identity);
        const Vector3 p{0.7f, -1.5f, 4};
        // MultiplyPoint divides by w, so the round trip also holds for the perspective matrix,
        // where w depends on the point's depth.
        ExpectNear(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f);
    }
    // Flattening y makes the determinant 0, so no inverse exists; the zero matrix is the result
    // that signals it.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse() == Matrix4x4::zero);
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24, 1e-5f);
}

TEST(Math, TrsAppliesScaleRotationTranslation) {
    const Quaternion r = Quaternion::Euler(0, 90, 0);
    const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, r, {2, 2, 2});
    // Forward is scaled to (0, 0, 2), turned to (2, 0, 0), then moved to (12, 0, 0).
    // MultiplyVector in the next check leaves out the move.
    ExpectNear(m.MultiplyPoint3x4(Vector3::forward), {12, 0, 0});
    ExpectNear(m.MultiplyVector(Vector3::forward), {2, 0, 0});
    EXPECT_TRUE(m.rotation() == r);
    ExpectNear(m.lossyScale(), {2, 2, 2});
    ExpectNear(m.GetPosition(), {10, 0, 0});
    const Matrix4x4 proj = Matrix4x4::Perspective(90, 1, 1, 100);
    // The projection looks along -z: the near plane at z = -1 maps to depth -1 and the far plane
    // at z = -100 to depth 1.
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, -1}).z, -1, 1e-5f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, -100}).z, 1, 1e-4f);
}

TEST(Math, MathfTable) {
    // Each result is computed while the table is built, and what names the row on a failure. The
    // angle rows show that results are not wrapped: from 350 towards 20 the short way is +30,
    // limited to 10, which gives 360 and not 0. PingPong(3, 2) climbs to 2 and comes back to 1.
    struct Case {
        const char* what;
        float got, want;
    } cases[] = {
        {"Repeat neg", Mathf::Repeat(-1, 3), 2},
        {"Repeat", Mathf::Repeat(7.5f, 2.5f), 0},
        {"PingPong", Mathf::PingPong(3, 2), 1},
        {"Clamp", Mathf::Clamp(5.0f, 0.0f, 1.0f), 1},
        {"Clamp01", Mathf::Clamp01(-3), 0},
        {"MoveTowards", Mathf::MoveTowards(0, 10, 3), 3},
        {"MoveTowards arrives", Mathf::MoveTowards(9, 10, 3), 10},
        {"MoveTowards down", Mathf::MoveTowards(10, 0, 4), 6},
        {"DeltaAngle", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle back", Mathf::DeltaAngle(10, 350), -20},
        {"MoveTowardsAngle", Mathf::MoveTowardsAngle(350, 20, 10), 360},
        {"LerpAngle", Mathf::LerpAngle(350, 10, 0.5f), 360},
        {"InverseLerp", Mathf::InverseLerp(2, 4, 3), 0.5f},
        {"InverseLerp same", Mathf::InverseLerp(2, 2, 3), 0},
        {"SmoothStep", Mathf::SmoothStep(0, 1, 0.5f), 0.5f},
        {"Lerp clamps", Mathf::Lerp(0, 10, 2), 10},
        {"LerpUnclamped", Mathf::LerpUnclamped(0, 10, 2), 20},
        {"Round half even", Mathf::Round(2.5f), 2},
        {"Round half even up", Mathf::Round(3.5f), 4},
        {"Sign zero", Mathf::Sign(0), 1},
        {"Sign", Mathf::Sign(-2), -1},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
    // These negative inputs tell the functions apart from a plain cast, which would cut towards
    // zero and give -1 and 0.
    EXPECT_EQ(Mathf::RoundToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.2f), 1);
    EXPECT_EQ(Mathf::NextPowerOfTwo(100), 128);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Math, SmoothDampReachesTargetWithoutOvershoot) {
    float v = 0, x = 0;
    for (int i = 0; i < 600; ++i) {
        // The velocity v is carried from call to call by reference, so it has to live outside the
        // loop. The 600 steps of 1/60 add up to 10 seconds, far longer than the smoothing time of
        // 0.3.
        x = Mathf::SmoothDamp(x, 10, v, 0.3f, Mathf::Infinity, 1.0f / 60);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10, 1e-3f);
    float v2 = 0;
    // At a top speed of 5, a step of 0.1 can cover at most 0.5.
    EXPECT_LE(Mathf::SmoothDamp(0, 100, v2, 1, 5, 0.1f), 0.5f + 1e-4f);  // speed limit
}

TEST(Math, PerlinNoiseInRangeSmoothAndRepeatable) {
    // Starting lo at the top of the range and hi at the bottom lets the first samples set both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        // Fractional steps keep the samples off the integer lattice, and x starts at -50 so
        // negative coordinates are covered too.
        const float x = i * 0.173f - 50, y = i * 0.071f + 3;
        const float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 1);
        lo = std::min(lo, n), hi = std::max(hi, n);
        EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
        EXPECT_NEAR(n, Mathf::PerlinNoise(x + 1e-3f, y), 0.02f);
    }
    EXPECT_LT(lo, 0.3f);  // it actually varies
    EXPECT_GT(hi, 0.7f);
    EXPECT_NEAR(Mathf::PerlinNoise(3, 7), 0.5f, 1e-6f);  // integer lattice points sit at the middle
    EXPECT_EQ(Mathf::PerlinNoise(NAN, 1), 0.5f);
    EXPECT_GE(Mathf::PerlinNoise(1e30f, -1e30f), 0.0f);
}

TEST(Math, ColorConversions) {
    const Color cases[] = {Color::red,  Color::green, Color::blue, Color{0.2f, 0.4f, 0.6f},
                           Color::gray, Color::black};
    // Gray and black have no hue of their own, so the test compares only the colour that comes
    // back, not h, s and v.
    for (const Color& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_TRUE(Color::HSVToRGB(h, s, v) == c) << c;
    }
    // 0.5 * 255 is 127.5 and rounds up to 128; the alpha of 2 is clamped to 1 first and becomes
    // 255.
    EXPECT_EQ(Color32(Color{1, 0.5f, 0, 2}), (Color32{255, 128, 0, 255}));
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == (Color{0.5f, 0.5f, 0.5f, 1}));
    // Hue runs from 0 to 1 and not to 360, so a third of the circle is green.
    EXPECT_TRUE(Color::HSVToRGB(1.0f / 3, 1, 1) == Color::green);
}

TEST(Math, VectorHelpers) {
    EXPECT_NEAR(Vector3::Angle(Vector3::up, Vector3::right), 90, 1e-4f);
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    // The vector has length 5, so clamping it to 1 divides each component by 5.
    ExpectNear(Vector3::ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0});
    ExpectNear(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    ExpectNear(Vector3::Scale({1, 2, 3}, {2, 2, 2}), {2, 4, 6});
    ExpectNear(Vector3{0, 0, 0}.normalized(), Vector3::zero);
    EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {0, 10}, 4) == Vector2(0, 4));
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90, 1e-4f);
    // Equality of vectors tolerates a difference of about 1e-6 but not one of 1e-3.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.001f));
}

TEST(Math, RectBoundsPlane) {
    const Rect r(10, 20, 100, 50);
    EXPECT_TRUE(r.Contains({10, 20}));
    // The left and top values belong to the rectangle but the far edge does not: 10 + 100 = 110 is
    // already outside.
    EXPECT_FALSE(r.Contains({110, 30}));
    EXPECT_TRUE(r.center() == Vector2(60, 45));
    EXPECT_EQ(r.xMax(), 110);
    // The second argument is the full size, so this box runs from -1 to 1 on each axis.
    // Encapsulating (3, 0, 0) moves only the upper x bound.
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3{3, 0, 0});
    ExpectNear(b.min(), {-1, -1, -1});
    ExpectNear(b.max(), {3, 1, 1});
    EXPECT_TRUE(b.Contains({3, 1, 1}));
    // This box starts at x = 3, exactly where b ends, and touching counts as intersecting. The
    // next one starts at 4.5 and misses.
    EXPECT_TRUE(b.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({5, 0, 0}, {1, 1, 1})));
    float d = -1;
    ASSERT_TRUE(b.IntersectRay(Ray({-10, 0, 0}, {1, 0, 0}), d));
    // The ray starts at x = -10 and meets the near face at x = -1, 9 units on. The two rays below
    // miss: one passes above the box, the other points away from it.
    EXPECT_NEAR(d, 9, 1e-5f);
    EXPECT_FALSE(b.IntersectRay(Ray({-10, 5, 0}, {1, 0, 0}), d));
    EXPECT_FALSE(b.IntersectRay(Ray({-10, 0, 0}, {-1, 0, 0}), d));
    // The order of the points decides which way the normal faces: (0, 0, 1) cross (1, 0, 0) is up,
    // and swapping the last two would turn it down.
    const Plane p({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    ExpectNear(p.normal, Vector3::up);
    EXPECT_NEAR(p.GetDistanceToPoint({5, 2, 5}), 2, 1e-5f);
}

}  // namespace
