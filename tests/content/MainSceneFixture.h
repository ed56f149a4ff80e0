#pragma once
// The real main scene reached the way a player reaches it (the intro's loader brings it), driven
// only through the pointer: presses and releases land where the player would put a finger, and the
// scene's own event system decides what they hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "gameplay/PlayerController.h"
#include "net/BriskP2PNet.h"
#include "net/PlayerP2PNet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "shell/LoadSceneManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "flow/MainController.h"
#include "shell/PrefKeys.h"
#include "shell/ScoreManager.h"
#include "shell/ShellFixture.h"

namespace QentGame::Testing {

class MainSceneTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterResources();
        RegisterScenes();
    }

    // From the intro to the ready panel, with the loading curtain gone.
    void EnterMainScene() {
        Qent::SceneManager::LoadScene("IntroScene");
        WaitForReadyPanel();
    }

    // Until the main scene shows its ready panel, with the loading curtain gone.
    void WaitForReadyPanel() {
        ASSERT_TRUE(RunUntil(
            [] {
                const LoadSceneManager* loader = LoadSceneManager::Instance.Get();
                const MainController* flow = MainController::Instance.Get();
                return Qent::SceneManager::GetActiveSceneName() == "MainScene" && flow && flow->PanelShown(1) &&
                       (!loader || !loader->loading) && !Qent::GameObject::Find("LoadingPanel");
            },
            900));
        flow = MainController::Instance.Get();
        play = PlayerController::Instance.Get();
        ASSERT_NE(flow, nullptr);
        ASSERT_NE(play, nullptr);
    }

    // The screen point at the middle of an object's rectangle.
    static bool CentreOf(Qent::GameObject* go, Qent::Vector2& at) {
        auto* rect = go ? dynamic_cast<Qent::RectTransform*>(go->transform()) : nullptr;
        Qent::Canvas* canvas = go ? go->GetComponentInParent<Qent::Canvas>() : nullptr;
        if (!rect || !canvas) return false;
        Qent::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        at = canvas->WorldToScreen((corners[0] + corners[2]) * 0.5f);
        return true;
    }

    // The control a press at this point would reach.
    static Qent::Selectable* HitAt(Qent::Vector2 at) {
        return Qent::EventSystem::HandlerOf(Qent::EventSystem::RaycastTop(at));
    }

    // A shown button the player can press: on screen, on top at its middle and interactable.
    static bool Pressable(Qent::Button* button) {
        if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
        Qent::Vector2 at;
        if (!CentreOf(button->gameObject(), at)) return false;
        if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(Qent::Screen::width()) ||
            at.y >= static_cast<float>(Qent::Screen::height()))
            return false;
        return HitAt(at) == button;
    }

    // A tap (press, then release a frame later) at a screen point; returns after the release is seen.
    void TapAt(Qent::Vector2 at) {
        Qent::InputFeed::PointerDown(at.x, at.y);
        Frames(1);
        Qent::InputFeed::PointerUp(at.x, at.y);
        Frames(2);
    }

    // Taps the middle of the first active object of that name; false when it is not shown.
    bool Click(const char* name) {
        Qent::GameObject* go = Qent::GameObject::Find(name);
        Qent::Vector2 at;
        if (!go || !go->activeInHierarchy() || !CentreOf(go, at)) return false;
        TapAt(at);
        return true;
    }

    // The room-service attempt that the two-player menu starts runs on a lookup thread: wait (in real
    // time) until it has ended, then close the "Service is 404!" pop-up it may leave, as a player
    // would, so that the next press lands where it aims.
    void SettleServiceAttempt() {
        const auto busy = [] {
            const PlayerP2PNet* two = PlayerP2PNet::Instance.Get();
            const BriskP2PNet* net = two ? two->net.Get() : nullptr;
            return net && net->connecting();
        };
        for (int i = 0; i < 5000 && busy(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(2);
        if (Qent::GameObject::Find("NativePopup")) Click("Button0");
    }

    // A point of the board that no interface covers during a round.
    static Qent::Vector2 BoardPoint() {
        return Qent::Vector2(static_cast<float>(Qent::Screen::width()) * 0.5f,
                             static_cast<float>(Qent::Screen::height()) * 0.45f);
    }

    // Holds the pointer on the board for `frames` frames.
    void HoldOnBoard(int frames) {
        const Qent::Vector2 at = BoardPoint();
        Qent::InputFeed::PointerDown(at.x, at.y);
        Frames(frames);
        Qent::InputFeed::PointerUp(at.x, at.y);
        Frames(1);
    }

    // Play from the ready panel, a tap on the mission card, then the ball is ready.
    void StartRoundByHand() {
        ASSERT_TRUE(Click("PlayButton"));
        ASSERT_TRUE(RunUntil([&] { return play->missionOverlay->activeSelf() || play->pourState == kPourReady; }, 120));
        if (play->missionOverlay->activeSelf()) TapAt(BoardPoint());
        ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady && GlobalGameHelper::run.inputCooldown < 1; }, 300));
    }

    // Frames of hold that pour `percent` of the current ball.
    int FramesFor(float percent) const {
        const float perFrame = play->streamSpeed * (1.0f / 60.0f) * play->fillPerLength;
        return static_cast<int>(std::lround(percent / 100.0f * play->capacity / perFrame));
    }

    // One pour of `percent` of the ball, waiting until its stream is in.
    void PourByHand(float percent) {
        const int index = play->pourIndex;
        HoldOnBoard(std::max(1, FramesFor(percent)));
        RunUntil([&] { return index > 2 || play->pours[index][kPourPhase] == kPourFinished || flow->playPhase != kRoundPlaying; },
                 600);
    }

    // Scores the current ball with one good pour and waits for the next one.
    void ScoreBallByHand() {
        const int before = ScoreManager::Instance->Score();
        PourByHand(play->targetPercent + (100.0f - play->targetPercent) * 0.5f);
        ASSERT_TRUE(RunUntil([&] { return ScoreManager::Instance->Score() == before + 1; }, 300));
        ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady || flow->playPhase != kRoundPlaying; }, 300));
    }

    // Three short taps: the ball stays far below its target.
    void LoseBallByHand() {
        for (int i = 0; i < 3; ++i) PourByHand(1.0f);
    }

    // A player with some play behind them, a second stick and coins: a lost round with two scored
    // balls offers a continue.
    static void SeasonedPlayer() {
        Qent::PlayerPrefs::SetInt(PrefKeys::kPlayTimes, 10);
        Qent::PlayerPrefs::SetInt(PrefKeys::kCoins, 200);
        Qent::PlayerPrefs::SetString(PrefKeys::kStickUnlocked, ",0,1,");
        Qent::PlayerPrefs::Save();
    }

    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (int i = 0; i < static_cast<int>(flow->panels.size()); ++i) {
            if (flow->PanelShown(i)) shown.push_back(i);
        }
        return shown;
    }

    // Seconds of frames.
    static int Seconds(float s) { return static_cast<int>(s * 60.0f + 0.5f); }

    MainController* flow = nullptr;
    PlayerController* play = nullptr;
};

}  // namespace QentGame::Testing
