#pragma once
// Base of the UI controls the pointer works: interactable flag, the graphic it tints, and the
// pointer callbacks the event system sends.
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"

namespace Qent {

struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component {
public:
    bool interactable = true;
    // The graphic that shows the state; taken from the same object when not set.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    void Awake() override;
    void OnDisable() override;

    // Interactable itself and not locked by a canvas group above.
    bool IsInteractable() const;
    SelectionState state() const { return state_; }

    // From the event system; screen pixels.
    virtual void OnPointerDown(Vector2 /*screen*/) {}
    virtual void OnDrag(Vector2 /*screen*/) {}
    virtual void OnPointerUp(Vector2 /*screen*/) {}
    // Press and release over this same control.
    virtual void OnPointerClick() {}
    virtual void OnDeselect() {}

    // Recomputes the tint from the pointer state the event system reports.
    void SetPointerState(bool pressed, bool hovered);

private:
    void ApplyTint();
    SelectionState state_ = SelectionState::Normal;
};

}  // namespace Qent
