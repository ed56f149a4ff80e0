#pragma once
// Sits on the main camera: after the camera has rendered, while a capture is requested, it starts the
// capture routine that waits for the picture (and shares it when asked to). On the desktop the number
// pad's 1 asks for a numbered capture.
#include "platform/engine/Component.h"

namespace QentGame {

class ScreenShot : public Qent::Component {
public:
    void Update() override;
    void OnPostRender() override;
};

}  // namespace QentGame
