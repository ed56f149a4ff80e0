// The autoplay bot on the last levels, where a ball scores only inside a window a tenth of a percent wide
// at level 100. Every pour is a whole number of frames, so at 60 frames a second some balls fall between
// two frame counts: the bot must score every ball some timing scores, give the others away at once rather
// than wait, and win levels 96 to 100 and the wrap to level 1 where the frame is short enough.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Autoplay.h"
#include "content/Content.h"
#include "content/scenes/MainSceneBoard.h"
#include "gameplay/LevelRules.h"
#include "gameplay/PlayerController.h"
#include "gameplay/PourFlow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "shell/GlobalHelper.h"
#include "shell/LoadSceneManager.h"
#include "flow/MainController.h"
#include "shell/PrefKeys.h"
#include "shell/ShellFixture.h"

namespace QentGame::Testing {
namespace {

using Board = MainSceneBoardSettings;

// Holds a pour for `frames` frames and lets its stream run in, as the level play does frame by frame;
// returns the fill amount the ball then holds.
float Pour(float fill, int frames, float dt) {
    const std::vector<PathSpan> path{{0.0f, 9.0f}, {9.0f, 16.0f}};
    const float travel = dt * Board::kStreamSpeed;
    PourTable pours{};
    pours[0] = {kPourHeld, 0.0f, 0.0f};
    std::vector<PieceSpan> pieces;
    for (int frame = 0; pours[0][kPourPhase] != kPourFinished; ++frame) {
        if (frame == frames) {
            pours[0][kPourPhase] = kPourTravelling;
        } else if (frame < frames) {
            pours[0][kPourHead] += travel;
        }
        fill += PourFlow::Step(pours, path, travel, pieces).inflow * Board::kFillPerLength;
    }
    return fill;
}

struct Ball {
    float capacity;
    float target;
    float dt;

    float PerFrame() const { return Board::kStreamSpeed * dt * Board::kFillPerLength; }
};

enum class Verdict { kScores, kCannot, kKnifeEdge };

// Whether some hold scores the ball; pours add up, so one pour stands for any set of them. A hold that
// lands within a hair of an edge is left out either way: the float sums of other pours of the same length
// may fall on the other side.
Verdict SomeTimingScores(const Ball& b) {
    constexpr float kHair = 0.002f;  // percent; the sums of a 5,000-frame pour drift by about 0.004
    const int around = static_cast<int>(b.capacity / b.PerFrame());
    Verdict verdict = Verdict::kCannot;
    for (int n = std::max(1, static_cast<int>(around * b.target / 100.0f) - 3); n <= around + 3; ++n) {
        const float percent = LevelRules::FillPercent(Pour(0.0f, n, b.dt), b.capacity);
        if (percent >= b.target + kHair && percent < 100.0f - kHair) return Verdict::kScores;
        if (percent >= b.target - kHair && percent < 100.0f + kHair) verdict = Verdict::kKnifeEdge;
    }
    return verdict;
}

// The bot's pours on an empty ball, each planned from the fill the last one left. Returns the final fill
// percent; `gaveUp` tells whether a plan found the ball unscorable.
float BotPlays(const Ball& b, bool& gaveUp) {
    float fill = 0.0f;
    gaveUp = false;
    for (int poursLeft = LevelRules::kPoursPerBall; poursLeft > 0; --poursLeft) {
        const float aim = b.target + (100.0f - b.target) * 0.5f;
        const PourPlan plan =
            PourHand::PlanScoring({fill, b.capacity, b.PerFrame(), b.target}, aim, poursLeft);
        gaveUp = gaveUp || !plan.scores;
        if (plan.frames <= 0) break;
        fill = Pour(fill, plan.frames, b.dt);
        if (LevelRules::Scores(LevelRules::FillPercent(fill, b.capacity), b.target)) break;  // judged here
    }
    return LevelRules::FillPercent(fill, b.capacity);
}

// Balls from the smallest to the largest (scale 1 to 2 on both axes) on the levels whose window is
// narrowest, at 60 and at 1000 frames a second.
TEST(AutoplayPlan, ScoresEveryBallSomeTimingScoresAndOverfillsTheRest) {
    int unscorable = 0;
    for (float dt : {1.0f / 60.0f, 0.001f}) {
        for (int level : {1, 50, 90, 94, 95, 96, 97, 98, 99, 100}) {
            for (int step = 0; step < 60; ++step) {
                // Scale x times scale y, off the round values whose frame counts fill a ball exactly.
                const float area = 1.0f + 3.0f * (static_cast<float>(step) + 0.37f) / 60.0f;
                const Ball b{LevelRules::Capacity(2.0f, 2.0f * area), LevelRules::TargetPercent(level), dt};
                const std::string where = "level " + std::to_string(level) + " area " + std::to_string(area) +
                                          " dt " + std::to_string(dt);
                bool gaveUp = false;
                const float fill = BotPlays(b, gaveUp);
                const Verdict verdict = SomeTimingScores(b);
                if (verdict == Verdict::kKnifeEdge) continue;
                if (verdict == Verdict::kScores) {
                    EXPECT_TRUE(LevelRules::Scores(fill, b.target)) << where << ": ended at " << fill;
                    EXPECT_FALSE(gaveUp) << where;
                } else {
                    ++unscorable;
                    EXPECT_TRUE(gaveUp) << where;
                    // Overfilled by the least pour: the round ends as soon as that stream is in.
                    EXPECT_GE(fill, 100.0f) << where;
                    EXPECT_LT(fill, 100.0f + LevelRules::FillPercent(b.PerFrame(), b.capacity)) << where;
                    EXPECT_EQ(dt, 1.0f / 60.0f) << where << ": a thousandth of a second pours under 0.1%";
                }
            }
        }
    }
    EXPECT_GT(unscorable, 0) << "the table no longer holds a ball that falls between two frame counts";
}

// The single-player bot on the real scenes from a saved world and level.
class AutoplayLevels : public ShellTest {
protected:
    void SetUp() override {}  // each test picks its frame time first

    void Start(float seconds) {
        frameSeconds = seconds;
        ShellTest::SetUp();
        RegisterResources();
        RegisterScenes();
    }

    int Frames(float gameSeconds) const { return static_cast<int>(gameSeconds / frameSeconds); }

    // From the intro to the ready panel, then the saved world and level, then the bot.
    AutoplayBot* BotFrom(int world, int level, int reached) {
        Qent::SceneManager::LoadScene("IntroScene");
        const bool ready = RunUntil(
            [] {
                const LoadSceneManager* loader = LoadSceneManager::Instance.Get();
                const MainController* flow = MainController::Instance.Get();
                return Qent::SceneManager::GetActiveSceneName() == "MainScene" && flow &&
                       flow->PanelShown(1) && (!loader || !loader->loading);
            },
            Frames(15.0f));
        if (!ready) return nullptr;
        Qent::PlayerPrefs::SetInt(PrefKeys::kWorld, world);
        GlobalHelper::SetWorldRecord(world, level, reached, 0, true);
        Qent::PlayerPrefs::Save();
        if (!InstallAutoplay()) return nullptr;
        AutoplayBot* bot = Qent::FindObjectOfType<AutoplayBot>();
        if (bot) bot->quitWhenDone = false;
        return bot;
    }
};

// Level 96 of world 0 holds a ball that no whole number of frames scores at 60 frames a second: the bot
// says so and gives the round up at once instead of waiting with the ball half done.
TEST_F(AutoplayLevels, AtSixtyFramesASecondABallNoTimingScoresEndsTheRound) {
    Start(1.0f / 60.0f);
    AutoplayBot* bot = BotFrom(0, 96, 96);
    ASSERT_NE(bot, nullptr);
    testing::internal::CaptureStdout();
    const bool ended = RunUntil([&] { return bot->roundsLost + bot->roundsWon > 0; }, Frames(60.0f));
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ended) << "the bot is still on level 96 after a minute; " << bot->status;
    EXPECT_EQ(bot->roundsLost, 1);
    EXPECT_NE(out.find("autoplay: a ball no timing can score at 60 frames a second"), std::string::npos)
        << out;
    EXPECT_EQ(GlobalHelper::GetWorldRecord(0).currentLevel, 96);
}

// With a thousandth of a second a frame, one frame pours at most 0.075% of the smallest ball, under the
// 0.1% window of level 100, so every ball has a scoring frame count: levels 96 to 100 are won, world 0
// starts over at level 1, and that is won too.
TEST_F(AutoplayLevels, WinsTheLastFiveLevelsAndTheWrapToLevelOne) {
    Start(0.001f);
    AutoplayBot* bot = BotFrom(0, 96, 96);
    ASSERT_NE(bot, nullptr);
    bot->roundsToWin = 6;
    std::vector<int> levelsWon;
    int counted = 0;
    RunUntil(
        [&] {
            if (bot->roundsWon > counted) {
                counted = bot->roundsWon;
                levelsWon.push_back(PlayerController::run.level);
            }
            return bot->roundsWon >= 6 || bot->roundsLost > 0;
        },
        Frames(600.0f));
    EXPECT_EQ(levelsWon, (std::vector<int>{96, 97, 98, 99, 100, 1})) << bot->status;
    EXPECT_EQ(bot->roundsLost, 0) << bot->status;
    const WorldRecord record = GlobalHelper::GetWorldRecord(0);
    EXPECT_EQ(record.currentLevel, 2);
    EXPECT_EQ(record.reachedLevel, GlobalGameHelper::levelCap + 1);
}

}  // namespace
}  // namespace QentGame::Testing
