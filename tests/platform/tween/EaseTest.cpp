/*
 * Checks the easing curves by sampling Evaluate. The parameterised tests put each listed curve
 * through the shared rules on ends, clamping and continuity, while the plain tests pin known
 * values, overshoot and the default.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <vector>

namespace Qent {
namespace {

// A new curve has to be added here by hand, or the parameterised tests pass without looking at it.
const std::vector<Ease> kAllEases = {Ease::Linear,    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                                     Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                                     Ease::OutSine,   Ease::InOutSine, Ease::InExpo,     Ease::OutExpo,
                                     Ease::InOutExpo, Ease::InBack,    Ease::OutBack,    Ease::InOutBack,
                                     Ease::InBounce,  Ease::OutBounce, Ease::InOutBounce};

class EaseEnds : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseEnds, StartsAtZeroEndsAtOneExactlyAndClampsOutside) {
    Ease e = GetParam();
    // Exact comparison is intended: a tween that ends on 0.9999 would leave its target slightly
    // off.
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << EaseName(e);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << EaseName(e);
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << EaseName(e);
    EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << EaseName(e);
}

TEST_P(EaseEnds, HasNoJumpsAlongTheCurve) {
    // A seam between the pieces of a curve (bounce arcs, in-out halves) shows as a jump.
    Ease e = GetParam();
    float prev = Evaluate(e, 0.0f);
    for (int i = 1; i <= 1000; ++i) {
        float v = Evaluate(e, i / 1000.0f);
        // A step of 0.001 in time may move the value by less than 0.02, which allows slopes up to
        // 20 and still catches a visible seam.
        EXPECT_LT(std::abs(v - prev), 0.02f) << EaseName(e) << " at " << i / 1000.0f;
        prev = v;
    }
}

// The curve's name becomes part of the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(All, EaseEnds, ::testing::ValuesIn(kAllEases),
                         [](const auto& info) { return std::string(EaseName(info.param)); });

TEST(Ease, KnownPointsOfTheCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Points are picked for round results. OutSine at 1/3 is the sine of 30 degrees; InExpo at 0.9
    // is 2 to the power 10 * (0.9 - 1) = 0.5; OutBounce at 1/2.75 is where the first arc touches
    // 1.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutSine, 1.0f / 3.0f, 0.5f},
        {Ease::InExpo, 0.9f, 0.5f},
        {Ease::OutExpo, 0.1f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InOutQuad, 0.25f, 0.125f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(Ease, BackCurvesOvershootAndOthersStayInRange) {
    float maxOutBack = 0.0f;
    float minInBack = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        float t = i / 100.0f;
        maxOutBack = std::max(maxOutBack, Evaluate(Ease::OutBack, t));
        minInBack = std::min(minInBack, Evaluate(Ease::InBack, t));
        // A sample of curves that must stay within 0 and 1, unlike the Back curves.
        for (Ease e : {Ease::OutQuad, Ease::OutExpo, Ease::OutBounce, Ease::InOutSine}) {
            float v = Evaluate(e, t);
            EXPECT_GE(v, 0.0f) << EaseName(e);
            EXPECT_LE(v, 1.0f) << EaseName(e);
        }
    }
    // The limits ask for a clear overshoot without fixing its exact size.
    EXPECT_GT(maxOutBack, 1.05f);
    EXPECT_LT(minInBack, -0.05f);
}

TEST(Ease, DefaultIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace Qent
