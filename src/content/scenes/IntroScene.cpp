// The first scene: the persistent managers, in the order they must wake (the configuration before
// the pack id lookup, the pack id before the progress file check), the localisation, the intro
// controller with the camera, and the loader that moves on to the main scene.
#include "content/Content.h"
#include "content/scenes/IntroSceneUI.h"
#include "content/scenes/Scenery.h"
#include "content/text/LoadingScreen.h"
#include "content/text/LocalisationContent.h"
#include "flow/RewardPayout.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "shell/BriskGlobalConfig.h"
#include "shell/BriskGlobalManager.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/GlobalMarketHelper.h"
#include "shell/IntroSceneCtroller.h"
#include "shell/QentConfig.h"
#include "shell/ScoreManager.h"

using namespace Qent;

namespace QentGame {

namespace {

// Which deciphered name selects the pack is fixed by the shipped names; the texts themselves are
// deployment settings.
constexpr const char* kDefaultPackTextA = "qent.classic";
constexpr const char* kDefaultPackTextB = "qent.extra";

void AddConfig() {
    auto* config = GameObject::Create("BriskGlobalConfig")->AddComponent<BriskGlobalConfig>();
    const QentConfig& settings = QentConfig::Current();
    config->namedTextA = settings.Get("packTextA", kDefaultPackTextA);
    config->namedTextB = settings.Get("packTextB", kDefaultPackTextB);
    config->shareText = "Pour the streams, fill the balls: play Qent with me!";
    config->shareTexts = {
        {GameLanguage::EN, "Pour the streams, fill the balls: play Qent with me!"},
        {GameLanguage::DE, "Ströme gießen, Kugeln füllen: spiel Qent mit mir!"},
        {GameLanguage::FR, "Verse les flots, remplis les boules : joue à Qent avec moi !"},
    };
    config->storeLinks = {"https://qentgame.example/store", "market://details?id=com.qentgame.qent"};
}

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
    AddConfig();
    GameObject::Create("BriskGlobalManager")->AddComponent<BriskGlobalManager>();
    auto* gameHelper = GameObject::Create("GlobalGameHelper")->AddComponent<GlobalGameHelper>();
    gameHelper->backgroundColors = {Color(0.93f, 0.42f, 0.36f), Color(0.31f, 0.62f, 0.87f),
                                    Color(0.45f, 0.78f, 0.47f), Color(0.96f, 0.75f, 0.30f),
                                    Color(0.62f, 0.46f, 0.85f)};
    GameObject* helper = GameObject::Create("GlobalHelper");
    helper->AddComponent<GlobalHelper>();
    helper->AddComponent<RewardPayout>();
    GameObject::Create("GlobalMarketHelper")->AddComponent<GlobalMarketHelper>();
    GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    AddI18N();
    AddCamera();
    AddStarField();
    BuildIntroSceneUI();
    AddLoader("MainScene");
}

}  // namespace QentGame
