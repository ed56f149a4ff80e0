#pragma once
// Owns the board scale: once the AR controller has placed the board it keeps the content root's uniform
// scale at `scale` (the scale slider changes it later) and hands the same value to the level play.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Qent {
class Camera;
class Transform;
}  // namespace Qent

namespace QentGame {

class XARController;

class ARScaledCamera : public Qent::Component {
public:
    // Scene setting.
    Qent::Ref<XARController> controller{nullptr};

    Qent::Ref<Qent::Camera> camera{nullptr};
    Qent::Ref<Qent::Transform> root{nullptr};
    float scale = 1.0f;
    float appliedScale = 0.0f;
    bool attached = false;
    // What the last Attach was given.
    Qent::Ref<Qent::Transform> attachedCamera{nullptr};
    Qent::Ref<Qent::Transform> attachedTarget{nullptr};

    void Start() override;
    void Update() override;

    void Attach();
    void Attach(Qent::Transform* cameraTransform, Qent::Transform* targetTransform);
    void ApplyScale(float s);

    // Takes camera and root from the controller (scene start; also when attaching before it).
    void TakeFromController();
};

}  // namespace QentGame
