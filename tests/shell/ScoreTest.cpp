/*
 * Checks how points turn into the round's score, the session best and the saved high score. The
 * fixture records both static score events in vectors, and the tests compare these with the
 * manager's getters and the stored preference. Listeners are added before the manager exists and
 * one engine step runs its Start, so each test begins with a round already reset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ShellFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "shell/ScoreManager.h"

using namespace QentGame;
using namespace QentGame::Testing;
using Qent::PlayerPrefs;

namespace {

class Score : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Both listeners capture this fixture while the events are static, so TearDown has to
        // clear them before the vectors are destroyed.
        ScoreManager::ScoreChanged.Add([this](int32_t s) { scores.push_back(s); });
        ScoreManager::HighScoreChanged.Add([this](int32_t s) { highs.push_back(s); });
        score = Qent::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        engine->Step();  // Start: session best 0, then Reset
    }
    void TearDown() override {
        ScoreManager::ScoreChanged.Clear();
        ScoreManager::HighScoreChanged.Clear();
        ShellTest::TearDown();
    }

    ScoreManager* score = nullptr;
    std::vector<int32_t> scores, highs;
};

}  // namespace

TEST_F(Score, FreshInstallFirstPointSavesTheBest) {
    EXPECT_EQ(score->HighScore(), 0);
    EXPECT_EQ(score->StartHighScore(), 0);
    EXPECT_EQ(score->Counter(), 10);
    EXPECT_EQ(score->CounterMax(), 10);
    score->AddScore(1);
    // Exactly one entry also shows that Start and its Reset raised no score event.
    EXPECT_EQ(scores, (std::vector<int32_t>{1}));
    EXPECT_EQ(highs, (std::vector<int32_t>{1}));
    EXPECT_EQ(PlayerPrefs::GetInt("HIGHSCORE", 0), 1);
}

TEST_F(Score, ATieDoesNotSaveAndNegativePointsNeverLowerTheBests) {
    PlayerPrefs::SetInt("HIGHSCORE", 5);
    // Start has already read the empty preferences, so Reset is needed to take in the stored 5.
    score->Reset();
    score->AddScore(5);
    EXPECT_TRUE(highs.empty());
    EXPECT_EQ(score->SessionBest(), 5);
    score->AddScore(-3);
    EXPECT_EQ(score->Score(), 2);
    EXPECT_EQ(score->HighScore(), 5);
    EXPECT_EQ(score->SessionBest(), 5);
    EXPECT_EQ(scores, (std::vector<int32_t>{5, 2}));
    // The score goes 5, 2, 6; only the 6 passes the best of 5, so it is the one high score event.
    score->AddScore(4);
    EXPECT_EQ(highs, (std::vector<int32_t>{6}));
    EXPECT_EQ(score->StartHighScore(), 5);  // the best before this round
}

TEST_F(Score, ResultBestKeepsTheSessionBestFromBeforeTheRound) {
    score->AddScore(7);
    // Reset copies the session best of 7 into the result best. The 9 scored next raises the
    // session best alone, until SetResultBest hands it over.
    score->Reset();
    EXPECT_EQ(score->ResultBest(), 7);
    EXPECT_EQ(score->Score(), 0);
    score->AddScore(9);
    EXPECT_EQ(score->ResultBest(), 7);
    score->SetResultBest(score->SessionBest());
    EXPECT_EQ(score->ResultBest(), 9);
}

TEST_F(Score, TheSessionBestStartsAgainWithTheAppButTheHighScoreStays) {
    score->AddScore(12);
    Restart();
    auto* again = Qent::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    engine->Step();
    EXPECT_EQ(again->SessionBest(), 0);
    EXPECT_EQ(again->HighScore(), 12);
}

TEST_F(Score, ASecondManagerInALaterSceneRemovesItself) {
    score->AddScore(3);
    Qent::SceneManager::Register(
        "ScoreTestLater", [] { Qent::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>(); });
    Qent::SceneManager::LoadScene("ScoreTestLater");
    engine->Step();
    engine->Step();
    // The first manager outlives the scene change with its score of 3; the one made by the later
    // scene is the one to go.
    EXPECT_EQ(ScoreManager::Instance.Get(), score);
    EXPECT_EQ(Qent::FindObjectsOfType<ScoreManager>().size(), 1u);
    EXPECT_EQ(score->Score(), 3);
}

TEST_F(Score, TheScoreAndTheBestHoldAtTheLargestNumber) {
    score->AddScore(INT32_MAX);
    // The sum must stop at the limit: a wrapped 32-bit result would be -2147483644.
    score->AddScore(5);
    EXPECT_EQ(score->Score(), INT32_MAX);
    EXPECT_EQ(score->HighScore(), INT32_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("HIGHSCORE", 0), INT32_MAX);
}
