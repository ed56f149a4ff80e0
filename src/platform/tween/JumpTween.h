#pragma once
// Hops a transform's local position to an end point: the straight path plus `count` arcs of height `power`
// along local up. Every arc lands back on the path, so the last one lands exactly on the end point.
#include "platform/engine/Transform.h"
#include "platform/tween/TweenCore.h"

namespace Qent {

class JumpTween : public TweenCore {
public:
    JumpTween(Transform* transform, Vector3 end, float power, int count);

protected:
    void Start() override;
    void Apply(float t) override;

private:
    Ref<Transform> transform_;
    Vector3 endSetting_;
    Vector3 start_;
    Vector3 end_;
    float power_;
    int count_;
};

}  // namespace Qent
