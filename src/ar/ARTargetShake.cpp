#include "ar/ARTargetShake.h"

#include "platform/engine/Transform.h"

namespace QentGame {

using namespace Qent;

void ARTargetShake::Awake() {
    // Start from where the target stands, so the first smoothed frame does not pull it toward the origin.
    lastPosition = transform()->position();
    lastRotation = transform()->rotation();
}

void ARTargetShake::LateUpdate() {
    Transform* t = transform();
    if (smoothing) {
        t->SetPosition(Vector3::Slerp(lastPosition, t->position(), positionSmoothing));
        t->SetRotation(Quaternion::Slerp(lastRotation, t->rotation(), rotationSmoothing));
    }
    lastPosition = t->position();
    lastRotation = t->rotation();
}

}  // namespace QentGame
