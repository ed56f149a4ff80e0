#pragma once
// Starts every "MainScene" in the AR view with the placement mode asked for on the command line
// (`qentgame --ar surface|image`): it enters AR once per loaded scene and, when the help routine has
// chosen its mode, switches to the one asked for.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QentGame {

class XARController;

class ARStart : public Qent::Component {
public:
    static constexpr int kImageMode = 0;
    static constexpr int kSurfaceMode = 1;

    int mode = kSurfaceMode;

    void Update() override;

private:
    Qent::Ref<XARController> entered_{nullptr};
    bool modeChosen_ = false;
};

// Attaches the starter to the running game; mode is ARStart::kImageMode or kSurfaceMode.
void InstallARStart(int mode);

}  // namespace QentGame
