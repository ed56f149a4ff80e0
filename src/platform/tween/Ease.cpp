/*
 * Turns the linear progress of a tween into eased progress. Evaluate settles both ends itself and
 * passes only values strictly between 0 and 1 to Raw, which picks the formula for the curve.
 * Several curves are derived from others by mirroring and halving, so a change to an in-curve can
 * also change its in-out partner. Nothing here keeps state.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace Qent {
namespace {

constexpr float kPi = 3.14159265358979f;
// Overshoot of the back curves (about 10 % past the target).
constexpr float kBack = 1.70158f;
// Each half of the in-out curve is scaled by 0.5, which would halve the overshoot too; the larger
// constant, about 2.595, brings it back to about 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Four upward parabolas that meet at height 1, with low points of 0, 0.75, 0.9375 and 0.984375. At
// t = 2/2.75, for example, the second arc gives 0.25 + 0.75 and the third 0.0625 + 0.9375, so
// there is no jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// Squeezes the in-curve into the first half and its point reflection into the second. For InQuad
// at t = 0.75 this is 1 - 0.25 * 0.5 = 0.875.
float InOutFrom(float (*in)(float), float t) {
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InSine(float t) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}
// The power alone would give 2^-10, about 0.001, at 0, hence the explicit zero.
float InExpo(float t) {
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}
// Negative until t reaches about 0.63, which is the pull back before the move.
float InBack(float t) {
    return t * t * ((kBack + 1.0f) * t - kBack);
}

float InOutBack(float t) {
    if (t < 0.5f) {
        float u = t * 2.0f;
        return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
    }
    // Shifts the second half to -1..0, so the mirrored cubic ends at 1; both halves give 0.5 at
    // the middle.
    float u = t * 2.0f - 2.0f;
    return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
}

float Raw(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return InOutFrom(InQuad, t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic:
            return InOutFrom(InCubic, t);
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return InOutFrom(InExpo, t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOutFrom(InBounce, t);
    }
    return t;
}

}  // namespace

// The negated comparison also catches NaN, which yields 0.
float Evaluate(Ease ease, float t) {
    // The closed forms only come close to their ends (expo never reaches 1, bounce lands at 0.999...);
    // a tween must land on its target exactly, so the ends are pinned.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Raw(ease, t);
}

// The views refer to string literals and stay valid; a value outside the enum gives "?".
std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
    }
    return "?";
}

}  // namespace Qent
