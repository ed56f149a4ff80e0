/*
 * Defines the rating pop-up as a template and gives it to a scheduler component as its only entry.
 * The template's builder lays out a full-screen shade, a card and two buttons, then wires the
 * buttons to the click component on the root. The shade takes the pointer, so presses beside the
 * card do not reach the scene below.
 */
#include "content/scenes/RatePopupContent.h"

#include "content/scenes/SceneWidgets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "flow/BtnManager.h"
#include "shell/RatePopAd.h"
#include "shell/RatePopAdClick.h"

namespace QentGame {

using namespace Qent;
using namespace Widgets;

namespace {

// Above the main scene's canvas, below the service overlays.
constexpr int kPopupSortingOrder = 100;

}  // namespace

TemplatePtr RatePopupTemplate() {
    // Built on the first call and shared afterwards, so repeated scene builds reuse one template.
    static const TemplatePtr tpl = MakeUITemplate("RatePopup", [](GameObject& root) {
        root.AddComponent<Canvas>()->sortingOrder = kPopupSortingOrder;
        Fill(Stretch("Shade", root.transform()), kShade, true);
        GameObject* card = Place("Panel", root.transform(), kCentre, Vector2(0, 0), Vector2(780, 620));
        Fill(card, kCard, true);
        Transform* c = card->transform();
        Label("Title", c, Vector2(0.5f, 1.0f), Vector2(0, -90), Vector2(720, 100), 56, "^rate_title");
        Label("Text", c, kCentre, Vector2(0, 50), Vector2(700, 200), 38, "^rate_text");
        BtnManager* rate = ActionButton(
            c, {"RateButton", kCentre, Vector2(0, -120), Vector2(460, 120), kGreen, "^rate_now"});
        BtnManager* later = ActionButton(
            c, {"LaterButton", Vector2(0.5f, 0.0f), Vector2(0, 80), Vector2(300, 90), kGrey, "^later"});
        auto* click = root.AddComponent<RatePopAdClick>();
        // Only the rate button is listed here; the later button closes the pop-up through its own
        // listener below.
        click->buttons = {Ref<Button>(rate->GetComponent<Button>())};
        click->recordOnOpen = true;
        click->entryAnimation = 5;
        click->panel = Ref<RectTransform>(static_cast<RectTransform*>(c));
        // The listener holds a Ref instead of the raw pointer and checks it on each click, so a
        // click after the component is gone does nothing.
        Ref<RatePopAdClick> self(click);
        later->GetComponent<Button>()->onClick.Add([self] {
            if (RatePopAdClick* live = self.Get()) live->ButtonDestroySelf();
        });
    });
    return tpl;
}

void AddRatePopAd() {
    auto* scheduler = GameObject::Create("RatePopAd")->AddComponent<RatePopAd>();
    RatePopAdConfig rate;
    rate.id = "rate";
    rate.popPrefab = RatePopupTemplate();
    rate.isStoreRate = true;
    rate.popTriggerTotal = 3;
    rate.popTriggerFrom = 5;
    rate.popTriggerFps = 10;
    scheduler->configs = {rate};
}

}  // namespace QentGame
