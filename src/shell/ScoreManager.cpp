/*
 * Counts the points of a round and keeps three bests beside them: the saved one, the one of this
 * session and the one for the result panel. Reset starts a round from the saved best, and AddScore
 * raises the values and tells the listeners.
 */
#include "shell/ScoreManager.h"

#include "platform/core/Math.h"
#include "platform/engine/PlayerPrefs.h"
#include "shell/ClaimInstance.h"
#include "shell/PrefKeys.h"

namespace QentGame {

void ScoreManager::Awake() {
    ClaimInstance(Instance, this, InstanceLife::kWholeRun);
}

void ScoreManager::Start() {
    // Must come before Reset, which copies it into resultBest_.
    sessionBest_ = 0;
    Reset();
}

void ScoreManager::Update() {
    ReclaimInstanceIfEmpty(Instance, this);
}

void ScoreManager::Reset() {
    counterMax_ = 10;
    score_ = 0;
    counter_ = 10;
    // startHighScore_ keeps the best from before the round while highScore_ rises with the score.
    highScore_ = startHighScore_ = Qent::PlayerPrefs::GetInt(PrefKeys::kHighScore, 0);
    resultBest_ = sessionBest_;
}

void ScoreManager::AddScore(int32_t points) {
    score_ = Qent::SaturatingAdd(score_, points);
    // Listeners run before the bests are updated, so HighScore() still gives the old value here.
    ScoreChanged.Invoke(score_);
    if (score_ > highScore_) {
        highScore_ = score_;
        Qent::PlayerPrefs::SetInt(PrefKeys::kHighScore, score_);
        Qent::PlayerPrefs::Save();
        HighScoreChanged.Invoke(highScore_);
    }
    if (score_ > sessionBest_) sessionBest_ = score_;
}

}  // namespace QentGame
