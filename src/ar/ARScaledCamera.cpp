/*
 * Nothing is scaled until Attach is called: it sets the attached flag and applies the current
 * scale at once. From then on Update compares scale with appliedScale every frame, so other code
 * can resize the board just by writing scale. Start and Attach can both fetch the camera and root,
 * so either may come first.
 */
#include "ar/ARScaledCamera.h"

#include "ar/XARController.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"

namespace QentGame {

using namespace Qent;

void ARScaledCamera::TakeFromController() {
    XARController* c = controller.Get();
    if (c == nullptr) return;
    camera = c->arCamera;
    root = c->contentRoot;
}

void ARScaledCamera::Start() {
    TakeFromController();
}

void ARScaledCamera::Attach() {
    Attach(camera ? camera->transform() : nullptr, root.Get());
}

void ARScaledCamera::Attach(Transform* cameraTransform, Transform* targetTransform) {
    // A placement can come before this component's first frame; the controller's objects are known then.
    if (!camera || !root) TakeFromController();
    attached = true;
    attachedCamera = Ref<Transform>(cameraTransform);
    attachedTarget = Ref<Transform>(targetTransform);
    ApplyScale(scale);
}

void ARScaledCamera::ApplyScale(float s) {
    // A call that comes too early is dropped whole, and s is not stored. Once attached, Update
    // tries again each frame, since appliedScale still differs from scale.
    if (!attached || !camera || !root) return;
    scale = s;
    root->SetLocalScale(Vector3(s, s, s));
    if (PlayerController* play = PlayerController::Instance.Get()) play->boardScale = s;
    appliedScale = s;
}

void ARScaledCamera::Update() {
    if (attached && appliedScale != scale) ApplyScale(scale);
}

}  // namespace QentGame
