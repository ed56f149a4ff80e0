#pragma once
// Goes on the AR camera. Enabling it starts the package (at the next tracking step); while the session
// runs it moves its camera to the device pose and shows the simulated camera image on a far quad behind
// the scene. Disabled, the camera view stays off.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LiveList.h"
#include "platform/engine/Ref.h"

namespace Qent {

class ARSessionBehaviour : public Component {
public:
    // Scene settings.
    bool showCameraImage = true;
    float backgroundDepthShare = 0.95f;  // of the camera's far plane
    // After solid objects (2000), before transparent ones (3000).
    static constexpr int kBackgroundQueue = 2500;
    // The simulated camera frame takes this camera's field of view and aspect at every tracking step.
    bool frameFollowsCamera = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // The package's side, every tracking step.
    void ApplyDevicePose();
    GameObject* background() const { return background_.Get(); }

private:
    void EnsureBackground();
    Ref<GameObject> background_;
    LiveList<ARSessionBehaviour>::Place listed_{this};
};

}  // namespace Qent
