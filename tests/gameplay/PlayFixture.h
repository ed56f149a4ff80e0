#pragma once
// The real main scene after the real intro, on a fresh data folder, with helpers that press and
// release the pointer and run frames until something happens.
#include <functional>
#include <string>

#include "content/Content.h"
#include "gameplay/BlockManager.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "shell/LoadSceneManager.h"
#include "flow/MainController.h"
#include "shell/ScoreManager.h"
#include "shell/ShellFixture.h"
#include "shell/SoundManager.h"

namespace QentGame::Testing {

// The model of the stick scene that the board's stick shows ("Stick 1", "StickRandom"), "" for none.
inline std::string BoardStickModel(const PlayerController& play) {
    std::string found;
    const std::function<void(Qent::Transform*)> visit = [&](Qent::Transform* t) {
        for (int i = 0; t && i < t->childCount(); ++i) {
            Qent::GameObject* child = t->GetChild(i)->gameObject();
            if (Qent::IsDestroyed(child)) continue;
            if (child->name.starts_with("Stick ") || child->name == "StickRandom") {
                found = child->name;
            } else {
                visit(child->transform());
            }
        }
    };
    visit(play.stick.Get());
    return found;
}

class PlayTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterResources();
        RegisterScenes();
        Qent::SceneManager::LoadScene("IntroScene");
        Frames(3);
        Qent::SceneManager::LoadScene("MainScene");
        Frames(3);
        // The scene came without the intro's loader, whose curtain would cover the board (and take the
        // pointer) until it had loaded the scene itself.
        if (LoadSceneManager* loader = LoadSceneManager::Instance.Get()) Qent::Destroy(loader->gameObject());
        Frames(1);
        play = PlayerController::Instance.Get();
        flow = MainController::Instance.Get();
        ASSERT_NE(play, nullptr);
        ASSERT_NE(flow, nullptr);
    }

    static void Press() { Qent::InputFeed::PointerDown(540, 960); }
    static void Release() { Qent::InputFeed::PointerUp(540, 960); }

    int Score() const { return ScoreManager::Instance ? ScoreManager::Instance->Score() : -1; }

    // Starts a round, dismisses the mission card when it shows and waits until the ball is ready.
    void StartAndBuild() {
        play->StartRound();
        if (play->missionOverlay && play->missionOverlay->activeSelf()) play->DismissMissionCard();
        ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady; })) << "the ball was never ready";
        GlobalGameHelper::run.inputCooldown = 0;
    }

    // Holds one pour for `frames` frames, then waits until its stream has left the path.
    void Pour(int frames) {
        const int index = play->pourIndex;
        Press();
        Frames(frames);
        Release();
        Frames(1);
        RunUntil([&] { return play->pours[index][kPourPhase] == kPourFinished || flowPhase() < 1; });
    }

    int flowPhase() const { return flow->playPhase; }

    // Frames of hold that pour `percent` of the current ball.
    int FramesFor(float percent) const {
        const float perFrame = play->streamSpeed * (1.0f / 60.0f) * play->fillPerLength;
        return static_cast<int>(std::lround(percent / 100.0f * play->capacity / perFrame));
    }

    // The world chosen (and owned: only owned worlds are played) with its record.
    void WriteRecord(int world, int current, int reached, int attempts) {
        if (world > Qent::PlayerPrefs::GetInt("WorldMax", 0)) Qent::PlayerPrefs::SetInt("WorldMax", world);
        Qent::PlayerPrefs::SetInt("World", world);
        GlobalHelper::SetWorldRecord(world, current, reached, attempts, true);
    }

    int ChildrenNamed(const std::string& name) const {
        int n = 0;
        Qent::Transform* root = play->playRoot->transform();
        for (int i = 0; i < root->childCount(); ++i) {
            Qent::GameObject* child = root->GetChild(i)->gameObject();
            if (child->name == name && !Qent::IsDestroyed(child)) ++n;
        }
        return n;
    }

    PlayerController* play = nullptr;
    MainController* flow = nullptr;
};

}  // namespace QentGame::Testing
