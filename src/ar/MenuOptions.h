#pragma once
// Keeps the AR options menu's toggles in step with the camera and tracker settings, and carries the
// handlers its controls call. Toggles are found by the text of their label.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Qent {
class Toggle;
}

namespace QentGame {

class CameraSettings;
class MenuAnimator;
class TrackableSettings;

class MenuOptions : public Qent::Component {
public:
    Qent::Ref<CameraSettings> cameraSettings{nullptr};
    Qent::Ref<TrackableSettings> trackableSettings{nullptr};
    Qent::Ref<MenuAnimator> menuAnimator{nullptr};

    void Start() override;
    void OnDestroy() override;

    void UpdateUI();
    void OnPaused(bool paused);

    void ToggleAutofocus();
    void ToggleTorch();
    void SwitchCamera();
    void ToggleExtendedTracking();
    void SelectDataSet(const std::string& name);
    void CloseMenu();
    void ShowAboutPage();

    // The toggle named `text`, else the first whose label contains it.
    Qent::Toggle* FindToggle(const std::string& text) const;

private:
    void SetToggle(const char* label, bool on);
    int pausedCallback_ = 0;
};

}  // namespace QentGame
