#pragma once
// A walk over a scene's screens as a finger would make it: from a starting situation every button that
// can be pressed is pressed, and from what it opens every button again, a few levels deep. Each path is
// replayed from a new installation, so a screen is always reached the way a player reaches it. A press
// that leaves the scene is a way on and is not followed (the other scene has starts of its own).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ar/XARController.h"
#include "content/MainSceneFixture.h"
#include "net/PlayerP2PNet.h"
#include "platform/ar/ARSimulation.h"
#include "platform/engine/PlayerPrefs.h"
#include "shell/PrefKeys.h"

namespace QentGame::Testing {

// Where a button sits in the hierarchy, and what it does: enough to find it again after a replay.
inline std::string ButtonId(Qent::Button* button) {
    std::string path;
    for (Qent::Transform* t = button->transform(); t; t = t->parent())
        path = t->gameObject()->name + (path.empty() ? "" : "/") + path;
    if (const auto* b = button->GetComponent<BtnManager>()) path += "#" + std::to_string(b->actionId);
    return path;
}

// "Panel5/Card/CloseButton#0" reads as "CloseButton"; a language item as "LanguageItem#601".
inline std::string Describe(const std::vector<std::string>& path) {
    std::string s;
    for (const std::string& id : path) {
        const size_t slash = id.rfind('/');
        std::string name = slash == std::string::npos ? id : id.substr(slash + 1);
        if (name.find("LanguageItem") == std::string::npos) name = name.substr(0, name.find('#'));
        s += (s.empty() ? "" : " > ") + name;
    }
    return s.empty() ? "(start)" : s;
}

class PanelWalk : public MainSceneTest {
public:
    struct Start {
        const char* name;
        std::function<void(PanelWalk&)> setUp;
    };
    // A screen reached: the start, the presses that led there and what the player sees.
    using Visit = std::function<void(const Start& start, const std::vector<std::string>& path,
                                     const std::string& screen)>;

    // A new installation, a new run and a new main scene.
    void Fresh() {
        engine.reset();
        ResetRunValues();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        std::filesystem::create_directories(dataDir, ec);
        StartEngine();
        if (beforeScenes) beforeScenes();
    }

    void Ready() { EnterMainScene(); }

    void Round() {
        EnterMainScene();
        StartRoundByHand();
    }

    // A level whose hint is no longer free, with no hint owned: the hint button opens its dialog.
    void PaidHintRound() {
        Qent::PlayerPrefs::SetInt(PrefKeys::kWorld, 0);
        GlobalHelper::SetWorldRecord(0, 6, 6, 0, true);
        Qent::PlayerPrefs::Save();
        Round();
    }

    void Result() {
        Round();
        LoseBallByHand();
        ASSERT_TRUE(RunUntil([&] { return flow->state == kStateResult; }, Seconds(8)));
        Frames(Seconds(0.3f));
    }

    void Offer() {
        SeasonedPlayer();
        Round();
        ScoreBallByHand();
        ScoreBallByHand();
        LoseBallByHand();
        ASSERT_TRUE(RunUntil([&] { return flow->state == kStateContinueOffer; }, Seconds(2)));
        Frames(Seconds(0.6f));
    }

    // What a match start does on every device: a two-player round, its first ball built at once.
    void TwoPlayerRound() {
        Qent::PlayerPrefs::SetInt(PrefKeys::kHelpP2PRuleReaded, 1);
        EnterMainScene();
        play->twoPlayerMode = 1;
        play->StartRound();
        ASSERT_NE(PlayerP2PNet::Instance.Get(), nullptr);
        PlayerP2PNet::Instance->ResetPeersForRound();
        ASSERT_TRUE(
            RunUntil([&] { return play->pourState == kPourReady && GlobalGameHelper::run.inputCooldown < 1; }, 300));
    }

    // The AR view as its button opens it, the device looking at the desk beside the printed picture.
    void ARView() {
        EnterMainScene();
        Qent::ARSimulation::LookFrom({0, 10, -10}, {2, 0, 3});
        ASSERT_TRUE(Click("ARButton"));
        ASSERT_TRUE(
            RunUntil([] { return XARController::Instance && XARController::Instance->arStarted; }, 30));
        Frames(Seconds(0.6f));
    }

    // A round on the board placed on the desk.
    void ARRound() {
        ARView();
        XARController::Instance->ConfirmPlacement();
        ASSERT_TRUE(RunUntil([&] { return flow->startEnabled == 0; }, 60)) << "no round started";
        ASSERT_TRUE(RunUntil(
            [&] {
                if (play->missionOverlay && play->missionOverlay->activeSelf()) TapAt(BoardPoint());
                return play->pourState == kPourReady && GlobalGameHelper::run.inputCooldown < 1;
            },
            600));
    }

    // The language a player chose in an earlier run.
    static void Speaking(const char* code) {
        Qent::PlayerPrefs::SetString(PrefKeys::kGameLanguage, code);
        Qent::PlayerPrefs::Save();
    }

    // Another scene, reached from the main scene the way its button goes there.
    void Scene(const char* name) {
        EnterMainScene();
        Qent::SceneManager::LoadScene(name);
        ASSERT_TRUE(RunUntil([&] { return Qent::SceneManager::GetActiveSceneName() == name; }, 30)) << name;
        Frames(Seconds(1.0f));
        flow = nullptr;
        play = nullptr;
    }

    std::vector<Qent::Button*> PressableButtons() {
        std::vector<Qent::Button*> out;
        for (Qent::Button* b : Qent::FindObjectsOfType<Qent::Button>()) {
            if (Pressable(b)) out.push_back(b);
        }
        std::sort(out.begin(), out.end(),
                  [](Qent::Button* a, Qent::Button* b) { return ButtonId(a) < ButtonId(b); });
        return out;
    }

    // What the player sees: the scene, its panels and state, and the buttons they can press.
    std::string Signature() {
        std::ostringstream s;
        s << Qent::SceneManager::GetActiveSceneName();
        if (flow) {
            s << " state " << flow->state << " phase " << flow->playPhase << " panels";
            for (int p : Shown()) s << " " << p;
        }
        s << " |";
        for (Qent::Button* b : PressableButtons()) s << " " << ButtonId(b);
        return s.str();
    }

    Qent::Button* FindButton(const std::string& id) {
        for (Qent::Button* b : PressableButtons()) {
            if (ButtonId(b) == id) return b;
        }
        return nullptr;
    }

    // Pours started since `before` (a row that was unused and now is not).
    int PoursStartedSince(const PourTable& before) const {
        int started = 0;
        for (int i = 0; i < 3; ++i) {
            if (before[i][kPourPhase] == kPourUnused && play->pours[i][kPourPhase] != kPourUnused) ++started;
        }
        return started;
    }

    // Presses a button like a finger and lets what it opens settle; false when the press poured.
    bool Press(Qent::Button* button) {
        Qent::Vector2 at;
        if (!CentreOf(button->gameObject(), at)) return true;
        // A press that leaves the scene takes the controller with it: ask for the live one each frame.
        const auto live = [] { return PlayerController::Instance.Get(); };
        const PourTable before = live() ? live()->pours : PourTable{};
        const PlayerController* pressedOn = live();
        bool poured = false;
        Qent::InputFeed::PointerDown(at.x, at.y);
        for (int i = 0; i < 5; ++i) {
            if (i == 2) Qent::InputFeed::PointerUp(at.x, at.y);
            Frames(1);
            if (live() && live()->pourState == kPourPressing) poured = true;
        }
        play = live();
        if (play && play == pressedOn && PoursStartedSince(before) > 0) poured = true;
        Frames(Seconds(0.6f));
        play = live();
        flow = MainController::Instance.Get();
        return !poured;
    }

    // The screen now shows a way on: a button to press, or a countdown that moves on by itself.
    bool WayOn() {
        if (!PressableButtons().empty()) return true;
        for (int i = 0; i < Seconds(8); ++i) {
            engine->Step();
            if (!PressableButtons().empty()) return true;
        }
        return false;
    }

    // Every path of up to `depth` presses from each start; `visit` sees each screen once per start.
    void Walk(const std::vector<Start>& starts, size_t depth, const Visit& visit) {
        for (const Start& start : starts) {
            std::set<std::string> seen;
            std::vector<std::vector<std::string>> queue = {{}};
            for (size_t at = 0; at < queue.size(); ++at) {
                const std::vector<std::string> path = queue[at];
                // Every press but the last replays what was found before; the last one is watched.
                Fresh();
                start.setUp(*this);
                if (HasFatalFailure()) return;
                const std::string home = Qent::SceneManager::GetActiveSceneName();
                bool replayed = true;
                for (size_t i = 0; i + 1 < path.size() && replayed; ++i) {
                    Qent::Button* b = FindButton(path[i]);
                    replayed = b && (Press(b), Qent::SceneManager::GetActiveSceneName() == home);
                }
                if (!replayed) continue;
                if (!path.empty()) {
                    Qent::Button* b = FindButton(path.back());
                    if (!b) continue;
                    const bool leaves = LeavesTheScene(b);
                    EXPECT_TRUE(Press(b)) << start.name << ": " << Describe(path) << " started a pour";
                    if (leaves || Qent::SceneManager::GetActiveSceneName() != home) {
                        tried.push_back(std::string(start.name) + ": " + Describe(path) +
                                        "  ->  leaves the scene");
                        continue;
                    }
                }
                const std::string here = Signature();
                if (!seen.insert(here).second) {
                    tried.push_back(std::string(start.name) + ": " + Describe(path) +
                                    "  ->  a screen seen before");
                    continue;
                }
                tried.push_back(std::string(start.name) + ": " + Describe(path) + "  ->  " +
                                here.substr(0, here.find('|')));
                if (path.size() < depth) {
                    for (Qent::Button* b : PressableButtons()) {
                        std::vector<std::string> longer = path;
                        longer.push_back(ButtonId(b));
                        queue.push_back(std::move(longer));
                    }
                }
                visit(start, path, here);
            }
        }
    }

    // Run after each new engine starts, before any scene (the window shape, for instance).
    std::function<void()> beforeScenes;
    std::vector<std::string> tried;

private:
    // A click that loads another scene.
    static bool LeavesTheScene(Qent::Button* button) {
        const auto* b = button->GetComponent<BtnManager>();
        return b && BtnManager::SceneForNumber(b->targetScene) != nullptr;
    }
};

}  // namespace QentGame::Testing
