/*
 * Builds a notice from code, with a canvas, a plate and a translated line, and lets it remove
 * itself. Show replaces the live notice and adds the component last; its Start launches the
 * routine that waits, fades and destroys the object. The static reference to the root links Show
 * with Shown.
 */
#include "shell/ScreenNotice.h"

#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/I18NText.h"

namespace QentGame {

using namespace Qent;

namespace {

// Over the scene's own canvases, under the loading screen.
constexpr int kSortingOrder = 90;
// Low on the screen, in the band the scenes leave free between their middle and their bottom row.
const Vector2 kPlace(0, -350);
const Vector2 kSize(960, 110);
const Color kPlate(0.08f, 0.10f, 0.16f, 0.92f);

}  // namespace

void ScreenNotice::Show(const std::string& key, const std::vector<std::string>& params) {
    if (GameObject* old = live_.Get()) {
        // Hidden at once, so the old notice does not stand beside the new one, whenever its
        // removal takes effect.
        old->SetActive(false);
        Destroy(old);
    }
    GameObject* root = GameObject::CreateUI("ScreenNotice");
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    GameObject* plate = GameObject::CreateUI("Plate", root->transform());
    auto* rect = static_cast<RectTransform*>(plate->transform());
    rect->SetSize(kSize);
    rect->SetAnchoredPosition(kPlace);
    auto* image = plate->AddComponent<Image>();
    image->color = kPlate;
    image->raycastTarget = false;
    GameObject* line = GameObject::CreateUI("Text", plate->transform());
    auto* lineRect = static_cast<RectTransform*>(line->transform());
    // The line stretches with the plate and is 40 units narrower: 960 - 40 = 920 wide, at the full
    // height of 110.
    lineRect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    lineRect->SetSizeDelta(Vector2(-40, 0));
    auto* text = line->AddComponent<Text>();
    text->fontSize = 34;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::white;
    text->text = key;
    auto* translated = line->AddComponent<I18NText>();
    // The parameters must be in place before Refresh, which puts the translated line together.
    translated->_params = params;
    translated->Refresh();
    root->AddComponent<ScreenNotice>();
    live_ = Ref<GameObject>(root);
}

std::string ScreenNotice::Shown() {
    GameObject* root = live_.Get();
    if (!root || !root->activeInHierarchy()) return {};
    // Reads the text component itself, so the result is the line after translation and not the
    // key.
    const Text* text = root->GetComponentInChildren<Text>();
    return text ? text->text : std::string();
}

void ScreenNotice::Start() {
    StartRoutine(FadeAway());
}

Routine ScreenNotice::FadeAway() {
    co_await Seconds{kShownSeconds};
    for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>()) Tween::Fade(g, 0.0f, kFadeSeconds);
    // The fades run on their own, so the routine waits out their length before it destroys the
    // object, 2.5 + 0.4 = 2.9 seconds after it began.
    co_await Seconds{kFadeSeconds};
    Destroy(gameObject());
}

}  // namespace QentGame
