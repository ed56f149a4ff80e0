/*
 * Plays a shake from a table of offsets that is built once. Start saves the original value and
 * fills the table from the seed; Apply blends between neighbouring entries and adds the result to
 * the saved value, so errors do not build up from frame to frame.
 */
#include "platform/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

namespace Qent {
namespace {

// Small private generator: shakes must not draw from the game's random sequence, and must repeat
// exactly for the same seed.
class SplitMix {
public:
    explicit SplitMix(uint64_t seed) : state_(seed) {}
    // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but never 1.
    float Next01() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }

private:
    uint64_t state_;
};

// Draws points in a cube and keeps those inside the unit ball, so the corners are not favoured.
// Points very near the centre are redrawn because their length is a poor divisor.
Vector3 RandomUnit(SplitMix& rng) {
    for (;;) {
        Vector3 v(rng.Range(-1, 1), rng.Range(-1, 1), rng.Range(-1, 1));
        float m = v.sqrMagnitude();
        if (m > 1e-4f && m <= 1.0f) return v / std::sqrt(m);
    }
}

// Opposite of `dir`, turned by up to `maxDegrees` about a random axis across it.
Vector3 NextDirection(const Vector3& dir, float maxDegrees, SplitMix& rng) {
    // The cross product is perpendicular to `dir` but vanishes when both vectors are parallel; up
    // is tried next, then right for a vertical `dir`.
    Vector3 axis = Vector3::Cross(dir, RandomUnit(rng));
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(dir, Vector3::up);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::right;
    float angle = rng.Range(0.0f, std::clamp(maxDegrees, 0.0f, 180.0f));
    return Quaternion::AngleAxis(angle, axis.normalized()) * (-dir);
}

}  // namespace

ShakeTween::ShakeTween(Transform* transform, ShakeProperty property, const ShakeSettings& settings,
                       uint64_t seed)
    : transform_(transform), property_(property), settings_(settings), seed_(seed) {
    SetTarget(transform);
    ease = Ease::Linear;  // the shake itself is the motion; an ease would only bunch it up
}

Vector3 ShakeTween::Read(const Transform& t) const {
    return property_ == ShakeProperty::LocalPosition ? t.localPosition() : t.localScale();
}

void ShakeTween::Write(Transform& t, const Vector3& v) const {
    if (property_ == ShakeProperty::LocalPosition)
        t.SetLocalPosition(v);
    else
        t.SetLocalScale(v);
}

void ShakeTween::Start() {
    Transform* t = transform_.Get();
    start_ = t ? Read(*t) : Vector3::zero;
    // Vibrato 10 over 0.5 s gives 5 changes and so 6 table entries. At least 2 are needed to have
    // one non-zero offset between the ends.
    int changes =
        static_cast<int>(std::lround(static_cast<float>(std::max(settings_.vibrato, 1)) * duration));
    changes = std::max(changes, 2);
    SplitMix rng(seed_);
    offsets_.assign(static_cast<size_t>(changes) + 1, Vector3::zero);
    Vector3 dir = RandomUnit(rng);
    for (int i = 1; i < changes; ++i) {
        // With 5 changes the fade factors are 0.8, 0.6, 0.4 and 0.2.
        float scale = settings_.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(changes) : 1.0f;
        offsets_[i] = Vector3::Scale(dir, settings_.strength) * scale;
        dir = NextDirection(dir, settings_.randomness, rng);
    }
}

void ShakeTween::Apply(float t) {
    Transform* tr = transform_.Get();
    if (!tr) return;
    t = std::clamp(t, 0.0f, 1.0f);
    if (t == 1.0f || t == 0.0f || offsets_.size() < 2) {
        Write(*tr, start_);
        return;
    }
    float segs = static_cast<float>(offsets_.size() - 1);
    float f = t * segs;
    // With 5 segments, t = 0.5 gives f = 2.5: halfway from entry 2 to entry 3. The cap keeps i + 1
    // inside the table if f rounds up to the last entry.
    size_t i = std::min(static_cast<size_t>(f), offsets_.size() - 2);
    Vector3 off = Vector3::LerpUnclamped(offsets_[i], offsets_[i + 1], f - static_cast<float>(i));
    Vector3 v = start_ + off;
    if (settings_.snapping) v = Vector3(std::round(v.x), std::round(v.y), std::round(v.z));
    Write(*tr, v);
}

}  // namespace Qent
