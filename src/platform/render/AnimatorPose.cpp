/*
 * Fills poses path by path: an entry starts from the rest lookup when it is first asked for, and
 * blending covers the union of both poses' paths.
 */
#include "platform/render/AnimatorPose.h"

namespace Qent {

BonePose& AnimatorPose::At(const std::string& path) {
    auto it = bones_.find(path);
    // Map entries stay where they are, so a motion may hold this reference while it touches other
    // paths.
    if (it == bones_.end()) it = bones_.emplace(path, Rest(path)).first;
    return it->second;
}

AnimatorPose AnimatorPose::Blend(const AnimatorPose& a, const AnimatorPose& b, float weight) {
    AnimatorPose out(a.rest_ ? a.rest_ : b.rest_);
    auto mix = [&](const std::string& path) {
        auto ia = a.bones_.find(path);
        auto ib = b.bones_.find(path);
        const BonePose pa = ia != a.bones_.end() ? ia->second : out.Rest(path);
        const BonePose pb = ib != b.bones_.end() ? ib->second : out.Rest(path);
        // Positions and scales are not clamped: 0 and 10 at weight 1.2 give 12.
        out.bones_[path] = BonePose{Vector3::LerpUnclamped(pa.localPosition, pb.localPosition, weight),
                                    Quaternion::Slerp(pa.localRotation, pb.localRotation, weight),
                                    Vector3::LerpUnclamped(pa.localScale, pb.localScale, weight)};
    };
    for (const auto& [path, pose] : a.bones_) mix(path);
    for (const auto& [path, pose] : b.bones_) {
        // Paths held by both poses were already mixed in the first loop.
        if (!out.bones_.contains(path)) mix(path);
    }
    out.rootDeltaPosition = Vector3::LerpUnclamped(a.rootDeltaPosition, b.rootDeltaPosition, weight);
    out.rootDeltaRotation = Quaternion::Slerp(a.rootDeltaRotation, b.rootDeltaRotation, weight);
    return out;
}

}  // namespace Qent
