// The whole single-player loop through the real scenes with real pointer input: the intro moves on
// to the ready panel, the bot wins a level, the result pays "+2", the next round starts from the
// result, the back button returns to the ready panel, and the intro's play button comes back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/Autoplay.h"
#include "content/Content.h"
#include "gameplay/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GlobalHelper.h"
#include "shell/LoadSceneManager.h"
#include "flow/MainController.h"
#include "shell/ShellFixture.h"

namespace QentGame::Testing {
namespace {

using Qent::GameObject;
using Qent::SceneManager;

class FlowEndToEnd : public ShellTest {
protected:
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine->Step();
        }
        return done();
    }

    // Presses and releases the pointer over the middle of a shown button; the interface sees it within
    // the next two frames.
    static bool Click(const char* name) {
        GameObject* go = GameObject::Find(name);
        if (!go || !go->activeInHierarchy()) return false;
        auto* rect = dynamic_cast<Qent::RectTransform*>(go->transform());
        Qent::Canvas* canvas = go->GetComponentInParent<Qent::Canvas>();
        if (!rect || !canvas) return false;
        Qent::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const Qent::Vector2 at = canvas->WorldToScreen((corners[0] + corners[2]) * 0.5f);
        Qent::InputFeed::PointerDown(at.x, at.y);
        Qent::InputFeed::PointerUp(at.x, at.y);
        return true;
    }

    static std::vector<int> Shown(const MainController& flow) {
        std::vector<int> shown;
        for (int i = 0; i < static_cast<int>(flow.panels.size()); ++i) {
            if (flow.PanelShown(i)) shown.push_back(i);
        }
        return shown;
    }

    static std::vector<std::string> CoinPopups(const MainController& flow) {
        std::vector<std::string> texts;
        Qent::Transform* overlay = flow.panels[0]->transform();
        for (int i = 0; i < overlay->childCount(); ++i) {
            GameObject* child = overlay->GetChild(i)->gameObject();
            if (child->name == "CoinPopup" && !Qent::IsDestroyed(child)) {
                texts.push_back(child->GetComponent<Qent::Text>()->text);
            }
        }
        return texts;
    }

    static bool InMainSceneReady() {
        const LoadSceneManager* loader = LoadSceneManager::Instance.Get();
        const MainController* flow = MainController::Instance.Get();
        return SceneManager::GetActiveSceneName() == "MainScene" && flow && flow->PanelShown(1) &&
               (!loader || !loader->loading);
    }
};

TEST_F(FlowEndToEnd, FromTheIntroThroughAWonLevelAndBack) {
    Qent::LogCapture log;
    RegisterResources();
    RegisterScenes();
    ASSERT_TRUE(InstallAutoplay());
    AutoplayBot* bot = Qent::FindObjectOfType<AutoplayBot>();
    ASSERT_NE(bot, nullptr);
    bot->quitWhenDone = false;
    bot->roundsToWin = 2;
    SceneManager::LoadScene("IntroScene");

    // The intro's loader moves on to the ready panel by itself on a first start.
    ASSERT_TRUE(RunUntil(InMainSceneReady, 600));
    MainController* flow = MainController::Instance.Get();
    EXPECT_EQ(Shown(*flow), (std::vector<int>{1}));
    EXPECT_EQ(flow->state, kStateReady);
    EXPECT_EQ(GlobalHelper::GetCoins(), 0);

    // The bot presses play and wins the level; the result pays the level's reward.
    ASSERT_TRUE(RunUntil([&] { return flow->state == kStateResult; }, 8000)) << bot->status;
    ASSERT_TRUE(PlayerController::Instance->roundWon);
    EXPECT_EQ(Shown(*flow), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(CoinPopups(*flow), (std::vector<std::string>{"+2"}));
    EXPECT_EQ(flow->coinText->text, "02");
    EXPECT_EQ(GlobalHelper::GetCoins(), 2);
    EXPECT_TRUE(flow->levelResultGroup->activeSelf());
    EXPECT_FALSE(flow->endlessResultGroup->activeSelf());
    EXPECT_EQ(flow->levelResultText->text, "");
    EXPECT_EQ(GlobalHelper::GetPlayTimes(), 1);
    const WorldRecord afterFirst = GlobalHelper::GetWorldRecord(0);
    EXPECT_EQ(afterFirst.currentLevel, 2);

    // The bot takes the next round from the result's own button.
    ASSERT_TRUE(RunUntil([&] { return flow->state == kStateInRound; }, 600));
    EXPECT_EQ(PlayerController::run.level, 2);
    ASSERT_TRUE(RunUntil([&] { return flow->state == kStateResult && bot->roundsWon == 2; }, 8000)) << bot->status;
    EXPECT_EQ(CoinPopups(*flow), (std::vector<std::string>{"+2"}));
    EXPECT_EQ(flow->coinText->text, "04");
    EXPECT_EQ(GlobalHelper::GetPlayTimes(), 2);

    // Back to the ready panel from the result.
    engine->Step();
    ASSERT_TRUE(Click("BackButton"));
    ASSERT_TRUE(RunUntil([&] { return flow->state == kStateReady; }, 5));
    EXPECT_EQ(Shown(*flow), (std::vector<int>{1}));
    EXPECT_EQ(flow->state, kStateReady);
    EXPECT_EQ(flow->playPhase, kRoundOver);

    // The options lead home to the intro, whose play button brings the ready panel back.
    ASSERT_TRUE(Click("ReadyOptionsButton"));
    // The menu pops in; press once it stands still.
    ASSERT_TRUE(RunUntil(
        [&] { return flow->PanelShown(5) && flow->panels[5]->transform()->localScale().x == 1.0f; }, 60));
    ASSERT_TRUE(Click("HomeButton"));
    ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveSceneName() == "IntroScene"; }, 5));
    engine->Step();
    ASSERT_TRUE(Click("PlayButton"));
    ASSERT_TRUE(RunUntil(InMainSceneReady, 600));
    EXPECT_EQ(MainController::Instance->coinText->text, "04");

    for (const Qent::LogEntry& e : log.Entries()) {
        EXPECT_NE(e.level, Qent::LogLevel::Error) << e.message;
    }
}

}  // namespace
}  // namespace QentGame::Testing
