#pragma once
// Smooths the pose the tracker writes on the user-defined target each frame, so the board on it does not
// jitter. Runs after all per-frame work, when the tracker has already moved the target.
#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace QentGame {

class ARTargetShake : public Qent::Component {
public:
    float positionSmoothing = 0.1f;
    float rotationSmoothing = 0.1f;
    Qent::Vector3 lastPosition;
    Qent::Quaternion lastRotation = Qent::Quaternion::identity;
    bool smoothing = false;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace QentGame
