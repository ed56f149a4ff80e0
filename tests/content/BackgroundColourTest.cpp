// The play background takes a random colour of its palette after every round. Whichever it takes, every
// button, the coin counter's coin and every title and number of the main scene stand out from it
// (contrast at least 3:1), between rounds, during a round and at the result of a lost and of a won level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/MainSceneFixture.h"
#include "platform/engine/Camera.h"
#include "support/LayoutCheck.h"

namespace QentGame::Testing {
namespace {

class BackgroundColours : public MainSceneTest {
protected:
    // Every colour of the palette in turn, each applied at once, and what does not stand out on it.
    std::string ProblemsOnEveryColour(const char* screen) {
        std::string found;
        const GlobalGameHelper* helper = GlobalGameHelper::Instance.Get();
        EXPECT_NE(helper, nullptr);
        if (!helper) return found;
        EXPECT_GE(helper->backgroundColors.size(), 5u) << "the palette";
        for (int i = 0; i < static_cast<int>(helper->backgroundColors.size()); ++i) {
            PlayerController::ApplyBackgroundColor(i, 0.0f);
            Frames(2);
            EXPECT_EQ(Qent::Camera::main()->backgroundColor,
                      helper->backgroundColors[static_cast<size_t>(i)]);
            std::vector<Qent::GameObject*> coins;
            if (Qent::Transform* coin = flow->panels[0]->transform()->Find("CoinPlate")->Find("CoinIcon"))
                coins.push_back(coin->gameObject());
            for (const LayoutProblem& p : LayoutCheck::Run(coins)) {
                if (p.kind == LayoutProblem::Kind::Contrast)
                    found += std::string(screen) + ", colour " + std::to_string(i) + ": " + p.what + "\n";
            }
        }
        return found;
    }
};

TEST_F(BackgroundColours, EveryButtonIconAndTitleStandsOutOnEveryColour) {
    UseWindowShape(kWindowShapes[0]);
    EnterMainScene();
    std::string problems = ProblemsOnEveryColour("between rounds");
    StartRoundByHand();
    problems += ProblemsOnEveryColour("during a round");
    LoseBallByHand();
    ASSERT_TRUE(RunUntil([&] { return flow->state == kStateResult; }, Seconds(10)));
    Frames(Seconds(3.2f));
    problems += ProblemsOnEveryColour("at the result of a lost level");
    ASSERT_TRUE(Click("NextButton"));
    Frames(Seconds(0.6f));
    if (play->missionOverlay->activeSelf()) TapAt(BoardPoint());
    ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady && GlobalGameHelper::run.inputCooldown < 1; }, 300));
    while (flow->playPhase == 1 && !HasFatalFailure()) ScoreBallByHand();
    ASSERT_TRUE(RunUntil([&] { return flow->state == kStateResult; }, Seconds(10)));
    Frames(Seconds(3.2f));
    ASSERT_EQ(play->roundWon, 1);
    problems += ProblemsOnEveryColour("at the result of a won level");
    EXPECT_EQ(problems, "");
}

}  // namespace
}  // namespace QentGame::Testing
