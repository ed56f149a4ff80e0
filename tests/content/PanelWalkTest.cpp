// A walk over the main scene's panels: from each starting situation (between rounds, during a round,
// at the result, at the continue offer, during a two-player round) every button a finger can press is
// pressed, and from what it opens every button again, a few levels deep. Every screen reached must
// leave a pressable way on (or be on its way to one by itself), and no tap on the interface may start
// a pour. The paths tried are printed at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/MainSceneFixture.h"
#include "net/PlayerP2PNet.h"
#include "platform/engine/PlayerPrefs.h"
#include "shell/PrefKeys.h"

namespace QentGame::Testing {
namespace {

using Qent::GameObject;

// Where a button sits in the hierarchy, and what it does: enough to find it again after a replay.
std::string ButtonId(Qent::Button* button) {
    std::string path;
    for (Qent::Transform* t = button->transform(); t; t = t->parent())
        path = t->gameObject()->name + (path.empty() ? "" : "/") + path;
    if (const auto* b = button->GetComponent<BtnManager>()) path += "#" + std::to_string(b->actionId);
    return path;
}

// A click that leaves the main scene is a way on; the walk does not follow it.
bool LeavesTheScene(Qent::Button* button) {
    const auto* b = button->GetComponent<BtnManager>();
    return b && BtnManager::SceneForNumber(b->targetScene) != nullptr;
}

struct Start {
    const char* name;
    std::function<void(class PanelWalk&)> setUp;
};

class PanelWalk : public MainSceneTest {
public:
    // A new installation, a new run and a new main scene.
    void Fresh() {
        engine.reset();
        ResetRunValues();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        std::filesystem::create_directories(dataDir, ec);
        StartEngine();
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
        ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady && GlobalGameHelper::run.inputCooldown < 1; }, 300));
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

    // What the player sees: the panels, the state and the buttons they can press.
    std::string Signature() {
        std::ostringstream s;
        s << "state " << flow->state << " phase " << flow->playPhase << " panels";
        for (int p : Shown()) s << " " << p;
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

    std::vector<std::string> tried;
};

// "Panel5/Card/CloseButton#0" reads as "CloseButton"; a language item as "LanguageItem#601".
std::string Describe(const std::vector<std::string>& path) {
    std::string s;
    for (const std::string& id : path) {
        const size_t slash = id.rfind('/');
        std::string name = slash == std::string::npos ? id : id.substr(slash + 1);
        if (name.find("LanguageItem") == std::string::npos) name = name.substr(0, name.find('#'));
        s += (s.empty() ? "" : " > ") + name;
    }
    return s.empty() ? "(start)" : s;
}

TEST_F(PanelWalk, EveryPanelPathLeadsOnAndNoTapOnThemPours) {
    const std::vector<Start> starts = {
        {"between rounds", [](PanelWalk& w) { w.Ready(); }},
        {"during a round", [](PanelWalk& w) { w.Round(); }},
        {"during a round past the free hints", [](PanelWalk& w) { w.PaidHintRound(); }},
        {"at the result", [](PanelWalk& w) { w.Result(); }},
        {"at the continue offer", [](PanelWalk& w) { w.Offer(); }},
        {"during a two-player round", [](PanelWalk& w) { w.TwoPlayerRound(); }},
    };
    constexpr size_t kDepth = 3;
    for (const Start& start : starts) {
        std::set<std::string> seen;
        std::vector<std::vector<std::string>> queue = {{}};
        for (size_t at = 0; at < queue.size(); ++at) {
            const std::vector<std::string> path = queue[at];
            // Every press but the last replays what was found before; the last one is watched.
            Fresh();
            start.setUp(*this);
            if (HasFatalFailure()) return;
            bool replayed = true;
            for (size_t i = 0; i + 1 < path.size() && replayed; ++i) {
                Qent::Button* b = FindButton(path[i]);
                replayed = b && (Press(b), Qent::SceneManager::GetActiveSceneName() == "MainScene");
            }
            if (!replayed) continue;
            if (!path.empty()) {
                Qent::Button* b = FindButton(path.back());
                if (!b) continue;
                const bool leaves = LeavesTheScene(b);
                EXPECT_TRUE(Press(b)) << start.name << ": " << Describe(path) << " started a pour";
                if (leaves || Qent::SceneManager::GetActiveSceneName() != "MainScene") {
                    tried.push_back(std::string(start.name) + ": " + Describe(path) + "  ->  leaves the scene");
                    continue;
                }
            }
            const std::string here = Signature();
            if (!seen.insert(here).second) {
                tried.push_back(std::string(start.name) + ": " + Describe(path) + "  ->  a screen seen before");
                continue;
            }
            tried.push_back(std::string(start.name) + ": " + Describe(path) + "  ->  " +
                            here.substr(0, here.find('|')));
            if (path.size() < kDepth) {
                for (Qent::Button* b : PressableButtons()) {
                    std::vector<std::string> longer = path;
                    longer.push_back(ButtonId(b));
                    queue.push_back(std::move(longer));
                }
            }
            EXPECT_TRUE(WayOn()) << start.name << ": " << Describe(path) << " ends on a screen without a way on ("
                                 << here << ")";
        }
    }
    std::cout << "Panel paths tried (" << tried.size() << "):\n";
    for (const std::string& line : tried) std::cout << "  " << line << "\n";
}

}  // namespace
}  // namespace QentGame::Testing
