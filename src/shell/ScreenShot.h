#pragma once
// Sits on a camera: after the camera has rendered, while a capture is requested, it starts the
// capture routine that waits for the picture (and shares it when asked to).
#include "platform/engine/Component.h"

namespace QentGame {

class ScreenShot : public Qent::Component {
public:
    void OnPostRender() override;
};

}  // namespace QentGame
