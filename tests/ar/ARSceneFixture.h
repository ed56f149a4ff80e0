#pragma once
// The real main scene, with the AR view its builder puts in, after the real intro on a fresh data
// folder. The device looks at the printed picture from above unless a test moves it.
#include "ar/ARScaledCamera.h"
#include "ar/MenuAnimator.h"
#include "ar/UDTEventHandler.h"
#include "ar/XARController.h"
#include "gameplay/PlayFixture.h"
#include "platform/ar/ARSession.h"
#include "platform/ar/ARSimulation.h"
#include "platform/ar/SurfaceFinder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "shell/GlobalGameHelper.h"

namespace QentGame::Testing {

class ARSceneTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // The fixture jumps to the main scene before the intro's loading has finished; the loading
        // screen it leaves would cover the buttons a test taps.
        if (Qent::GameObject* loading = Qent::GameObject::Find("LoadingPanel")) Qent::Destroy(loading);
        Frames(1);
        ar = XARController::Instance.Get();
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

    // The player's way in: the AR button of the ready panel, then the frames until the view is on.
    void EnterByButton() {
        ASSERT_TRUE(TapObject("ARButton"));
        ASSERT_TRUE(RunUntil([&] { return ar->arStarted && ar->arMode == 1; }, 20));
        Frames(2);
    }

    // A tap on the desk in the middle of the view; waits for the round the placement starts.
    void TapDesk() {
        LookAtDesk();
        flow->startEnabled = 1;  // cleared again by the round this placement starts
        Frames(1);
        TapAt(Qent::Vector2(Qent::Screen::width() * 0.5f, Qent::Screen::height() * 0.5f));
        ASSERT_TRUE(RunUntil([&] { return flow->startEnabled == 0; }, 30)) << "no round started";
    }

    // Waits until the ball takes pours (the mission card dismissed).
    void WaitForBall() {
        ASSERT_TRUE(RunUntil(
            [&] {
                if (play->missionOverlay && play->missionOverlay->activeSelf()) play->DismissMissionCard();
                return play->pourState == kPourReady && GlobalGameHelper::run.inputCooldown == 0;
            },
            600));
    }

    // A double tap on the camera's view, looking at the sky (no surface to place on there), opens the
    // options menu; returns once it has slid in.
    void OpenMenuByDoubleTap() {
        LookAtSky();
        Frames(1);
        const Qent::Vector2 at(Qent::Screen::width() * 0.5f, Qent::Screen::height() * 0.7f);
        TapAt(at);
        TapAt(at);
        auto* menu = Qent::FindObjectOfType<MenuAnimator>(true);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(RunUntil([&] { return menu->progress >= 1.0f; }, 60));
        Frames(1);
    }

    // Where an interface object of the scene is drawn, in screen pixels.
    static Qent::Vector2 ScreenCentreOf(const char* name) {
        Qent::GameObject* go = Qent::GameObject::Find(name);
        if (go == nullptr) return {-1, -1};
        auto* rect = dynamic_cast<Qent::RectTransform*>(go->transform());
        Qent::Canvas* nearest = go->GetComponentInParent<Qent::Canvas>();
        Qent::Canvas* canvas = nearest ? nearest->rootCanvas() : nullptr;  // nested canvases draw in it
        if (!rect || !canvas) return {-1, -1};
        Qent::Vector3 c[4];
        rect->GetWorldCorners(c);
        return canvas->WorldToScreen((c[0] + c[2]) * 0.5f);
    }

    // A press and a release on a screen point, as a player's tap: the release lands a frame later.
    void TapAt(Qent::Vector2 p) {
        Qent::InputFeed::PointerDown(p.x, p.y);
        Frames(1);
        Qent::InputFeed::PointerUp(p.x, p.y);
        Frames(1);
    }
    // Taps the scene's interface object `name` where it is drawn, once nothing covers it (the loading
    // screen fades out over the first frames); false when it is not shown or stays covered.
    bool TapObject(const char* name) {
        Qent::GameObject* go = Qent::GameObject::Find(name);
        if (go == nullptr || !go->activeInHierarchy()) return false;
        const Qent::Vector2 at = ScreenCentreOf(name);
        const bool reachable = RunUntil(
            [&] {
                Qent::Graphic* top = Qent::EventSystem::RaycastTop(at);
                return top && top->transform()->IsChildOf(go->transform());
            },
            300);
        if (!reachable) return false;
        TapAt(at);
        return true;
    }

    XARController* ar = nullptr;
};

}  // namespace QentGame::Testing
