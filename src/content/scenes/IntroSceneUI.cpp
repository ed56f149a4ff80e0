#include "content/scenes/IntroSceneUI.h"

#include "content/scenes/SceneWidgets.h"
#include "content/text/LocalisationContent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "shell/BtnManager.h"

namespace QentGame {

using namespace Qent;
using namespace Widgets;

namespace {

const Vector2 kLinks(0.5f, 0.15f);

}  // namespace

void BuildIntroSceneUI() {
    if (!FindObjectOfType<I18N>(true)) AddI18N();
    GameObject* canvasObject = GameObject::CreateUI("IntroCanvas");
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = canvasObject->transform();

    Label("Title", canvas, Vector2(0.5f, 0.75f), Vector2(0, 0), Vector2(900, 220), 150, "^game_name");
    Label("Tagline", canvas, Vector2(0.5f, 0.75f), Vector2(0, -190), Vector2(900, 160), 40, "^about_text");
    ActionButton(canvas, {"PlayButton", kCentre, Vector2(0, -40), Vector2(480, 150), kGreen, "^play", 1});
    const Vector2 sceneButton(230, 110);
    ActionButton(canvas,
                 {"LevelsButton", kCentre, Vector2(-250, -220), sceneButton, kBlue, "^levels", 0, -1, 3});
    ActionButton(canvas,
                 {"SticksButton", kCentre, Vector2(0, -220), sceneButton, kBlue, "^sticks", 0, -1, 2});
    ActionButton(canvas,
                 {"StoreButton", kCentre, Vector2(250, -220), sceneButton, kBlue, "^store", 0, -1, 4});
    const Vector2 link(300, 90);
    ActionButton(canvas, {"WebsiteButton", kLinks, Vector2(-320, 60), link, kGrey, "^website", 2});
    ActionButton(canvas, {"MusicCreditsButton", kLinks, Vector2(0, 60), link, kGrey, "^music_credits", 3});
    ActionButton(canvas, {"RateButton", kLinks, Vector2(320, 60), link, kGrey, "^rate_now", 13});
    ActionButton(canvas, {"AboutButton", kLinks, Vector2(0, -60), link, kGrey, "^about", 4});
}

}  // namespace QentGame
