#pragma once
// The full-screen advert on the overlay canvas. A rewarded video counts down and can be finished
// (reward) only when the count reaches zero, or skipped (no reward) at any time; an interstitial has
// one close button. It blocks the pointer for everything below it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Qent {

class Button;
class Text;

class AdvertOverlay : public Component {
public:
    bool rewarded = true;
    float secondsLeft = 0.0f;  // unscaled seconds, so a paused game does not freeze the video

    Ref<Text> countdownText{nullptr};
    Ref<Button> finishButton{nullptr};
    Ref<Button> skipButton{nullptr};
    std::string doneText;  // shown when the countdown has run out

    // Builds the overlay on the service canvas; null without an engine.
    static AdvertOverlay* Open(bool rewarded, float seconds);

    void Update() override;
    // Removed without a button (a teardown of the canvas): the advert ends as not watched.
    void OnDestroy() override;
    void Finish();
    void Skip();

private:
    void Refresh();
};

}  // namespace Qent
