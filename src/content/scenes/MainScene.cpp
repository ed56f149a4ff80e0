// "MainScene": the camera and light, the board, the level play controller, the in-game flow with its
// panels (content/scenes/MainScenePanels.cpp) and the AR view (content/scenes/MainSceneAR.cpp).
#include "ar/XARController.h"
#include "content/Content.h"
#include "content/scenes/MainSceneAR.h"
#include "content/scenes/MainSceneBoard.h"
#include "content/scenes/MainScenePanels.h"
#include "content/scenes/MainSceneTwoPlayer.h"
#include "content/scenes/PersistentManagers.h"
#include "content/scenes/Scenery.h"
#include "flow/MainController.h"
#include "flow/MainSceneController.h"
#include "gameplay/PlayerController.h"
#include "gameplay/PlayerGameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Light.h"
#include "shell/ScreenShot.h"

namespace QentGame {

using Qent::Color;
using Qent::GameObject;
using Qent::Vector3;

namespace {

void AddCameraAndLight() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(Vector3(0, 12, 12));
    cam->transform()->SetEulerAngles(Vector3(30, 180, 0));
    auto* camera = cam->AddComponent<Qent::Camera>();
    camera->fieldOfView = 60.0f;
    camera->clearFlags = Qent::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.10f, 0.12f, 0.18f, 1.0f);
    cam->AddComponent<ScreenShot>();
    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->SetEulerAngles(Vector3(50, 150, 0));
    light->AddComponent<Qent::Light>()->type = Qent::LightType::Directional;
}

}  // namespace

void BuildMainScene() {
    AddPersistentManagers();
    AddCameraAndLight();
    GameObject* flowObject = GameObject::Create("MainController");
    auto* flow = flowObject->AddComponent<MainController>();
    flowObject->AddComponent<MainSceneController>();

    GameObject* playObject = GameObject::Create("PlayerController");
    auto* play = playObject->AddComponent<PlayerController>();
    auto* slider = playObject->AddComponent<PlayerGameManager>();
    play->gameManager = Qent::Ref<PlayerGameManager>(slider);

    GameObject* content = GameObject::Create("BoardContent");
    // Until the player turns the AR view on, the board stands where the camera looks, at half size so
    // the whole table fits a portrait screen.
    content->transform()->SetPosition(Vector3(0, 0, -8.8f));
    content->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    BuildMainSceneBoard(*play, content->transform());
    BuildMainScenePanels(*flow, *play);
    BuildMainSceneTwoPlayer(*flow, *play);
    GameObject* stars = AddStarField();
    GameObject* flyerLooks = AddHomeWanderer();
    flow->homeScenery = {Qent::Ref<GameObject>(flyerLooks)};
    XARController* ar = AddARController(play, content->transform());
    // The normal view's scenery: the flyer (its whole box, so the home screen's ready panel shown in the
    // AR view does not bring it back) would fly in front of the board, the stars over the camera's
    // picture.
    ar->hideInAR = {Qent::Ref<GameObject>(stars), Qent::Ref<GameObject>(flyerLooks->transform()->root()->gameObject())};
    for (const char* backing : {"ARTitlePlate", "ARButtonsPlate"}) {
        if (Qent::Transform* t = flow->panels[Panel::kReady]->transform()->Find(backing))
            ar->showInAR.push_back(Qent::Ref<GameObject>(t->gameObject()));
    }
    // The flow's screens that stand over the view; the round's own panels (top strip, first-ball help,
    // two-player ranking) share it with the AR controls.
    for (int panel :
         {Panel::kReady, Panel::kContinueOffer, Panel::kResult, Panel::kOptions, Panel::kLanguages,
          Panel::kTwoPlayerMenu, Panel::kTwoPlayerRoom, Panel::kTwoPlayerWaiting})
        ar->coveringPanels.push_back(flow->panels[static_cast<size_t>(panel)]);
    for (const auto& overlay : {play->hintPanel, flow->helpDialog, play->missionOverlay})
        ar->coveringPanels.push_back(overlay);
}

}  // namespace QentGame
