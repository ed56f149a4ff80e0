#pragma once
// One open message box on the service canvas (see NativePopup).
#include <functional>

#include "platform/engine/Component.h"

namespace Qent {

class PopupDialog : public Component {
public:
    int id = 0;
    int buttonCount = 1;
    std::function<void(int)> onResult;

    bool answered() const { return answered_; }
    // Closes the dialog and then calls onResult once. Later calls do nothing.
    void Answer(int button);
    // Removed by anything but an answer (a scene tearing the canvas down): the caller still hears back,
    // as dismissed, on the next frame.
    void OnDestroy() override;

private:
    bool answered_ = false;
};

}  // namespace Qent
