#pragma once
// An on/off control. A click flips it; onValueChanged fires whenever the state really changes, by the
// pointer or by code (SetIsOnWithoutNotify stays quiet).
#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace Qent {

class Toggle : public Selectable {
public:
    // The check mark: drawn only while the toggle is on.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    void Awake() override;
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick() override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace Qent
