// "StickScene": the sticks on a strip that settles one page at a time below the preview spot, the
// unlock, choose and chosen buttons, the coin counter and the not-enough-coins dialog. Also the
// stick models the scene shows, one per stick and one for the random stick.
#include <string>

#include "content/Content.h"
#include "content/art/PlayArt.h"
#include "content/scenes/PersistentManagers.h"
#include "content/scenes/SceneWidgets.h"
#include "content/scenes/Scenery.h"
#include "content/scenes/SelectionSceneParts.h"
#include "flow/BtnManager.h"
#include "gameplay/StickSceneController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/BriskPanelMakerX.h"
#include "shell/GlobalGameHelper.h"

namespace QentGame {

using namespace Qent;
using namespace Widgets;

namespace {

// The strip is laid out in panel units (a page is 1000 wide) and shrunk into the 3D view.
constexpr float kStripScale = 0.0026f;  // neighbouring pages peek in at the sides
constexpr float kModelInCell = 260.0f;

GameObject* Piece(Transform* parent, const char* name, const Vector3& min, const Vector3& max,
                  const Color& color) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->sharedMesh = PlayArt::Box(min, max);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(PlayArt::Lit(color));
    return go;
}

// A stick: a rod in the stick's own hue with a lighter tip, standing on its base.
TemplatePtr StickModel(int id) {
    const float hue =
        static_cast<float>(id) * 0.618034f - static_cast<float>(static_cast<int>(id * 0.618034f));
    const Color body = Color::HSVToRGB(hue, 0.65f, 0.9f);
    const Color tip = Color::HSVToRGB(hue, 0.25f, 1.0f);
    return MakeTemplate("Stick " + std::to_string(id), [body, tip](GameObject& root) {
        Piece(root.transform(), "Rod", Vector3(-0.12f, -0.5f, -0.12f), Vector3(0.12f, 0.35f, 0.12f), body);
        Piece(root.transform(), "Tip", Vector3(-0.16f, 0.35f, -0.16f), Vector3(0.16f, 0.5f, 0.16f), tip);
    });
}

TemplatePtr RandomStickModel() {
    return MakeTemplate("StickRandom", [](GameObject& root) {
        for (int i = 0; i < 3; ++i) {
            const float x = -0.3f + 0.3f * static_cast<float>(i);
            const Color c = Color::HSVToRGB(static_cast<float>(i) / 3.0f, 0.6f, 0.9f);
            Piece(root.transform(), "Rod", Vector3(x - 0.08f, -0.5f, -0.08f), Vector3(x + 0.08f, 0.5f, 0.08f),
                  c);
        }
    });
}

TemplatePtr StickCellTemplate() {
    static const TemplatePtr tpl = MakeUITemplate("StickCell", [](GameObject& root) {
        GameObject* holder = GameObject::Create("Model", root.transform());
        holder->transform()->SetLocalScale(Vector3(kModelInCell, kModelInCell, kModelInCell));
    });
    return tpl;
}

BriskPanelMakerX* AddStrip() {
    GameObject* viewport = GameObject::CreateUI("StickStrip");
    viewport->transform()->SetPosition(Vector3(0, -2.4f, 0));
    viewport->transform()->SetLocalScale(Vector3(kStripScale, kStripScale, kStripScale));
    GameObject* content = GameObject::CreateUI("Content", viewport->transform());
    auto* list = viewport->AddComponent<BriskPanelMakerX>();
    list->viewport = Ref<GameObject>(viewport);
    list->content = Ref<GameObject>(content);
    list->cellTemplate = MakeUITemplate("StickPage", [](GameObject&) {});
    list->firstIndex = -1;  // the random stick's page stands before stick 0
    list->itemsPerRow = 1;
    list->cellWidth = 1000.0f;
    return list;
}

Button* ActionOf(BtnManager* b) {
    return b->GetComponent<Button>();
}

}  // namespace

void RegisterStickModels() {
    for (int id = 0; id <= GlobalGameHelper::maxStick; ++id) {
        Resources::Add<const ObjectTemplate>(StickSceneController::ModelPath(id), StickModel(id));
    }
    Resources::Add<const ObjectTemplate>(StickSceneController::kRandomStickModel, RandomStickModel());
}

void BuildStickScene() {
    AddPersistentManagers();
    // The camera looks along +z at the preview and the strip below it.
    GameObject* camera = AddSelectionCamera(Color(0.12f, 0.14f, 0.20f, 1.0f));
    camera->transform()->SetPosition(Vector3(0, 0, -10));
    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->SetEulerAngles(Vector3(40, 20, 0));
    light->AddComponent<Light>()->type = LightType::Directional;
    AddStarField();
    AddSea();

    Transform* canvas = AddSelectionCanvas("StickCanvas");
    auto* scene = GameObject::Create("StickSceneController")->AddComponent<StickSceneController>();
    scene->cameraColor = Color(0.14f, 0.16f, 0.24f, 1.0f);
    scene->stickPanel = Ref<BriskPanelMakerX>(AddStrip());
    scene->stickCellTemplate = StickCellTemplate();
    GameObject* preview = GameObject::Create("Preview");
    preview->transform()->SetPosition(Vector3(0, 1.2f, 0));
    preview->transform()->SetLocalScale(Vector3(3, 3, 3));
    preview->transform()->SetEulerAngles(Vector3(10, 35, 0));  // turned a little to show its depth
    scene->previewHolder = Ref<GameObject>(preview);

    Label("Title", canvas, Vector2(0.5f, 1.0f), Vector2(0, -200), Vector2(900, 120), 64, "^choose_stick");
    scene->coinText = Ref<Text>(AddCoinCounter(canvas));
    const Vector2 row(0.5f, 0.0f);
    const Vector2 wide(440, 140);
    // The unlock and choose actions click themselves (and not while the strip glides): the buttons
    // stay silent.
    BtnManager* unlock = ActionButton(canvas, {"UnlockButton", row, Vector2(0, 330), wide, kGold, "^unlock"},
                                      {.actionId = StickAction::kBuy, .soundMode = kClickSilent});
    scene->priceText = Ref<Text>(
        Label("Price", unlock->transform(), Vector2(0.5f, 0.0f), Vector2(0, -40), Vector2(400, 60), 40, "0"));
    BtnManager* choose = ActionButton(canvas, {"ChooseButton", row, Vector2(0, 330), wide, kGreen, "^choose"},
                                      {.actionId = StickAction::kChoose, .soundMode = kClickSilent});
    BtnManager* chosen = ActionButton(canvas, {"ChosenButton", row, Vector2(0, 330), wide, kGrey, "^chosen"},
                                      {.actionId = StickAction::kChoose, .soundMode = kClickSilent});
    scene->actionButtons = {Ref<Button>(ActionOf(unlock)), Ref<Button>(ActionOf(choose)),
                            Ref<Button>(ActionOf(chosen))};
    ActionButton(canvas, {"HomeButton", row, Vector2(-250, 130), Vector2(320, 110), kGrey, "^home"},
                 {.targetScene = SceneTarget::kIntroScene});
    ActionButton(canvas, {"LevelsButton", row, Vector2(250, 130), Vector2(320, 110), kBlue, "^levels"},
                 {.targetScene = SceneTarget::kLevelScene});

    Ref<StickSceneController> self(scene);
    SelectionDialog dialog = AddCoinsDialog(canvas, [self] {
        if (StickSceneController* live = self.Get()) live->CloseDialog();
    });
    scene->dialog = Ref<GameObject>(dialog.root);
    scene->dialogPages = dialog.pages;
}

}  // namespace QentGame
