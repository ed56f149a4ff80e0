// "StoreScene": the coin balance, saving the progress to the game services and loading it back,
// and the ways to the other screens.
#include "content/Content.h"
#include "content/scenes/PersistentManagers.h"
#include "content/scenes/SceneWidgets.h"
#include "content/scenes/Scenery.h"
#include "content/scenes/SelectionSceneParts.h"
#include "flow/BtnManager.h"
#include "flow/StoreSceneCtroller.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace QentGame {

using namespace Qent;
using namespace Widgets;

// Builds the store screen from code. The controller is created before the labels because the
// balance label is stored in its coinText field. The buttons are not wired to the controller here:
// each one carries either a store action id or a target scene in its settings.
void BuildStoreScene() {
    AddPersistentManagers();
    AddSelectionCamera(Color(0.12f, 0.14f, 0.20f, 1.0f));
    Transform* canvas = AddSelectionCanvas("StoreCanvas");
    auto* store = GameObject::Create("StoreSceneCtroller")->AddComponent<StoreSceneCtroller>();
    Label("Title", canvas, Vector2(0.5f, 1.0f), Vector2(0, -220), Vector2(900, 140), 80, "^store");
    // The balance is the screen's centre piece.
    Label("CoinsLabel", canvas, kCentre, Vector2(0, 500), Vector2(700, 90), 48, "^coins");
    // Icon and number form one row at height 360. Measured about their centres, the icon covers x
    // from -285 to -175 and the text from -160 to 260, which leaves a gap of 15; resizing one
    // means moving the other.
    Fill(Place("CoinIcon", canvas, kCentre, Vector2(-230, 360), Vector2(110, 110)), kGold);
    store->coinText =
        Ref<Text>(Label("CoinText", canvas, kCentre, Vector2(50, 360), Vector2(420, 160), 120, "0000"));
    const Vector2 wide(560, 140);
    ActionButton(canvas, {"SaveButton", kCentre, Vector2(0, 150), wide, kGreen, "^save_progress"},
                 {.actionId = StoreAction::kSaveProgress});
    ActionButton(canvas, {"LoadButton", kCentre, Vector2(0, -30), wide, kBlue, "^load_progress"},
                 {.actionId = StoreAction::kLoadProgress});
    const Vector2 row(0.5f, 0.0f);
    const Vector2 small(300, 110);
    // Three buttons 300 wide stand 330 apart, so 30 units stay free between neighbours.
    ActionButton(canvas, {"LevelsButton", row, Vector2(-330, 140), small, kBlue, "^levels"},
                 {.targetScene = SceneTarget::kLevelScene});
    ActionButton(canvas, {"SticksButton", row, Vector2(0, 140), small, kBlue, "^sticks"},
                 {.targetScene = SceneTarget::kStickScene});
    ActionButton(canvas, {"HomeButton", row, Vector2(330, 140), small, kGrey, "^home"},
                 {.targetScene = SceneTarget::kIntroScene});
    AddStarField();
    AddStickerSheet();
}

}  // namespace QentGame
