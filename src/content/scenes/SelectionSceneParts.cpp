/*
 * Builds the pieces the selection screens have in common: a camera, a canvas, a coin counter and a
 * dialog that starts hidden. Each function creates its objects and returns a pointer, or for the
 * dialog a struct of them, for the scene builder to place or wire to its controller. The canvas
 * has to exist first, because the counter and the dialog are parented to its transform. Closing
 * the dialog is left to a callback, so nothing here depends on a particular controller.
 */
#include "content/scenes/SelectionSceneParts.h"

#include <string>

#include "content/scenes/SceneWidgets.h"
#include "content/text/LocalisationContent.h"
#include "flow/BtnManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GlobalGameHelper.h"
#include "shell/I18NText.h"
#include "shell/ScreenShot.h"

namespace QentGame {

using namespace Qent;
using namespace Widgets;

namespace {

const Vector2 kTopLeft(0.0f, 1.0f);

// Call this after Fill: the button takes the Image already on the object as its target graphic.
void OnTap(GameObject* go, const std::function<void()>& action) {
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(go->GetComponent<Image>());
    button->onClick.Add(action);
}

}  // namespace

GameObject* AddSelectionCamera(const Color& background) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* camera = go->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    go->AddComponent<ScreenShot>();
    return go;
}

Transform* AddSelectionCanvas(const char* name) {
    // An I18N object that is already there is reused, so building another canvas does not add a
    // second one.
    if (!FindObjectOfType<I18N>(true)) AddI18N();
    GameObject* canvasObject = GameObject::CreateUI(name);
    canvasObject->AddComponent<Canvas>();
    return canvasObject->transform();
}

Text* AddCoinCounter(Transform* canvas) {
    Fill(Place("CoinIcon", canvas, kTopLeft, Vector2(80, -80), Vector2(70, 70)), kGold);
    Text* coins = Label("CoinText", canvas, kTopLeft, Vector2(230, -80), Vector2(220, 80), 52, "0000");
    coins->alignment = TextAnchor::MiddleLeft;
    return coins;
}

SelectionDialog AddCoinsDialog(Transform* canvas, std::function<void()> close) {
    SelectionDialog dialog;
    dialog.root = Stretch("Dialog", canvas);
    // The shade is created before the card, so the card lies over it and only taps beside the card
    // reach the shade's close action.
    Image* shade = Fill(Stretch("Shade", dialog.root->transform()), kShade, true);
    OnTap(shade->gameObject(), close);
    GameObject* card = Place("Card", dialog.root->transform(), kCentre, Vector2(0, 0), Vector2(780, 720));
    Fill(card, kCard, true);
    GameObject* page = Stretch("Page0", card->transform());
    Transform* p = page->transform();
    Label("Title", p, Vector2(0.5f, 1.0f), Vector2(0, -100), Vector2(700, 110), 56, "^not_enough_coins");
    Label("Info", p, kCentre, Vector2(0, 90), Vector2(700, 100), 40, "^get_coins");
    BtnManager* video = ActionButton(
        p, {"VideoBtn", kCentre, Vector2(0, -80), Vector2(460, 150), kGreen, "", true, "WatchAd0"},
        {.actionId = StickAction::kAdvertForCoins});
    Text* reward = Label("Reward", video->transform(), Vector2(0.5f, 0.0f), Vector2(0, -40), Vector2(600, 60),
                         34, "^video_coins");
    // The label must carry an I18NText, as this one does for its "^" key. The amount goes in as a
    // string parameter of the translated text.
    reward->GetComponent<I18NText>()->_params = {std::to_string(GlobalGameHelper::RewardVideoCoins())};
    GameObject* closeButton = Place("CloseButton", p, Vector2(0.5f, 0.0f), Vector2(0, 80), Vector2(300, 100));
    Fill(closeButton, kGrey, true);
    Caption(closeButton, "^close", 40);
    OnTap(closeButton, close);
    dialog.pages = {Ref<GameObject>(page)};
    dialog.root->SetActive(false);
    return dialog;
}

}  // namespace QentGame
