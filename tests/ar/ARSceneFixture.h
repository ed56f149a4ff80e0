#pragma once
// The real main scene with its AR layer, after the real intro, on a fresh data folder. The device looks
// at the printed picture from above unless a test moves it.
#include "ar/ARScaledCamera.h"
#include "ar/UDTEventHandler.h"
#include "ar/XARController.h"
#include "content/scenes/MainSceneAR.h"
#include "gameplay/PlayFixture.h"
#include "platform/ar/ARSession.h"
#include "platform/ar/ARSimulation.h"
#include "platform/ar/SurfaceFinder.h"
#include "platform/engine/GameObject.h"

namespace QentGame::Testing {

class ARSceneTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        LoadWithAR("ARMainScene");
    }

    // The main scene with the AR layer, under the given scene name (the buttons act only in
    // "MainScene").
    void LoadWithAR(const char* scene) {
        Qent::SceneManager::Register(scene, [] {
            BuildMainScene();
            // Awake has not run yet, so the play controller is found, not read from Instance.
            auto* play = Qent::FindObjectOfType<PlayerController>(true);
            Qent::GameObject* board = Qent::GameObject::Find("BoardContent");
            AddARController(play, board ? board->transform() : nullptr);
        });
        Qent::SceneManager::LoadScene(scene);
        Frames(3);
        ar = XARController::Instance.Get();
        play = PlayerController::Instance.Get();
        flow = MainController::Instance.Get();
        ASSERT_NE(ar, nullptr);
        LookAtWholePicture();
    }

    static void LookAtWholePicture() { Qent::ARSimulation::LookFrom({0, 30, -0.01f}, {0, 0, 0}); }
    static void LookAtDesk() { Qent::ARSimulation::LookFrom({0, 10, -10}, {2, 0, 3}); }
    static void LookAtSky() { Qent::ARSimulation::LookFrom({0, 10, -10}, {0, 30, -10.01f}); }
    static void LookAway() { Qent::ARSimulation::LookFrom({0, 10, -10}, {0, 10, -30}); }

    // Enters AR and waits until the help routine has switched modes.
    void EnterAndWait() {
        ar->EnterAR();
        ASSERT_TRUE(RunUntil([&] { return ar->arStarted; }, 10));
        Frames(3);
    }

    XARController* ar = nullptr;
};

}  // namespace QentGame::Testing
