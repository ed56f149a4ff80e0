#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the progress of its value.
// Every curve returns exactly 0 at 0 and exactly 1 at 1; the back curves overshoot in between.
#include <string_view>

namespace Qent {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve a tween gets when nobody picks one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t outside 0..1 is clamped: a tween never asks for more, and a clamp keeps the ends exact.
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);

}  // namespace Qent
