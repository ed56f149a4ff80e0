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

void AddToggle(Transform* parent, const char* label, float y, Event<bool>::Fn onChange) {
    GameObject* go = Widgets::Place(label, parent, Vector2(0.5f, 1.0f), Vector2(0, y), Vector2(520, 90));
    Image* face = Widgets::Fill(go, Widgets::kCard, true);
    auto* toggle = go->AddComponent<Toggle>();
    toggle->targetGraphic = Ref<Graphic>(face);
    GameObject* mark =
        Widgets::Place("Checkmark", go->transform(), Vector2(1, 0.5f), Vector2(-50, 0), Vector2(50, 50));
    toggle->graphic = Ref<Graphic>(Widgets::Fill(mark, Widgets::kGreen));
    Widgets::Caption(go, label, 36);
    toggle->onValueChanged.Add(std::move(onChange));
}

void AddMenuButton(Transform* parent, const char* caption, float y, std::function<void()> onClick) {
    GameObject* go = Widgets::Place(caption, parent, Vector2(0.5f, 1.0f), Vector2(0, y), Vector2(520, 90));
    Image* face = Widgets::Fill(go, Widgets::kBlue, true);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(face);
    Widgets::Caption(go, caption, 36);
    button->onClick.Add(std::move(onClick));
}

MenuAnimator* BuildOptionsMenu(Transform* canvas) {
    GameObject* panel =
        Widgets::Place("AROptionsMenu", canvas, Vector2(0, 0.5f), Vector2(300, 0), Vector2(600, 900));
    GameObject* menuCanvasObject = Widgets::Stretch("MenuCanvas", panel->transform());
    menuCanvasObject->AddComponent<Canvas>()->sortingOrder = 20;
    Widgets::Fill(menuCanvasObject, Widgets::kShade, true);
    Transform* body = menuCanvasObject->transform();
    auto* options = panel->AddComponent<MenuOptions>();
    Ref<MenuOptions> o(options);
    Widgets::Label("Title", body, Vector2(0.5f, 1.0f), Vector2(0, -70), Vector2(520, 80), 44, "^ar_options");
    AddToggle(body, "Autofocus", -180, [o](bool) {
        if (o) o->ToggleAutofocus();
    });
    AddToggle(body, "Flash", -290, [o](bool) {
        if (o) o->ToggleTorch();
    });
    AddToggle(body, "FrontCamera", -400, [o](bool) {
        if (o) o->SwitchCamera();
    });
    AddToggle(body, "Extended", -510, [o](bool) {
        if (o) o->ToggleExtendedTracking();
    });
    // The data set the tracker looks in: the targets built from the camera frame.
    AddMenuButton(body, "UserDefinedTargets", -620, [o] {
        if (o) o->SelectDataSet("UserDefinedTargets");
    });
    AddMenuButton(body, "About", -730, [o] {
        if (o) o->ShowAboutPage();
    });
    AddMenuButton(body, "Close", -840, [o] {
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
    GameObject* panel =
        Widgets::Place("SliderPanel", controls, Vector2(0.5f, 0), Vector2(0, 470), Vector2(900, 200));
    Widgets::Fill(panel, Widgets::kCard, true);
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
    canvasObject->AddComponent<Canvas>()->sortingOrder = -1;
    Transform* canvas = canvasObject->transform();

    // The button that enters AR (action 90) is the main scene's own. What shows only in the AR view
    // lies under "ARControls", which takes no pointer itself.
    GameObject* controls = Widgets::Stretch("ARControls", canvas);
    ar.arControls = Ref<GameObject>(controls);
    GameObject* bar = Widgets::Place("ARButtons", controls->transform(), Vector2(0.5f, 0), Vector2(0, 120),
                                     Vector2(1000, 200));
    GameObject* imageControls = Widgets::Stretch("ImageModeControls", bar->transform());
    ar.imageModeControls = Ref<GameObject>(imageControls);
    Widgets::ActionButton(
        bar->transform(),
        {"Place", Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(360, 140), Widgets::kGreen, "OK"},
        {.actionId = MainAction::kPlaceBoard});
    BtnManager* mode = Widgets::ActionButton(
        bar->transform(),
        {"Mode", Vector2(0, 0.5f), Vector2(120, 0), Vector2(140, 140), Widgets::kGrey, "", true},
        {.actionId = MainAction::kPlacementMode});
    if (manager) BuildScaleSlider(controls->transform(), bar->transform(), *manager, ar);
    Ref<XARController> self(&ar);
    HandlerButton(controls->transform(),
                  {"LeaveARButton", Vector2(0, 1), Vector2(90, -420), Vector2(110, 110), Color::clear, "",
                   true, "Back"},
                  [self] {
                      if (self) self->LeaveAR();
                  });
    Text* keys = Widgets::Label("ARKeyHint", controls->transform(), Vector2(0.5f, 0), Vector2(0, 300),
                                Vector2(980, 110), 28, "^ar_keys");
    keys->color = Color(1, 1, 1, 0.85f);
    ar.modeIcon = Ref<Image>(mode->transform()->Find("Image")->gameObject()->GetComponent<Image>());
    ar.modeSprites = {Resources::Load<Sprite>("Qent/Images/Btn/Btn_ARImage"),
                      Resources::Load<Sprite>("Qent/Images/Btn/Btn_ARSurface")};
    controls->SetActive(false);

    GameObject* help =
        Widgets::Place("HelpPanel", canvas, Vector2(0.5f, 1), Vector2(0, -260), Vector2(900, 180));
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
    GameObject* placed =
        Widgets::Place("PlacedIndicator", canvas, Vector2(0, 1), Vector2(60, -60), Vector2(60, 60));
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
    taps->menuAnimator = Ref<MenuAnimator>(BuildOptionsMenu(GameObject::Find("ARCanvas")->transform()));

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
