/*
 * Passes a click on to onClick while the button is usable.
 */
#include "platform/ui/Button.h"

namespace Qent {

void Button::OnPointerClick() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace Qent
