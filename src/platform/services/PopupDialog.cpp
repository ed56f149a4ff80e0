#include "platform/services/PopupDialog.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/services/NativePopup.h"
#include "platform/services/ServicePump.h"

namespace Qent {

void PopupDialog::Answer(int button) {
    if (answered_) return;
    answered_ = true;
    Destroy(gameObject());
    // Moved out first: the callback may open the next dialog, or the object may go before it returns.
    auto fn = std::move(onResult);
    onResult = nullptr;
    if (fn) fn(button);
}

void PopupDialog::OnDestroy() {
    if (answered_) return;
    answered_ = true;
    auto fn = std::move(onResult);
    onResult = nullptr;
    // Not from inside the teardown: an engine that ends drops the queue, and its dialogs stay silent.
    if (fn) ServicePump::After(1, [fn = std::move(fn)] { fn(NativePopup::kDismissed); });
}

}  // namespace Qent
