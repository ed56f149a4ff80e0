#pragma once
// The camera's focus mode (continuous autofocus, a one-shot focus on a tap), its flash torch and its
// direction (front or back), kept in step with what the device accepted.
#include <array>

#include "platform/ar/ARTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace QentGame {

class CameraSettings : public Qent::Component {
public:
    static constexpr float kFocusRestoreSeconds = 1.5f;

    bool arStarted = false;
    bool autofocusEnabled = true;
    bool flashTorchEnabled = false;
    Qent::CameraDirection activeDirection = Qent::CameraDirection::Default;

    void Awake() override;
    void OnDestroy() override;

    void OnARStarted();
    void OnPaused(bool paused);

    void SwitchAutofocus(bool on);
    void TriggerAutofocus();
    void SwitchFlashTorch(bool on);
    void SelectCamera(Qent::CameraDirection direction);
    bool RestartCamera(Qent::CameraDirection direction);

    bool IsAutofocusEnabled() const { return autofocusEnabled; }
    bool IsFlashTorchEnabled() const { return flashTorchEnabled; }
    bool IsFrontCameraActive() const { return activeDirection == Qent::CameraDirection::Front; }

private:
    Qent::Routine RestoreFocusRoutine();
    void ApplyResumedFocus();
    std::array<int, 2> callbackIds_{};
};

}  // namespace QentGame
