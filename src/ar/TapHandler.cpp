#include "ar/TapHandler.h"

#include "ar/CameraSettings.h"
#include "ar/MenuAnimator.h"
#include "ar/XARController.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "shell/FlowPort.h"

namespace QentGame {

using namespace Qent;

void TapHandler::Start() {
    tapCount = 0;
    tapTimer = 0.0f;
}

namespace {

// While a round is played every press is a pour.
bool RoundTakesPresses() {
    const FlowPort* flow = FlowPort::Instance.Get();
    return flow && flow->playPhase == kRoundPlaying;
}

bool PointerOverInterface() {
    const Vector3 p = Input::mousePosition();
    return EventSystem::IsPointerOver(Vector2(p.x, p.y));
}

}  // namespace

bool TapHandler::IsGestureTap() {
    if (Input::GetMouseButtonDown(0)) pressBelongsToGame_ = RoundTakesPresses() || PointerOverInterface();
    if (!Input::GetMouseButtonUp(0)) return false;
    const bool game = pressBelongsToGame_ || RoundTakesPresses() || PointerOverInterface();
    pressBelongsToGame_ = false;
    return !game;
}

void TapHandler::Update() {
    // In the main scene the gesture belongs to the AR view; outside it taps and the back key are the
    // game's own.
    if (const XARController* ar = XARController::Instance.Get(); ar && !ar->inAR) {
        tapCount = 0;
        tapTimer = 0.0f;
        // A press made outside (the AR button's own) is not a tap when it is let go inside.
        if (Input::GetMouseButtonDown(0)) pressBelongsToGame_ = true;
        return;
    }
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
    if (IsGestureTap()) {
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
