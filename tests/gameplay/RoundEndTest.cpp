// The end of a round: saved progress, reward points, the lost-round score, what shows next, and
// whether a continue can be bought.
#include <filesystem>

#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace QentGame::Testing {
namespace {

// Starts a round on the given record and wins it at once.
void WinRound(PlayTest& t, PlayerController& play, MainController& flow, int world, int current,
              int reached) {
    (void)t;
    // The previous case left the phase at kRoundOver, so both values are put back to let a new
    // round start.
    flow.playPhase = kRoundIdle;
    flow.startEnabled = 1;
    Qent::PlayerPrefs::SetInt("World", world);
    Qent::PlayerPrefs::SetInt("WorldMax", world);
    // The remote push recounts the total from the records, so it starts consistent with them.
    Qent::PlayerPrefs::SetInt("TotalLevel", reached - 1);
    GlobalHelper::SetWorldRecord(world, current, reached, 3, true);
    play.StartRound();
    // Marks the round as won without playing a ball; StartEndRound then does the saving and the
    // paying.
    play.roundWon = true;
    play.StartEndRound();
}

TEST_F(PlayTest, WinningSavesTheNextLevelAndPaysTheReward) {
    struct Case {
        int current, reached;
        int nextCurrent, nextReached, attempts;
        int totalAdded;
        float reward;
    };
    // Every case starts with 3 attempts. Winning the newest level (1/1) moves both numbers on,
    // adds 1 to the total and pays 20; a replay (3/7) moves just the current level and pays 10.
    // Attempts go to 0 when the next level is the newest one, as in 6/7. After level 100 the
    // current level wraps to 1, and reached becomes 101 the first time, with attempts going from 3
    // to 4.
    for (const Case& c :
         {Case{1, 1, 2, 2, 0, 1, 20.0f}, Case{3, 7, 4, 7, 3, 0, 10.0f}, Case{6, 7, 7, 7, 0, 0, 10.0f},
          Case{100, 100, 1, 101, 4, 1, 20.0f}, Case{100, 101, 1, 101, 3, 0, 10.0f}}) {
        // The reward outlives a round, so it is cleared to measure each win alone.
        MainController::run.pendingReward = 0.0f;
        WinRound(*this, *play, *flow, 0, c.current, c.reached);
        const int totalBefore = c.reached - 1;
        const WorldRecord record = GlobalHelper::GetWorldRecord(0);
        EXPECT_EQ(record.currentLevel, c.nextCurrent) << c.current << "/" << c.reached;
        EXPECT_EQ(record.reachedLevel, c.nextReached) << c.current << "/" << c.reached;
        EXPECT_EQ(record.attempts, c.attempts) << c.current << "/" << c.reached;
        EXPECT_EQ(Qent::PlayerPrefs::GetInt("TotalLevel", 0) - totalBefore, c.totalAdded) << c.current;
        EXPECT_FLOAT_EQ(MainController::run.pendingReward, c.reward) << c.current;
        EXPECT_EQ(flow->playPhase, kRoundOver);
        // 70 frames are a little over the 1 s delay.
        Frames(70);
        EXPECT_EQ(flow->state, kStateResult) << "a won round shows the result after 1 s";
    }
    // The level file (named after the world the scene started with) is written empty at every end.
    ASSERT_TRUE(std::filesystem::exists(dataDir + "/LevelWorld_0.txt"));
    EXPECT_EQ(std::filesystem::file_size(dataDir + "/LevelWorld_0.txt"), 0u);
}

// The score is more than the balls of this round: two balls landed on level 4 give 17. The loss
// leaves the current level at 4.
TEST_F(PlayTest, LosingLevelFourWithTwoBallsCountsSeventeenPoints) {
    WriteRecord(0, 4, 4, 0);
    StartAndBuild();
    for (int i = 0; i < 2; ++i) {
        play->fillPercent = 95.0f;
        play->JudgeFill(FillCheck::kSettled);
        // The next ball has to be in place before it can be judged.
        ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady; }));
    }
    play->fillPercent = 20.0f;
    play->JudgeFill(FillCheck::kFinal);
    EXPECT_EQ(ScoreManager::Instance->ResultBest(), 17);
    EXPECT_EQ(ScoreManager::Instance->SessionBest(), 17);
    EXPECT_EQ(GlobalHelper::GetWorldRecord(0).currentLevel, 4);
}

TEST_F(PlayTest, AnUnderfilledEndWaitsForATapWhileAnOverfillShowsTheResult) {
    struct Case {
        float fill;
        bool waitsForTap;
    };
    // Level 100 has a target of 99.9, so 99.8 is just short and 100 is already too full. Both lose
    // the round, but they differ in what shows afterwards.
    for (const Case& c : {Case{99.8f, true}, Case{100.0f, false}}) {
        flow->playPhase = kRoundIdle;
        flow->startEnabled = 1;
        WriteRecord(0, 100, 100, 0);
        StartAndBuild();
        EXPECT_FLOAT_EQ(play->targetPercent, 99.9f);
        play->fillPercent = c.fill;
        play->JudgeFill(FillCheck::kFinal);
        EXPECT_EQ(flow->playPhase, kRoundOver);
        Frames(70);
        // The mission overlay serves as the card that waits for the tap, and the result is held
        // back until it is dismissed.
        EXPECT_EQ(play->missionOverlay->activeSelf(), c.waitsForTap) << c.fill;
        EXPECT_EQ(flow->state == kStateResult, !c.waitsForTap) << c.fill;
        if (c.waitsForTap) {
            play->DismissMissionCard();
            EXPECT_EQ(flow->state, kStateResult);
            EXPECT_FALSE(play->missionOverlay->activeSelf());
        }
        RunUntil([&] { return flow->startEnabled == 1; }, 60);
    }
}

// roundWon is set on purpose: the idle phase alone must stop the end, even after 90 frames, well
// past the 1 s delay of a real one.
TEST_F(PlayTest, AnEndWithoutARunningRoundDoesNothing) {
    flow->playPhase = kRoundIdle;
    Qent::PlayerPrefs::SetInt("TotalLevel", 4);
    play->roundWon = true;
    play->StartEndRound();
    Frames(90);
    EXPECT_EQ(Qent::PlayerPrefs::GetInt("TotalLevel", 0), 4);
    EXPECT_EQ(flow->state, kStateReady);
}

TEST_F(PlayTest, ContinueCanBePaidOnlyWithCoinsASecondStickAndALaterWorld) {
    struct Case {
        int coins;
        const char* sticks;
        bool needsSecondStick;
        int afterWorld, worldMax;
        bool canPay;
    };
    // The price is 20 coins, so 19 fail. A list of ",0," holds one stick and is enough when no
    // second one is required. The highest world must be above afterWorld: 3 passes for 2, but 2
    // does not.
    const Case cases[] = {
        {20, ",0,5,", true, -1, 0, true}, {19, ",0,5,", true, -1, 0, false}, {50, ",0,", true, -1, 0, false},
        {50, ",0,", false, -1, 0, true},  {50, ",0,5,", true, 2, 3, true},   {50, ",0,5,", true, 2, 2, false},
    };
    for (const Case& c : cases) {
        // Takes a difference, so the balance is brought to the case's amount: from 20 to 19 it
        // adds -1.
        GlobalHelper::AddSavedCoins(c.coins - GlobalHelper::GetCoins());
        Qent::PlayerPrefs::SetString("StickUnlocked", c.sticks);
        play->Start();  // re-reads the stick list and the highest world
        // Has to follow Start, which would overwrite it with the saved value.
        PlayerController::run.worldMax = c.worldMax;
        flow->continueNeedsSecondStick = c.needsSecondStick;
        flow->continueAfterWorld = c.afterWorld;
        EXPECT_EQ(play->CanPayContinue(), c.canPay) << c.coins << " " << c.sticks << " " << c.afterWorld;
    }
}

}  // namespace
}  // namespace QentGame::Testing
