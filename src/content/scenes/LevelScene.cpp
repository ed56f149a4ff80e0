// "LevelScene": the world list and the level list of the chosen world, each with its header, the
// coin counter, the not-enough-coins dialog and the way home.
#include "content/Content.h"
#include "content/scenes/PersistentManagers.h"
#include "content/scenes/SceneWidgets.h"
#include "content/scenes/SelectionSceneParts.h"
#include "flow/BtnManager.h"
#include "gameplay/LevelSceneController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/BriskPanelMaker.h"

namespace QentGame {

using namespace Qent;
using namespace Widgets;

namespace {

// Lists stand centred at anchored x 512 from the left edge; the one not shown waits a screen away.
constexpr float kShownX = 512.0f;
// One list width, 1024, to the right of kShownX. The level list and its header both use it, so
// they line up.
constexpr float kWaitingX = 1536.0f;
// Sizes the viewport's rectangle and is also handed to the panel maker; the two must agree.
constexpr float kViewportHeight = 1200.0f;
const Vector2 kLeftMiddle(0.0f, 0.5f);
const Vector2 kLeftTop(0.0f, 1.0f);

// The cast is unchecked: pass only objects whose transform is a RectTransform, as the UI objects
// here are.
RectTransform* Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// A child hidden by a scale of zero, as the controller expects.
GameObject* HiddenChild(GameObject& root, const char* name, Vector2 at, Vector2 size) {
    GameObject* go = Place(name, root.transform(), kCentre, at, size);
    // Only the scale hides it: the object keeps its place and size, so restoring the scale is
    // enough to show it.
    go->transform()->SetLocalScale(Vector3::zero);
    return go;
}

// The text counterpart of HiddenChild, in a fixed box of 260 by 70.
Text* HiddenLabel(GameObject& root, const char* name, Vector2 at, int fontSize, const char* text) {
    Text* label = Label(name, root.transform(), kCentre, at, Vector2(260, 70), fontSize, text);
    label->transform()->SetLocalScale(Vector3::zero);
    return label;
}

// The dispatcher's part of a button template; the controller sets the value.
void Dispatch(GameObject& root, const Color& color, int actionId) {
    // This one Image is both the tile's fill and the graphic the button targets, so it is made
    // before the button is set up.
    Image* face = Fill(&root, color, true);
    auto* button = root.AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(face);
    root.AddComponent<BtnManager>()->actionId = actionId;
}

TemplatePtr WorldButtonTemplate() {
    // The static keeps one template, made on the first call and returned by later ones. Its texts,
    // 00 and 0, are placeholders, and its state marks start hidden.
    static const TemplatePtr tpl = MakeUITemplate("WorldButton", [](GameObject& root) {
        Rect(&root)->SetSize(Vector2(300, 300));
        Dispatch(root, kBlue, LevelSceneController::kChooseWorldAction);
        Caption(&root, "00", 110);
        // The price and the locked label below share one spot, so showing both at once would print
        // one over the other.
        Text* price = HiddenLabel(root, "Unlock", Vector2(0, -100), 44, "0");
        price->color = kGold;
        HiddenChild(root, "Unlocked", Vector2(0, 115), Vector2(200, 24))->AddComponent<Image>();
        Text* lock = HiddenLabel(root, "Locked", Vector2(0, -100), 36, "^locked");
        lock->color = Color(1, 1, 1, 0.7f);
    });
    return tpl;
}

TemplatePtr LevelButtonTemplate() {
    static const TemplatePtr tpl = MakeUITemplate("LevelButton", [](GameObject& root) {
        Rect(&root)->SetSize(Vector2(160, 160));
        Dispatch(root, kBlue, LevelSceneController::kChooseLevelAction);
        Caption(&root, "0", 64);
        GameObject* lock = HiddenChild(root, "Locked", Vector2(0, 0), Vector2(70, 70));
        // Translucent black, so the number under it still shows through.
        lock->AddComponent<Image>()->color = Color(0, 0, 0, 0.45f);
    });
    return tpl;
}

TemplatePtr CellTemplate() {
    static const TemplatePtr tpl = MakeUITemplate("SelectionCell", [](GameObject& root) {
        // Anchored at the lower left of the parent with the pivot at the cell's bottom middle, so
        // a cell 1024 wide needs x 512 to sit flush with the left edge.
        Rect(&root)->SetAnchors(Vector2(0, 0), Vector2(0, 0));
        Rect(&root)->SetPivot(Vector2(0.5f, 0.0f));
    });
    return tpl;
}

// Makes a viewport with an empty content object inside and puts the panel maker on the viewport,
// with handles to both. The two lists differ only in the arguments: worlds take 4 items a row and
// start at index 0, levels take 16 and start at 1.
BriskPanelMaker* AddList(Transform* canvas, const char* name, float x, int perRow, float cellHeight,
                         int firstIndex, const Color& tint) {
    GameObject* viewport = Place(name, canvas, kLeftMiddle, Vector2(x, 0), Vector2(1024, kViewportHeight));
    GameObject* content = GameObject::CreateUI("Content", viewport->transform());
    Rect(content)->SetAnchors(Vector2(0, 0), Vector2(0, 0));
    Rect(content)->SetPivot(Vector2(0, 0));
    // The height starts at 0 as there are no cells yet. With anchors and pivot at the lower left,
    // a later change of height extends the content upward and leaves its origin in place.
    Rect(content)->SetSize(Vector2(1024, 0));
    Rect(content)->SetAnchoredPosition(Vector2(0, 0));
    auto* list = viewport->AddComponent<BriskPanelMaker>();
    list->viewport = Ref<GameObject>(viewport);
    list->content = Ref<GameObject>(content);
    list->cellTemplate = CellTemplate();
    list->viewportHeight = kViewportHeight;
    list->direction = -1;
    list->itemsPerRow = perRow;
    list->cellWidth = 1024.0f;
    list->cellHeight = cellHeight;
    list->firstIndex = firstIndex;
    list->backgroundColor = tint;
    return list;
}

GameObject* AddHeader(Transform* canvas, const char* name, float x, const char* title) {
    GameObject* header = Place(name, canvas, kLeftTop, Vector2(x, 0), Vector2(1024, 300));
    // The pivot moves to the top edge and the position is then given for that edge: with y 0 the
    // header hangs 300 down from the top of the canvas.
    Rect(header)->SetPivot(Vector2(0.5f, 1.0f));
    Rect(header)->SetAnchoredPosition(Vector2(x, 0));
    Label("Title", header->transform(), kCentre, Vector2(0, -40), Vector2(800, 110), 64, title);
    return header;
}

}  // namespace

// Builds the scene around one LevelSceneController, which is created early so that each part can
// be handed to it as it is made: background, lists, headers, texts, templates, colours and dialog.
// A part added here that the controller must drive needs its own assignment to a field of the
// controller.
void BuildLevelScene() {
    AddPersistentManagers();
    AddSelectionCamera(Color(0.12f, 0.14f, 0.20f, 1.0f));
    Transform* canvas = AddSelectionCanvas("LevelCanvas");
    GameObject* controllerObject = GameObject::Create("LevelSceneController");
    auto* scene = controllerObject->AddComponent<LevelSceneController>();

    // Made before the lists and headers so that it lies behind them.
    Image* background = Fill(Stretch("Background", canvas), Color(0.16f, 0.20f, 0.30f, 1.0f));
    scene->background = Ref<Image>(background);
    BriskPanelMaker* worlds =
        AddList(canvas, "WorldList", kShownX, 4, 720.0f, 0, Color(0.16f, 0.20f, 0.30f, 1.0f));
    BriskPanelMaker* levels =
        AddList(canvas, "LevelList", kWaitingX, 16, 760.0f, 1, Color(0.14f, 0.24f, 0.26f, 1.0f));
    // Worlds at 0 and levels at 1; panelHeaders below keeps the same order, so one index picks a
    // list and its header.
    scene->panels = {Ref<BriskPanelMaker>(worlds), Ref<BriskPanelMaker>(levels)};

    GameObject* worldHeader = AddHeader(canvas, "WorldHeader", kShownX, "^choose_world");
    GameObject* levelHeader = AddHeader(canvas, "LevelHeader", kWaitingX, "^choose_level");
    // A child of the level header, like the two buttons after it, so they are placed relative to
    // the header and move with it.
    scene->titleText = Ref<Text>(Label("LevelTitle", levelHeader->transform(), kCentre, Vector2(0, -150),
                                       Vector2(600, 90), 56, "00-000"));
    ActionButton(levelHeader->transform(),
                 {"WorldsButton", kCentre, Vector2(-360, -150), Vector2(220, 100), kGrey, "^back"},
                 {.actionId = LevelAction::kWorldList});
    scene->playWorldButton = Ref<BtnManager>(
        ActionButton(levelHeader->transform(),
                     {"PlayWorldButton", kCentre, Vector2(360, -150), Vector2(220, 100), kGreen, "^play"},
                     {.actionId = LevelAction::kPlayWorld}));
    scene->panelHeaders = {Ref<GameObject>(worldHeader), Ref<GameObject>(levelHeader)};

    // The counter and the two buttons below hang on the canvas itself, so moving a list or a
    // header leaves them where they are.
    scene->coinText = Ref<Text>(AddCoinCounter(canvas));
    ActionButton(canvas,
                 {"HomeButton", Vector2(0.5f, 0.0f), Vector2(-200, 120), Vector2(320, 120), kGrey, "^home"},
                 {.targetScene = SceneTarget::kIntroScene});
    ActionButton(canvas,
                 {"StoreButton", Vector2(0.5f, 0.0f), Vector2(200, 120), Vector2(320, 120), kGold, "^store"},
                 {.targetScene = SceneTarget::kStoreScene});

    scene->worldButtonTemplate = WorldButtonTemplate();
    scene->levelButtonTemplate = LevelButtonTemplate();
    // Gold is left out because the lines below give it to the current world and level; a gold
    // entry here would make an ordinary button look like the current one.
    scene->buttonColors = {kBlue,
                           kGreen,
                           Color(0.62f, 0.46f, 0.85f),
                           kRed,
                           Color(0.25f, 0.70f, 0.72f),
                           Color(0.90f, 0.55f, 0.25f)};
    scene->currentWorldColor = kGold;
    scene->currentLevelColor = kGold;

    // The callback may outlive the controller, so it holds a Ref and asks for the object when it
    // runs. A plain pointer would dangle once the controller was destroyed; here the call is
    // simply skipped.
    Ref<LevelSceneController> self(scene);
    SelectionDialog dialog = AddCoinsDialog(canvas, [self] {
        if (LevelSceneController* live = self.Get()) live->CloseDialog();
    });
    scene->dialog = Ref<GameObject>(dialog.root);
    scene->dialogPages = dialog.pages;
}

}  // namespace QentGame
