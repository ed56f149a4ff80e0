#pragma once
// The intro scene's controller: frames the camera; the scene moves on through its loading
// component and buttons.
#include "platform/engine/Component.h"

namespace QentGame {

class IntroSceneCtroller : public Qent::Component {
public:
    void Start() override;
};

}  // namespace QentGame
