#pragma once
// What an animator state's motion writes: local transforms of the animated object and its descendants
// by path ("" is the object itself, "Body/Arm" a grandchild), plus the root motion of this step.
#include <functional>
#include <map>
#include <string>

#include "platform/core/Math.h"

namespace Qent {

struct BonePose {
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one;
};

class AnimatorPose {
public:
    using RestLookup = std::function<BonePose(const std::string& path)>;

    explicit AnimatorPose(RestLookup rest = {}) : rest_(std::move(rest)) {}

    // The entry for a path, starting from the rest pose (the transform as it was before any animation) the
    // first time it is touched.
    BonePose& At(const std::string& path);
    const std::map<std::string, BonePose>& bones() const { return bones_; }
    BonePose Rest(const std::string& path) const { return rest_ ? rest_(path) : BonePose{}; }

    // Movement of the whole object in this step, in its own space; applied only with root motion on.
    Vector3 rootDeltaPosition;
    Quaternion rootDeltaRotation;

    // Mixes two poses: weight 0 is a, 1 is b; paths missing on one side count as their rest pose.
    static AnimatorPose Blend(const AnimatorPose& a, const AnimatorPose& b, float weight);

private:
    RestLookup rest_;
    std::map<std::string, BonePose> bones_;
};

}  // namespace Qent
