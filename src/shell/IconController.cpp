/*
 * Steps an animator through a list of state names, one step for a frame with a press, and wraps
 * round after the last. With three names the index runs -1, 0, 1, 2, 0.
 */
#include "shell/IconController.h"

#include "platform/engine/Input.h"
#include "platform/render/Animator.h"

using namespace Qent;

namespace QentGame {

namespace {

bool PressedThisFrame() {
    // Several touches that begin in the same frame count as one press.
    if (Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < Input::touchCount(); ++i) {
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    }
    return false;
}

}  // namespace

void IconController::Update() {
    if (stateNames.empty()) return;
    if (PressedThisFrame()) {
        stateIndex += 1;
        if (stateIndex >= static_cast<int>(stateNames.size())) stateIndex = 0;
    } else if (!Input::GetKeyDown(KeyCode::Alpha2)) {
        return;
    }
    // Before the first tap there is no current state to replay.
    if (stateIndex < 0 || stateIndex >= static_cast<int>(stateNames.size())) return;
    GameObject* target = model.Get();
    Animator* animator = target ? target->GetComponent<Animator>() : nullptr;
    if (animator) animator->CrossFade(stateNames[static_cast<size_t>(stateIndex)], 0.0f);
}

}  // namespace QentGame
