#pragma once
// Points of the running round, the best score ever (saved as "HIGHSCORE") and the two run values
// the result panel shows.
#include <cstdint>
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace QentGame {

class ScoreManager : public Qent::Component {
public:
    static inline Qent::Ref<ScoreManager> Instance{nullptr};

    // Listeners add themselves and remove their id when they go.
    static inline Qent::Event<int32_t> ScoreChanged;
    static inline Qent::Event<int32_t> HighScoreChanged;
    // A new run: nobody listens.
    static void ResetRunState() {
        ScoreChanged.Clear();
        HighScoreChanged.Clear();
    }

    int32_t Score() const { return score_; }
    int32_t HighScore() const { return highScore_; }
    int32_t StartHighScore() const { return startHighScore_; }
    int32_t SessionBest() const { return sessionBest_; }
    void SetSessionBest(int32_t v) { sessionBest_ = v; }
    int32_t ResultBest() const { return resultBest_; }
    void SetResultBest(int32_t v) { resultBest_ = v; }
    int32_t Counter() const { return counter_; }
    int32_t CounterMax() const { return counterMax_; }

    void Reset();
    void AddScore(int32_t points);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    int32_t score_ = 0;
    int32_t highScore_ = 0;
    int32_t startHighScore_ = 0;
    int32_t sessionBest_ = 0;
    int32_t resultBest_ = 0;
    int32_t counter_ = 0;
    int32_t counterMax_ = 0;
};

}  // namespace QentGame
