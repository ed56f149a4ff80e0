/*
 * Builds the full-screen advert, counts a rewarded video down and reports how it ended. Open makes
 * the panel, wires the buttons and refreshes once; after that Update lowers secondsLeft and
 * Refresh turns it into the label and the state of the finish button. Finish and Skip both go
 * through Adverts::EndFullScreen, which destroys this object and tells the game.
 */
#include "platform/services/AdvertOverlay.h"

#include <cmath>

#include "platform/core/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/Adverts.h"
#include "platform/services/ServicePump.h"
#include "platform/services/ServiceUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Qent {

AdvertOverlay* AdvertOverlay::Open(bool rewarded, float seconds) {
    Canvas* canvas = ServiceUI::OverlayCanvas();
    if (!canvas) return nullptr;
    Image* screen =
        ServiceUI::FullPanel(canvas->transform(), rewarded ? "RewardedVideoOverlay" : "InterstitialOverlay",
                             Color(0.05f, 0.05f, 0.08f, 0.96f));
    Transform* root = screen->transform();
    auto* overlay = screen->gameObject()->AddComponent<AdvertOverlay>();
    overlay->rewarded = rewarded;
    // The buttons capture this Ref instead of the raw pointer, so a press that arrives after the
    // overlay is gone does nothing.
    Ref<AdvertOverlay> self(overlay);
    // A negative length counts as 0, and an interstitial starts at 0, which leaves its close
    // button usable from the start.
    overlay->secondsLeft = rewarded ? (seconds > 0.0f ? seconds : 0.0f) : 0.0f;
    const AdvertTexts& says = Adverts::Texts();
    overlay->doneText = says.done;
    ServiceUI::Label(root, "Title", rewarded ? says.video : says.advert, 64, Vector2(0, 300),
                     Vector2(900, 120), Color::white);
    if (rewarded) {
        overlay->countdownText = ServiceUI::Label(root, "Countdown", "", 120, Vector2(0, 80),
                                                  Vector2(600, 200), Color(1.0f, 0.85f, 0.3f, 1.0f));
        overlay->finishButton = ServiceUI::MakeButton(root, "FinishButton", says.finish, Vector2(-200, -250),
                                                      Vector2(340, 120), [self] {
                                                          if (AdvertOverlay* o = self.Get()) o->Finish();
                                                      });
        overlay->skipButton = ServiceUI::MakeButton(root, "SkipButton", says.skip, Vector2(200, -250),
                                                    Vector2(340, 120), [self] {
                                                        if (AdvertOverlay* o = self.Get()) o->Skip();
                                                    });
    } else {
        overlay->finishButton = ServiceUI::MakeButton(root, "CloseButton", says.close, Vector2(0, -250),
                                                      Vector2(340, 120), [self] {
                                                          if (AdvertOverlay* o = self.Get()) o->Finish();
                                                      });
    }
    // Sets the label and button state now, so the overlay does not depend on a first Update to
    // look right.
    overlay->Refresh();
    return overlay;
}

void AdvertOverlay::Update() {
    if (secondsLeft > 0.0f) {
        secondsLeft -= Time::unscaledDeltaTime();
        if (secondsLeft < 0.0f) secondsLeft = 0.0f;
    }
    Refresh();
}

void AdvertOverlay::Refresh() {
    // An interstitial has no countdown label, so this Ref stays empty and the step is skipped.
    if (Text* t = countdownText.Get()) {
        // Rounded up so that 0 is not shown while time remains: 2.3 seconds left reads 3, and 0.2
        // reads 1.
        t->text = secondsLeft > 0.0f ? ToString(static_cast<int>(std::ceil(secondsLeft))) : doneText;
    }
    if (Button* b = finishButton.Get()) {
        b->interactable = secondsLeft <= 0.0f;
        // Dimmed while it cannot be pressed, so the player sees the video must run out first.
        if (Graphic* face = b->targetGraphic.Get()) face->color.a = b->interactable ? 1.0f : 0.35f;
    }
}

void AdvertOverlay::Finish() {
    // Guards the reward itself, whatever the button's state, so a direct call during the countdown
    // is ignored too.
    if (secondsLeft > 0.0f) return;
    Adverts::EndFullScreen(true);
}

// Also runs when EndFullScreen destroys the overlay. The queued call then finds no advert showing,
// or a newer one whose overlay is alive, and does nothing.
void AdvertOverlay::OnDestroy() {
    // Ending it now would call the game from inside a destruction; on the next frame the advert it
    // belonged to may already be over, which EndFullScreen checks through the overlay it expects.
    ServicePump::After(1, [] { Adverts::EndOrphanedOverlay(); });
}

// Gives no reward even if pressed after the countdown has reached zero.
void AdvertOverlay::Skip() {
    Adverts::EndFullScreen(false);
}

}  // namespace Qent
