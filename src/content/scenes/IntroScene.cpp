// The first scene: the persistent managers, the game-services helper that signs in, the
// localisation, the intro controller with the camera, and the loader that moves on to the main
// scene.
#include "content/Content.h"
#include "content/scenes/IntroSceneUI.h"
#include "content/scenes/PersistentManagers.h"
#include "content/scenes/Scenery.h"
#include "content/text/LoadingScreen.h"
#include "content/text/LocalisationContent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "shell/GlobalMarketHelper.h"
#include "shell/IntroSceneCtroller.h"

using namespace Qent;

namespace QentGame {

namespace {

void AddCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.12f, 0.14f, 0.20f, 1.0f);
    go->AddComponent<IntroSceneCtroller>();
}

}  // namespace

void BuildIntroScene() {
    AddPersistentManagers();
    // No persistent manager: the intro's copy signs in to the game services.
    GameObject::Create("GlobalMarketHelper")->AddComponent<GlobalMarketHelper>();
    AddI18N();
    AddCamera();
    AddStarField();
    BuildIntroSceneUI();
    AddLoader("MainScene");
}

}  // namespace QentGame
