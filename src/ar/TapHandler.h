#pragma once
// Screen taps in the AR view: a single tap (confirmed when no second tap follows within 0.5 s) focuses
// the camera once; a double tap opens the AR options menu. The back key leaves for "1-About".
// Presses that are the game's (a pour while a round is played, a press or release on the interface)
// are no taps.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QentGame {

class MenuAnimator;

class TapHandler : public Qent::Component {
public:
    static constexpr float kDoubleTapSeconds = 0.5f;

    Qent::Ref<MenuAnimator> menuAnimator{nullptr};
    int tapCount = 0;
    float tapTimer = 0.0f;

    void Start() override;
    void Update() override;

protected:
    virtual void OnSingleTap() {}
    virtual void OnDoubleTap();
    virtual void OnSingleTapConfirmed();

private:
    void TapStep();
    // The primary pointer was released this frame and neither its press nor its release was the game's.
    bool IsGestureTap();
    bool pressBelongsToGame_ = false;
};

}  // namespace QentGame
