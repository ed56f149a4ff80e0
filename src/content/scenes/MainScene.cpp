// "MainScene": the camera and light, the board, the level play controller, the in-game flow with
// its panels, and the few controls a round needs (play, next, the mission card, the hint button).
#include "content/Content.h"
#include "content/scenes/MainSceneBoard.h"
#include "content/sound/SoundContent.h"
#include "gameplay/PlayerController.h"
#include "gameplay/PlayerGameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/MainController.h"
#include "shell/MainSceneController.h"

namespace QentGame {

using Qent::Color;
using Qent::GameObject;
using Qent::RectTransform;
using Qent::Vector2;
using Qent::Vector3;

namespace {

constexpr int kPanelCount = 12;

RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A full-size child of `parent` (anchored to every edge).
GameObject* Stretch(const char* name, Qent::Transform* parent) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Rect(go)->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    Rect(go)->SetSizeDelta(Vector2(0, 0));
    Rect(go)->SetAnchoredPosition(Vector2(0, 0));
    return go;
}

Qent::Text* Label(const char* name, Qent::Transform* parent, Vector2 anchor, Vector2 at, Vector2 size, int fontSize) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Rect(go)->SetAnchors(anchor, anchor);
    Rect(go)->SetSize(size);
    Rect(go)->SetAnchoredPosition(at);
    auto* text = go->AddComponent<Qent::Text>();
    text->fontSize = fontSize;
    text->alignment = Qent::TextAnchor::MiddleCenter;
    text->color = Color::white;
    return text;
}

Qent::Button* ButtonAt(const char* name, Qent::Transform* parent, Vector2 anchor, Vector2 at, Vector2 size,
                       const Color& color, const char* caption) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Rect(go)->SetAnchors(anchor, anchor);
    Rect(go)->SetSize(size);
    Rect(go)->SetAnchoredPosition(at);
    auto* image = go->AddComponent<Qent::Image>();
    image->color = color;
    auto* button = go->AddComponent<Qent::Button>();
    button->targetGraphic = Qent::Ref<Qent::Graphic>(image);
    if (caption) Label("Text", go->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), size, 40)->text = caption;
    return button;
}

void AddCameraAndLight() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(Vector3(0, 12, 12));
    cam->transform()->SetEulerAngles(Vector3(30, 180, 0));
    auto* camera = cam->AddComponent<Qent::Camera>();
    camera->fieldOfView = 60.0f;
    camera->clearFlags = Qent::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.10f, 0.12f, 0.18f, 1.0f);
    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->SetEulerAngles(Vector3(50, 150, 0));
    light->AddComponent<Qent::Light>()->type = Qent::LightType::Directional;
}

// The interface: the flow's panels and the controls of a round, wired to the play controller.
void AddInterface(MainController& flow, PlayerController& play) {
    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<Qent::Canvas>();
    Qent::Transform* canvas = canvasObject->transform();
    for (int i = 0; i < kPanelCount; ++i) {
        GameObject* panel = Stretch(("Panel" + std::to_string(i)).c_str(), canvas);
        flow.panels.emplace_back(panel);
    }
    Qent::Ref<PlayerController> pc(&play);
    Qent::Ref<MainController> fc(&flow);
    const auto startRound = [pc] {
        if (PlayerController* p = pc.Get()) p->StartRound();
    };

    Qent::Transform* ready = flow.panels[1]->transform();
    ButtonAt("PlayButton", ready, Vector2(0.5f, 0.2f), Vector2(0, 0), Vector2(420, 150), Color(0.30f, 0.78f, 0.45f),
             "PLAY")
        ->onClick.Add(startRound);

    Qent::Transform* playPanel = flow.panels[2]->transform();
    play.levelLabel = Qent::Ref<Qent::Text>(
        Label("LevelLabel", playPanel, Vector2(0.5f, 1.0f), Vector2(0, -80), Vector2(400, 100), 56));
    play.scoreText = Qent::Ref<Qent::Text>(
        Label("ScoreText", playPanel, Vector2(0.5f, 1.0f), Vector2(0, -170), Vector2(400, 80), 44));
    Qent::Button* hint = ButtonAt("HintButton", playPanel, Vector2(1.0f, 1.0f), Vector2(-90, -90), Vector2(120, 120),
                                  Color(1, 1, 1, 0.2f), nullptr);
    GameObject* icon = Stretch("Image", hint->transform());
    icon->AddComponent<Qent::Image>()->raycastTarget = false;
    play.hintButton = Qent::Ref<Qent::Button>(hint);
    play.hintCountText = Qent::Ref<Qent::Text>(
        Label("HintCount", hint->transform(), Vector2(0.5f, 0.0f), Vector2(0, -30), Vector2(120, 50), 32));

    Qent::Transform* result = flow.panels[4]->transform();
    ButtonAt("NextButton", result, Vector2(0.5f, 0.2f), Vector2(0, 0), Vector2(420, 150), Color(0.30f, 0.62f, 0.90f),
             "NEXT")
        ->onClick.Add(startRound);

    Qent::Transform* helpPanel = flow.panels[7]->transform();
    play.helpText = Qent::Ref<Qent::Text>(
        Label("HelpText", helpPanel, Vector2(0.5f, 0.3f), Vector2(0, 0), Vector2(900, 200), 40));

    GameObject* overlay = Stretch("MissionOverlay", canvas);
    auto* shade = overlay->AddComponent<Qent::Image>();
    shade->color = Color(0, 0, 0, 0.55f);
    auto* dismiss = overlay->AddComponent<Qent::Button>();
    dismiss->onClick.Add([pc] {
        if (PlayerController* p = pc.Get()) p->DismissMissionCard();
    });
    GameObject* card = GameObject::CreateUI("MissionCard", overlay->transform());
    Rect(card)->SetSize(Vector2(820, 520));
    card->AddComponent<Qent::Image>()->color = Color(0.18f, 0.22f, 0.32f, 0.95f);
    card->GetComponent<Qent::Image>()->raycastTarget = false;
    play.missionLevelText = Qent::Ref<Qent::Text>(
        Label("MissionLevel", card->transform(), Vector2(0.5f, 1.0f), Vector2(0, -90), Vector2(700, 110), 72));
    play.missionText = Qent::Ref<Qent::Text>(
        Label("MissionText", card->transform(), Vector2(0.5f, 0.5f), Vector2(0, -60), Vector2(740, 260), 40));
    play.missionOverlay = Qent::Ref<GameObject>(overlay);
    play.missionCard = Qent::Ref<RectTransform>(Rect(card));
    overlay->SetActive(false);
}

}  // namespace

void BuildMainScene() {
    AddSoundManager();
    AddCameraAndLight();
    GameObject* flowObject = GameObject::Create("MainController");
    auto* flow = flowObject->AddComponent<MainController>();
    flowObject->AddComponent<MainSceneController>();

    GameObject* playObject = GameObject::Create("PlayerController");
    auto* play = playObject->AddComponent<PlayerController>();
    auto* slider = playObject->AddComponent<PlayerGameManager>();
    play->gameManager = Qent::Ref<PlayerGameManager>(slider);

    GameObject* content = GameObject::Create("BoardContent");
    // Headless and on the desktop there is no tracked target: the board stands where the camera
    // looks, at half size so the whole table fits a portrait screen.
    content->transform()->SetPosition(Vector3(0, 0, -8.8f));
    content->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    BuildMainSceneBoard(*play, content->transform());
    AddInterface(*flow, *play);
}

}  // namespace QentGame
