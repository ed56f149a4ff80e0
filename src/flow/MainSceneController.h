#pragma once
// The main scene's controller: puts the in-game flow into its ready state when the scene starts.
#include "platform/engine/Component.h"

namespace QentGame {

class MainSceneController : public Qent::Component {
public:
    void Start() override;
};

}  // namespace QentGame
