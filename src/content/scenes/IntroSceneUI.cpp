/*
 * Lays out the intro screen on a canvas of its own, with texts given as localisation keys. Each
 * button carries either an action id or a target scene, and what a press then does is decided
 * elsewhere. Positions are offsets from three anchors, the title line, the centre and the links
 * line, so each group keeps its place relative to the canvas when the canvas changes size.
 */
#include "content/scenes/IntroSceneUI.h"

#include "content/scenes/SceneWidgets.h"
#include "content/text/LocalisationContent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "flow/BtnManager.h"

namespace QentGame {

using namespace Qent;
using namespace Widgets;

namespace {

// The two rows of links stand 60 above and 60 below this point.
const Vector2 kLinks(0.5f, 0.15f);

}  // namespace

void BuildIntroSceneUI() {
    // BuildIntroScene has already added one; the check avoids a second there and still serves a
    // caller that has none.
    if (!FindObjectOfType<I18N>(true)) AddI18N();
    GameObject* canvasObject = GameObject::CreateUI("IntroCanvas");
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = canvasObject->transform();

    Label("Title", canvas, Vector2(0.5f, 0.75f), Vector2(0, 0), Vector2(900, 220), 150, "^game_name");
    Label("Tagline", canvas, Vector2(0.5f, 0.75f), Vector2(0, -190), Vector2(900, 160), 40, "^about_text");
    ActionButton(canvas, {"PlayButton", kCentre, Vector2(0, -40), Vector2(480, 150), kGreen, "^play"},
                 {.actionId = IntroAction::kPlay});
    // 230 wide at steps of 250, which leaves gaps of 20.
    const Vector2 sceneButton(230, 110);
    ActionButton(canvas, {"LevelsButton", kCentre, Vector2(-250, -220), sceneButton, kBlue, "^levels"},
                 {.targetScene = SceneTarget::kLevelScene});
    ActionButton(canvas, {"SticksButton", kCentre, Vector2(0, -220), sceneButton, kBlue, "^sticks"},
                 {.targetScene = SceneTarget::kStickScene});
    ActionButton(canvas, {"StoreButton", kCentre, Vector2(250, -220), sceneButton, kBlue, "^store"},
                 {.targetScene = SceneTarget::kStoreScene});
    // 300 wide at steps of 320, so the upper row has gaps of 20 as well.
    const Vector2 link(300, 90);
    ActionButton(canvas, {"WebsiteButton", kLinks, Vector2(-320, 60), link, kGrey, "^website"},
                 {.actionId = IntroAction::kMakerPage});
    ActionButton(canvas, {"MusicCreditsButton", kLinks, Vector2(0, 60), link, kGrey, "^music_credits"},
                 {.actionId = IntroAction::kMusicCredits});
    ActionButton(canvas, {"RateButton", kLinks, Vector2(320, 60), link, kGrey, "^rate_now"},
                 {.actionId = IntroAction::kRate});
    ActionButton(canvas, {"AboutButton", kLinks, Vector2(0, -60), link, kGrey, "^about"},
                 {.actionId = IntroAction::kAbout});
}

}  // namespace QentGame
