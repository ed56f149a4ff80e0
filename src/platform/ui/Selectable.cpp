/*
 * Works out which of four states a control is in and tints its graphic to match. Everything runs
 * through SetPointerState, which stores the state and applies the tint; waking and disabling call
 * it with no pointer on the control.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Qent {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    SetPointerState(false, false);
}

void Selectable::OnDisable() {
    SetPointerState(false, false);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(transform());
}

// Disabled outranks pressed, and pressed outranks hovered. The state is computed only here, so a
// change to interactable, colors or a canvas group shows at the next call.
void Selectable::SetPointerState(bool pressed, bool hovered) {
    if (!IsInteractable())
        state_ = SelectionState::Disabled;
    else if (pressed)
        state_ = SelectionState::Pressed;
    else if (hovered)
        state_ = SelectionState::Highlighted;
    else
        state_ = SelectionState::Normal;
    ApplyTint();
}

void Selectable::ApplyTint() {
    // The graphic may have been added after the control.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state_) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->tint = c * colors.colorMultiplier;
}

}  // namespace Qent
