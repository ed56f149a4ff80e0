#pragma once
// Shakes a transform's local position or local scale around the value it had when the shake began,
// and puts that value back exactly at the end.
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/tween/TweenCore.h"

namespace Qent {

enum class ShakeProperty { LocalPosition, LocalScale };

struct ShakeSettings {
    Vector3 strength{1, 1, 1};  // largest offset per axis
    int vibrato = 10;           // direction changes per second
    float randomness = 90.0f;   // degrees each new direction may stray from the opposite of the last
    bool snapping = false;      // offsets land on whole numbers
    bool fadeOut = true;        // the offsets shrink to nothing over the shake
};

class ShakeTween : public TweenCore {
public:
    ShakeTween(Transform* transform, ShakeProperty property, const ShakeSettings& settings, uint64_t seed);

protected:
    void Start() override;
    void Apply(float t) override;

private:
    Vector3 Read(const Transform& t) const;
    void Write(Transform& t, const Vector3& v) const;

    Ref<Transform> transform_;
    ShakeProperty property_;
    ShakeSettings settings_;
    uint64_t seed_;
    Vector3 start_;
    std::vector<Vector3> offsets_;  // one per direction change, zero at both ends
};

}  // namespace Qent
