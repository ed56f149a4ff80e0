// The AR layer of "MainScene" (see MainSceneAR.h).
#include "content/scenes/MainSceneAR.h"

#include "ar/ARScaledCamera.h"
#include "ar/ARTargetShake.h"
#include "ar/CameraSettings.h"
#include "ar/DefaultInitializationErrorHandler.h"
#include "ar/DefaultTrackableEventHandler.h"
#include "ar/FrameRateSettings.h"
#include "ar/MenuAnimator.h"
#include "ar/MenuOptions.h"
#include "ar/TapHandler.h"
#include "ar/TrackableSettings.h"
#include "ar/UDTEventHandler.h"
#include "ar/XARController.h"
#include "content/scenes/SceneWidgets.h"
#include "gameplay/PlayerController.h"
#include "gameplay/PlayerGameManager.h"
#include "platform/ar/ARSessionBehaviour.h"
#include "platform/ar/ImageTargetBehaviour.h"
#include "platform/ar/SurfaceFinder.h"
#include "platform/ar/UserDefinedTargetBuilder.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "flow/BtnManager.h"
#include "shell/I18N.h"

namespace QentGame {

using namespace Qent;

namespace {

// The board keeps its own half scale in AR (24 units wide at scale 1, so 12), and these size it further.
// Picture 10 units wide: the board overhangs the picture a little, as on a printed sheet.
constexpr float kImageModeScale = 0.8f;
constexpr float kSurfaceModeScale = 0.7f;

TemplatePtr UserTargetTemplate() {
    return MakeTemplate("UserDefinedTarget", [](GameObject& root) {
        auto* target = root.AddComponent<ImageTargetBehaviour>();
        target->trackableName = "UserTarget";
        root.AddComponent<DefaultTrackableEventHandler>();
        root.AddComponent<ARTargetShake>();
        GameObject::Create("TargetContent", root.transform());
    });
}

// The options menu: a sheet over the whole view, above the game's own panels (a result shown when the
// player opened it stays under it, not through it), under the rate pop-up and the loading screen.
constexpr int kOptionsMenuSortingOrder = 50;
const Vector2 kMenuRow(640, 100);
const Color kMenuBackdrop(0.10f, 0.12f, 0.18f, 0.97f);
const Color kToggleFace(0.22f, 0.30f, 0.46f, 1.0f);
// Rows from the middle of the screen, so they fit any portrait shape.
constexpr float kMenuFirstRow = 400, kMenuRowStep = 125;

float MenuRowY(int row) {
    return kMenuFirstRow - kMenuRowStep * static_cast<float>(row);
}

// A row of the menu named `name` (the menu's handlers find the toggles by it), labelled from `key`.
void AddToggle(Transform* parent, const char* name, const char* key, int row, Event<bool>::Fn onChange) {
    GameObject* go = Widgets::Place(name, parent, Widgets::kCentre, Vector2(0, MenuRowY(row)), kMenuRow);
    Image* face = Widgets::Fill(go, kToggleFace, true);
    auto* toggle = go->AddComponent<Toggle>();
    toggle->targetGraphic = Ref<Graphic>(face);
    Widgets::Edge(go);
    GameObject* mark =
        Widgets::Place("Checkmark", go->transform(), Vector2(1, 0.5f), Vector2(-55, 0), Vector2(56, 56));
    toggle->graphic = Ref<Graphic>(Widgets::Fill(mark, Widgets::kGreen));
    // Beside the check mark, not under it, however long the language makes the label.
    Widgets::Label("Text", go->transform(), Widgets::kCentre, Vector2(-45, 0), Vector2(520, 90), 36, key);
    toggle->onValueChanged.Add(std::move(onChange));
}

void AddMenuButton(Transform* parent, const char* name, const char* key, int row,
                   std::function<void()> onClick) {
    GameObject* go = Widgets::Place(name, parent, Widgets::kCentre, Vector2(0, MenuRowY(row)), kMenuRow);
    Image* face = Widgets::Fill(go, Widgets::kBlue, true);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(face);
    Widgets::Edge(go);
    Widgets::Caption(go, key, 36);
    button->onClick.Add(std::move(onClick));
}

MenuAnimator* BuildOptionsMenu() {
    GameObject* root = GameObject::CreateUI("AROptionsCanvas");
    root->AddComponent<Canvas>()->sortingOrder = kOptionsMenuSortingOrder;
    // Taller than any portrait screen, so its backdrop covers the view whatever the shape.
    GameObject* panel = Widgets::Place("AROptionsMenu", root->transform(), Widgets::kCentre, Vector2(0, 0),
                                       Vector2(1024, 2400));
    GameObject* menuCanvasObject = Widgets::Stretch("MenuCanvas", panel->transform());
    menuCanvasObject->AddComponent<Canvas>();
    // Off until the menu is shown (the animator switches it on and off).
    menuCanvasObject->SetActive(false);
    Widgets::Fill(menuCanvasObject, kMenuBackdrop, true);
    Transform* body = menuCanvasObject->transform();
    auto* options = panel->AddComponent<MenuOptions>();
    Ref<MenuOptions> o(options);
    Widgets::Label("Title", body, Widgets::kCentre, Vector2(0, 570), Vector2(700, 100), 56, "^ar_options");
    AddToggle(body, "Autofocus", "^ar_autofocus", 0, [o](bool) {
        if (o) o->ToggleAutofocus();
    });
    AddToggle(body, "Flash", "^ar_flash", 1, [o](bool) {
        if (o) o->ToggleTorch();
    });
    AddToggle(body, "FrontCamera", "^ar_front_camera", 2, [o](bool) {
        if (o) o->SwitchCamera();
    });
    AddToggle(body, "Extended", "^ar_extended", 3, [o](bool) {
        if (o) o->ToggleExtendedTracking();
    });
    // The data set the tracker looks in: the targets built from the camera frame.
    AddMenuButton(body, "UserDefinedTargets", "^ar_user_targets", 4, [o] {
        if (o) o->SelectDataSet("UserDefinedTargets");
    });
    AddMenuButton(body, "About", "^about", 5, [o] {
        if (o) o->ShowAboutPage();
    });
    AddMenuButton(body, "Close", "^close", 6, [o] {
        if (o) o->CloseMenu();
    });
    auto* animator = panel->AddComponent<MenuAnimator>();
    animator->shownWhereLaidOut = true;
    options->menuAnimator = Ref<MenuAnimator>(animator);
    return animator;
}

// A plain button (no dispatcher number) that calls `onClick`.
Button* HandlerButton(Transform* parent, const Widgets::ButtonSpec& spec, std::function<void()> onClick) {
    BtnManager* b = Widgets::ActionButton(parent, spec);
    auto* button = b->GetComponent<Button>();
    button->onClick.Add(std::move(onClick));
    return button;
}

// The board-size slider: a button opens and closes the panel above the AR buttons.
void BuildScaleSlider(Transform* controls, Transform* bar, PlayerGameManager& manager, XARController& ar) {
    Ref<PlayerGameManager> m(&manager);
    HandlerButton(bar,
                  {"ScaleButton", Vector2(1, 0.5f), Vector2(-120, 0), Vector2(140, 140), Widgets::kGrey, "",
                   true, "Scale"},
                  [m] {
                      if (m) m->SliderARScaledClick();
                  });
    // Over the key legend, which it hides while open (an opaque card drawn after it), and below the
    // round's first-ball help.
    GameObject* panel =
        Widgets::Place("SliderPanel", controls, Vector2(0.5f, 0), Vector2(0, 340), Vector2(1000, 200));
    Widgets::Fill(panel, Color(Widgets::kCard.r, Widgets::kCard.g, Widgets::kCard.b, 1.0f), true);
    Text* label = Widgets::Label("ScaleLabel", panel->transform(), Vector2(0.5f, 1), Vector2(0, -45),
                                 Vector2(860, 70), 36, "^ar_scale");
    GameObject* track =
        Widgets::Place("ScaleSlider", panel->transform(), Vector2(0.5f, 0), Vector2(0, 60), Vector2(780, 60));
    Widgets::Fill(track, Widgets::kGrey, true);
    auto* slider = track->AddComponent<Slider>();
    GameObject* fill = Widgets::Stretch("Fill", track->transform());
    Widgets::Fill(fill, Widgets::kGreen);
    GameObject* handle =
        Widgets::Place("Handle", track->transform(), Vector2(0, 0.5f), Vector2(0, 0), Vector2(70, 90));
    Widgets::Fill(handle, Color::white);
    slider->fillRect = Ref<RectTransform>(static_cast<RectTransform*>(fill->transform()));
    slider->handleRect = Ref<RectTransform>(static_cast<RectTransform*>(handle->transform()));
    slider->onValueChanged.Add([m](float position) {
        if (m) m->SliderUpdater(position);
    });
    manager.arController = Ref<XARController>(&ar);
    manager.sliderPanel = Ref<GameObject>(panel);
    manager.slider = Ref<Slider>(slider);
    manager.modeObjects = {Ref<GameObject>(label->gameObject())};
    panel->SetActive(false);
}

void BuildARCanvas(XARController& ar, PlayerGameManager* manager) {
    GameObject* canvasObject = GameObject::CreateUI("ARCanvas");
    // Under the in-game panels: a result or an offer shown over the AR view takes the clicks.
    auto* arCanvas = canvasObject->AddComponent<Canvas>();
    arCanvas->sortingOrder = -1;
    ar.controlsCanvas = Ref<Canvas>(arCanvas);
    Transform* canvas = canvasObject->transform();

    // The button that enters AR (action 90) is the main scene's own. What shows only in the AR view
    // lies under "ARControls", which takes no pointer itself.
    GameObject* controls = Widgets::Stretch("ARControls", canvas);
    ar.arControls = Ref<GameObject>(controls);
    GameObject* bar = Widgets::Place("ARButtons", controls->transform(), Vector2(0.5f, 0), Vector2(0, 120),
                                     Vector2(1000, 200));
    // The camera's picture is any colour: the controls stand on plates of their own.
    Widgets::Fill(bar, Widgets::kPlate);
    GameObject* imageControls = Widgets::Stretch("ImageModeControls", bar->transform());
    ar.imageModeControls = Ref<GameObject>(imageControls);
    Widgets::ActionButton(
        bar->transform(),
        {"Place", Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(360, 140), Widgets::kGreen, "OK"},
        {.actionId = MainAction::kPlaceBoard});
    BtnManager* mode = Widgets::ActionButton(
        bar->transform(),
        {"Mode", Vector2(0, 0.5f), Vector2(225, 0), Vector2(140, 140), Widgets::kGrey, "", true},
        {.actionId = MainAction::kPlacementMode});
    // The way out stands with the other AR buttons: the top of the screen belongs to the round (coins,
    // level, score, hint and options, and the two-player ranking).
    Ref<XARController> self(&ar);
    HandlerButton(bar->transform(),
                  {"LeaveARButton", Vector2(0, 0.5f), Vector2(75, 0), Vector2(110, 110), Color::clear, "",
                   true, "Back"},
                  [self] {
                      if (self) self->LeaveAR();
                  });
    Text* keys = Widgets::PlatedLabel("ARKeyHint", controls->transform(), Vector2(0.5f, 0), Vector2(0, 290),
                                      Vector2(980, 90), 28, "^ar_keys");
    keys->color = Color(1, 1, 1, 0.85f);
    if (manager) BuildScaleSlider(controls->transform(), bar->transform(), *manager, ar);
    ar.modeIcon = Ref<Image>(mode->transform()->Find("Image")->gameObject()->GetComponent<Image>());
    ar.modeSprites = {Resources::Load<Sprite>("Qent/Images/Btn/Btn_ARImage"),
                      Resources::Load<Sprite>("Qent/Images/Btn/Btn_ARSurface")};
    controls->SetActive(false);

    GameObject* help =
        Widgets::Place("HelpPanel", canvas, Vector2(0.5f, 1), Vector2(0, -370), Vector2(900, 170));
    help->AddComponent<CanvasGroup>()->alpha = 0.0f;
    Widgets::Fill(help, Widgets::kCard);
    GameObject* status =
        Widgets::Place("Status", help->transform(), Vector2(0, 0.5f), Vector2(70, 0), Vector2(80, 80));
    ar.statusImage = Ref<Image>(Widgets::Fill(status, Color::red));
    ar.helpText = Ref<Text>(Widgets::Label("HelpText", help->transform(), Vector2(0.5f, 0.5f), Vector2(50, 0),
                                           Vector2(760, 160), 36, ""));
    // The controller writes the translated line itself.
    ar.helpText->text = I18N::TranslateOrKey("^ar_help_0_find");
    help->SetActive(false);
    ar.helpPanel = Ref<GameObject>(help);
    ar.statusColors = {Widgets::kRed, Widgets::kGold, Widgets::kGreen};

    GameObject* hint =
        Widgets::Place("SurfaceHint", canvas, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(200, 200));
    Widgets::Fill(hint, Widgets::kFaint);
    hint->SetActive(false);
    ar.surfaceHint = Ref<GameObject>(hint);
    // Beside the place button it answers, clear of the round's coin counter.
    GameObject* placed = Widgets::Place("PlacedIndicator", bar->transform(), Vector2(0.5f, 0.5f),
                                        Vector2(250, 0), Vector2(56, 56));
    Widgets::Fill(placed, Widgets::kGreen);
    placed->SetActive(false);
    ar.placedIndicator = Ref<GameObject>(placed);
}

}  // namespace

XARController* AddARController(PlayerController* play, Transform* board, Camera* arCamera) {
    // Without a board of its own the round's play root is what the AR layer carries.
    if (board == nullptr && play && play->playRoot) board = play->playRoot->transform();
    if (arCamera == nullptr) arCamera = Camera::main();
    if (arCamera == nullptr) arCamera = FindObjectOfType<Camera>();
    GameObject* cameraObject = arCamera ? arCamera->gameObject() : GameObject::Create("ARCamera");
    if (arCamera == nullptr) arCamera = cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<ARSessionBehaviour>()->SetEnabled(false);
    cameraObject->AddComponent<CameraSettings>();
    cameraObject->AddComponent<TrackableSettings>();
    cameraObject->AddComponent<FrameRateSettings>();
    auto* taps = cameraObject->AddComponent<TapHandler>();

    GameObject* builderObject = GameObject::Create("UserDefinedTargetBuilder");
    builderObject->AddComponent<UserDefinedTargetBuilder>();
    auto* udt = builderObject->AddComponent<UDTEventHandler>();
    udt->targetTemplate = UserTargetTemplate();
    udt->targetTemplateName = "UserTarget";
    udt->targetTemplateSize = Vector2(10.0f, 7.5f);

    GameObject* finderObject = GameObject::Create("PlaneFinder");
    auto* finder = finderObject->AddComponent<SurfaceFinder>();
    finder->pointerOverUI = [](const Vector2& p) { return EventSystem::IsPointerOver(p); };

    GameObject* controllerObject = GameObject::Create("XARController");
    auto* ar = controllerObject->AddComponent<XARController>();
    auto* scaled = controllerObject->AddComponent<ARScaledCamera>();
    controllerObject->AddComponent<DefaultInitializationErrorHandler>();
    scaled->controller = Ref<XARController>(ar);

    ar->arCamera = Ref<Camera>(arCamera);
    ar->udtHandler = Ref<UDTEventHandler>(udt);
    ar->planeFinder = Ref<SurfaceFinder>(finder);
    ar->scaledCamera = Ref<ARScaledCamera>(scaled);
    ar->contentRoot = Ref<Transform>(GameObject::Create("ARContentRoot")->transform());
    ar->board = Ref<Transform>(board);
    ar->modeScales = {kImageModeScale, kSurfaceModeScale};
    ar->boardLocalPosition = Vector3::zero;
    // The device looks at the picture from its near side; the board turns to face it.
    ar->targetChildRotation = Vector3(0, 180, 0);
    ar->faceCamera = 1;
    BuildARCanvas(*ar, play ? play->gameManager.Get() : nullptr);
    MenuAnimator* menu = BuildOptionsMenu();
    taps->menuAnimator = Ref<MenuAnimator>(menu);
    // The menu's own canvas is on exactly while the menu shows.
    if (Transform* sheet = menu->transform()->Find("MenuCanvas"))
        ar->coveringPanels.emplace_back(sheet->gameObject());

    Ref<XARController> self(ar);
    finder->onAutomaticHitTest.Add([self](const HitTestResult& hit) {
        if (self) self->ARSurfaceDetected(hit);
    });
    finder->onInteractiveHitTest.Add([self](const HitTestResult& hit) {
        if (self) self->ARSurfaceConfrim(hit);
    });
    return ar;
}

}  // namespace QentGame
