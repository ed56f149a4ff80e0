/*
 * Opens and closes the scale panel and turns slider positions into a camera scale. A button click
 * computes a range from the current AR mode and opens the panel, which holds back board input;
 * slider changes are then mapped into that range and written to the camera. Closing releases the
 * board again and starts a short cooldown.
 */
#include "gameplay/PlayerGameManager.h"

#include "ar/ARScaledCamera.h"
#include "ar/XARController.h"
#include "platform/ui/Slider.h"
#include "shell/GlobalGameHelper.h"

namespace QentGame {

namespace {

// Frames the play area ignores taps after the panel closes, so the closing tap does not pour.
constexpr int kCloseCooldown = 3;

}  // namespace

// The camera is taken from the AR controller once; without one, scaledCamera keeps its scene
// value.
void PlayerGameManager::Start() {
    if (Qent::GameObject* panel = sliderPanel.Get()) panel->SetActive(false);
    if (XARController* ar = arController.Get()) scaledCamera = ar->scaledCamera;
}

void PlayerGameManager::SliderARScaledClick() {
    Qent::GameObject* panel = sliderPanel.Get();
    if (panel && panel->activeInHierarchy()) {
        CloseSlider();
        return;
    }
    ARScaledCamera* camera = scaledCamera.Get();
    XARController* ar = arController.Get();
    if (camera == nullptr || ar == nullptr) return;
    // The range follows the board scale of the current mode: with s = 0.5 the slider runs from 0.1
    // to 1.5.
    const float s = ar->modeScales[ar->arMode == 1 ? 1 : 0];
    OpenSlider(0, camera->scale, 0.2f * s, 3.0f * s);
}

void PlayerGameManager::OpenSlider(int mode, float value, float min, float max) {
    for (size_t i = 0; i < modeObjects.size(); ++i)
        if (Qent::GameObject* o = modeObjects[i].Get()) o->SetActive(static_cast<int>(i) == mode);
    sliderMode = mode;
    sliderMin = min;
    sliderMax = max;
    sliderValue = value;
    if (Qent::GameObject* panel = sliderPanel.Get()) panel->SetActive(true);
    if (holdBoardInput) boardInput = -1;
    // Quietly: opening shows where the value stands, it is no change of the value.
    const float span = sliderMax - sliderMin;
    // Inverse of the mapping in SliderUpdater: a value of 1 in a range from 0.5 to 2.5 puts the
    // handle at 0.25. An empty range would divide by zero, so it uses 0.
    if (Qent::Slider* s = slider.Get())
        s->SetValueWithoutNotify(span != 0.0f ? (sliderValue - sliderMin) / span : 0.0f);
}

void PlayerGameManager::SliderUpdater(float position) {
    sliderValue = sliderMin + (sliderMax - sliderMin) * position;
    // Other modes only record the value, which CloseSlider returns to its caller.
    if (sliderMode == 0)
        if (ARScaledCamera* camera = scaledCamera.Get()) camera->scale = sliderValue;
}

float PlayerGameManager::CloseSlider() {
    if (holdBoardInput) boardInput = 1;
    // StepPours takes no new press until this count is below 1.
    GlobalGameHelper::run.inputCooldown = kCloseCooldown;
    if (Qent::GameObject* panel = sliderPanel.Get()) panel->SetActive(false);
    return sliderValue;
}

}  // namespace QentGame
