#include "ar/MenuOptions.h"

#include "ar/CameraSettings.h"
#include "ar/MenuAnimator.h"
#include "ar/TrackableSettings.h"
#include "platform/ar/ARSession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace QentGame {

using namespace Qent;

void MenuOptions::Start() {
    cameraSettings = Ref<CameraSettings>(FindObjectOfType<CameraSettings>(true));
    trackableSettings = Ref<TrackableSettings>(FindObjectOfType<TrackableSettings>(true));
    menuAnimator = Ref<MenuAnimator>(FindObjectOfType<MenuAnimator>(true));
    Ref<MenuOptions> self(this);
    pausedCallback_ = ARSession::onPaused().Add([self](bool p) {
        if (self) self->OnPaused(p);
    });
}

void MenuOptions::OnDestroy() {
    if (pausedCallback_ != 0) ARSession::onPaused().Remove(pausedCallback_);
}

Toggle* MenuOptions::FindToggle(const std::string& text) const {
    const std::vector<Toggle*> toggles = GetComponentsInChildren<Toggle>(true);
    // A translated label says "Blitz" or "闪光灯"; the toggle's own name stays what it is.
    for (Toggle* t : toggles)
        if (t->gameObject()->name == text) return t;
    for (Toggle* t : toggles) {
        const Text* label = t->GetComponentInChildren<Text>(false);
        if (label && label->text.find(text) != std::string::npos) return t;
    }
    return nullptr;
}

// Quietly: a refresh must not fire the toggle's handler (a front-camera toggle out of step would
// otherwise switch the camera just because the menu opened).
void MenuOptions::SetToggle(const char* label, bool on) {
    if (Toggle* t = FindToggle(label)) t->SetIsOnWithoutNotify(on);
}

void MenuOptions::UpdateUI() {
    if (TrackableSettings* ts = trackableSettings.Get())
        SetToggle("Extended", ts->IsExtendedTrackingEnabled());
    if (CameraSettings* cs = cameraSettings.Get()) {
        SetToggle("Flash", cs->IsFlashTorchEnabled());
        SetToggle("Autofocus", cs->IsAutofocusEnabled());
        SetToggle("FrontCamera", cs->IsFrontCameraActive());
    }
}

void MenuOptions::OnPaused(bool paused) {
    if (paused) return;
    if (CameraSettings* cs = cameraSettings.Get()) SetToggle("Flash", cs->IsFlashTorchEnabled());
}

void MenuOptions::ToggleAutofocus() {
    Toggle* t = FindToggle("Autofocus");
    if (t && cameraSettings) cameraSettings->SwitchAutofocus(t->isOn());
}

void MenuOptions::ToggleTorch() {
    Toggle* t = FindToggle("Flash");
    if (!t || !cameraSettings) return;
    cameraSettings->SwitchFlashTorch(t->isOn());
    // A refused torch turns the toggle back off; quietly, so the toggle's own event does not loop here.
    t->SetIsOnWithoutNotify(cameraSettings->IsFlashTorchEnabled());
}

void MenuOptions::SwitchCamera() {
    CameraSettings* cs = cameraSettings.Get();
    if (cs == nullptr) return;
    cs->SelectCamera(cs->IsFrontCameraActive() ? CameraDirection::Back : CameraDirection::Front);
    // A switch puts the torch out (and a front camera has none to ask for), and a refused one leaves the
    // camera facing where it did: both toggles say what is so.
    SetToggle("Flash", cs->IsFlashTorchEnabled());
    SetToggle("FrontCamera", cs->IsFrontCameraActive());
}

void MenuOptions::ToggleExtendedTracking() {
    Toggle* t = FindToggle("Extended");
    if (t && trackableSettings) trackableSettings->SwitchExtendedTracking(t->isOn());
}

void MenuOptions::SelectDataSet(const std::string& name) {
    if (TrackableSettings* ts = trackableSettings.Get()) ts->ActivateDataSet(name);
}

void MenuOptions::CloseMenu() {
    if (MenuAnimator* m = menuAnimator.Get()) m->Hide();
}

void MenuOptions::ShowAboutPage() {
    SceneManager::LoadScene("1-About");
}

}  // namespace QentGame
