#pragma once
// A clickable control: a press and a release over it fire onClick, unless it is not interactable.
#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace Qent {

class Button : public Selectable {
public:
    Event<> onClick;

    void OnPointerClick() override;
};

}  // namespace Qent
