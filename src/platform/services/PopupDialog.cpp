#include "platform/services/PopupDialog.h"

#include <utility>

#include "platform/engine/GameObject.h"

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

}  // namespace Qent
