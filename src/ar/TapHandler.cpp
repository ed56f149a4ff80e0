#include "ar/TapHandler.h"

#include "ar/CameraSettings.h"
#include "ar/MenuAnimator.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace QentGame {

using namespace Qent;

void TapHandler::Start() {
    tapCount = 0;
    tapTimer = 0.0f;
}

void TapHandler::Update() {
    MenuAnimator* menu = menuAnimator.Get();
    if (menu && menu->IsVisible()) {
        tapCount = 0;
        tapTimer = 0.0f;
    } else {
        TapStep();
    }
    if (Input::GetKeyUp(KeyCode::Escape)) SceneManager::LoadScene("1-About");
}

void TapHandler::TapStep() {
    if (tapCount == 2) {
        OnDoubleTap();
        tapTimer = 0.0f;
        tapCount = 0;
    } else if (tapCount == 1) {
        tapTimer += Time::deltaTime();
        if (tapTimer > kDoubleTapSeconds) {
            OnSingleTapConfirmed();
            tapCount = 0;
            tapTimer = 0.0f;
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        tapCount += 1;
        if (tapCount == 1) OnSingleTap();
    }
}

void TapHandler::OnSingleTapConfirmed() {
    if (CameraSettings* settings = GetComponentInChildren<CameraSettings>(true)) settings->TriggerAutofocus();
}

void TapHandler::OnDoubleTap() {
    MenuAnimator* menu = menuAnimator.Get();
    if (menu && !menu->IsVisible()) menu->Show();
}

}  // namespace QentGame
