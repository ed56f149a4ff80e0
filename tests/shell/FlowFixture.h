#pragma once
// The real intro and main scene on a fresh data folder: the intro's loader moves on to the main
// scene by itself, as on a first start. Helpers run frames, find the interface's objects and
// count the click sounds.
#include <functional>
#include <string>

#include "content/Content.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Text.h"
#include "flow/BtnManager.h"
#include "shell/LoadSceneManager.h"
#include "flow/MainController.h"
#include "shell/ShellFixture.h"
#include "shell/SoundManager.h"

namespace QentGame::Testing {

class FlowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterResources();
        RegisterScenes();
        Qent::SceneManager::LoadScene("IntroScene");
        ASSERT_TRUE(RunUntil([] {
            const LoadSceneManager* loader = LoadSceneManager::Instance.Get();
            return Qent::SceneManager::GetActiveSceneName() == "MainScene" && MainController::Instance &&
                   loader && !loader->loading;
        })) << "the intro never moved on to the main scene";
        Frames(2);
        flow = MainController::Instance.Get();
        play = PlayerController::Instance.Get();
        sound = SoundManager::Instance.Get();
        ASSERT_NE(flow, nullptr);
        ASSERT_NE(play, nullptr);
        ASSERT_NE(sound, nullptr);
    }

    // Seconds of play at the fixed step of the fixture.
    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The panels shown, as their numbers.
    std::vector<int> ShownPanels() const {
        std::vector<int> shown;
        for (int i = 0; i < static_cast<int>(flow->panels.size()); ++i) {
            if (flow->PanelShown(i)) shown.push_back(i);
        }
        return shown;
    }

    // An object of the interface by its path under a panel ("Card/SoundButton").
    Qent::GameObject* UnderPanel(int panel, const std::string& path) const {
        Qent::Transform* t = flow->panels[static_cast<size_t>(panel)]->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }

    BtnManager* ButtonUnderPanel(int panel, const std::string& path) const {
        Qent::GameObject* go = UnderPanel(panel, path);
        return go ? go->GetComponent<BtnManager>() : nullptr;
    }

    // Click sounds started so far (each play counts for a while after it starts).
    int Clicks() const { return sound->clickSound.simultaneousPlayCount; }

    // A picture at each path the flow loads, so tests can tell which one a button shows.
    static std::shared_ptr<Qent::Sprite> ProvideSprite(const std::string& path) {
        if (auto existing = Qent::Resources::Load<Qent::Sprite>(path)) return existing;
        auto texture = std::make_shared<Qent::Texture2D>(2, 2);
        auto sprite = Qent::Sprite::FromTexture(texture);
        Qent::Resources::Add<Qent::Sprite>(path, sprite);
        return sprite;
    }

    MainController* flow = nullptr;
    PlayerController* play = nullptr;
    SoundManager* sound = nullptr;
};

}  // namespace QentGame::Testing
