/*
 * Runs one link pop-up from its entrance to its removal. Start connects the buttons and plays the
 * entrance; a tap then opens the link, records the followed version if asked, and schedules the
 * removal. Both ways of closing set the same flag, which OnClick tests first.
 */
#include "shell/RatePopAdClick.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/GlobalGameHelper.h"
#include "shell/RatePopAd.h"

using namespace Qent;

namespace QentGame {

void RatePopAdClick::Start() {
    // The handlers hold a reference that is looked up at each click, not a bare pointer, so a
    // click after the component is gone does nothing.
    Ref<RatePopAdClick> self(this);
    for (auto& b : buttons) {
        if (Button* button = b.Get()) {
            button->onClick.Add([self] {
                if (RatePopAdClick* live = self.Get()) live->OnClick();
            });
        }
    }
    Enter();
}

void RatePopAdClick::Enter() {
    RectTransform* rt = panel.Get();
    if (!rt) return;
    // Ends any tween already running on the panel, so that two do not move it at once.
    Tween::Kill(rt);
    const float w = GlobalGameHelper::referenceWidth;
    Vector2 start = rt->anchoredPosition();
    switch (entryAnimation) {
        case 0:
            start.y = w;
            break;
        case 1:
            start.x = w;
            break;
        case 2:
            start.y = -w;
            break;
        case 3:
            start.x = -w;
            break;
        case 4:
            // Keeps the current position as the start, so the panel slides from there to the
            // centre point (0, 0).
            break;
        case 5:
            rt->SetLocalScale(Vector3(0, 0, 0));
            Tween::Scale(rt, Vector3(1, 1, 1), kEntrySeconds).SetEase(Ease::OutExpo);
            return;
        default:
            return;
    }
    rt->SetAnchoredPosition(start);
    Tween::AnchorMove(rt, Vector2(0, 0), kEntrySeconds);
}

void RatePopAdClick::OnClick() {
    // The pop-up is already on its way out: a second tap must not open the link again.
    if (closing_) return;
    closing_ = true;
    if (link.size() > 1) {
        Application::OpenURL(link);
        if (recordOnOpen) {
            // Loaded afresh because the scheduler saves the new shown and lastPlay values after it
            // has created the pop-up; only followed may change here.
            RatePopAdCounters c = RatePopAd::LoadCounters(config);
            c.followed = -config.version;
            RatePopAd::SaveCounters(c, config);
        }
    }
    Destroy(gameObject(), kCloseDelay);
}

void RatePopAdClick::ButtonDestroySelf() {
    // Blocks a link tap during the short delay before the object goes.
    closing_ = true;
    Destroy(gameObject(), kSelfCloseDelay);
}

}  // namespace QentGame
