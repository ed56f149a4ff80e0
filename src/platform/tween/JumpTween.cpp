/*
 * Start reads where the path begins and resolves a relative end; Apply relies on both to place the
 * transform on the line plus its arc.
 */
#include "platform/tween/JumpTween.h"

#include <cmath>

namespace Qent {

JumpTween::JumpTween(Transform* transform, Vector3 end, float power, int count)
    : transform_(transform), endSetting_(end), power_(power), count_(count < 1 ? 1 : count) {
    SetTarget(transform);
}

void JumpTween::Start() {
    Transform* t = transform_.Get();
    start_ = t ? t->localPosition() : Vector3::zero;
    end_ = relative ? start_ + endSetting_ : endSetting_;
}

void JumpTween::Apply(float t) {
    Transform* tr = transform_.Get();
    if (!tr) return;
    // The stored points are written directly, so no rounding is left at the ends.
    if (t == 1.0f || t == 0.0f) {
        tr->SetLocalPosition(t == 1.0f ? end_ : start_);
        return;
    }
    // With 3 hops, t = 0.5 gives 1.5: phase 0.5, the top of the second hop.
    float hops = t * static_cast<float>(count_);
    float phase = hops - std::floor(hops);
    // A parabola per hop: 0 at take-off and landing, 1 at the top.
    float height = 4.0f * phase * (1.0f - phase) * power_;
    Vector3 p = Vector3::LerpUnclamped(start_, end_, t);
    p.y += height;
    tr->SetLocalPosition(p);
}

}  // namespace Qent
