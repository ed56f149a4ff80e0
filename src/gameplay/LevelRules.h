#pragma once
// The numbers that decide a ball: how full it must be, how full it is, and what its fill looks like.
// Kept free of the engine so every rule can be checked on its own.

namespace QentGame {

class LevelRules {
public:
    // A ball has five chances to score in a round; the fifth one wins it.
    static constexpr int kBallsToWin = 5;
    static constexpr int kPoursPerBall = 3;
    static constexpr float kPi = 3.1415927f;

    // Level 1 needs 90 percent, each level a tenth more: level 100 needs 99.9.
    static float TargetPercent(int level);

    // A ball scores at or above the target and strictly below full; exactly 100 is an overflow.
    static bool Scores(float fillPercent, float targetPercent);

    static float Capacity(float ballWidth, float ballHeight);

    // Percent of the capacity; an unbuilt ball (capacity 0) reads as empty instead of dividing by zero.
    static float FillPercent(float fillAmount, float capacity);

    // Visible fill level (0 empty, 0.5 half, 1 full) of a ball that holds `fillAmount`. The lower half
    // and the upper half mirror each other. At or above the capacity the level is exactly 1 (the
    // mirrored volume would be negative there), and an empty or unbuilt ball is 0, so the result is
    // never NaN.
    static float FillLevel(float fillAmount, float capacity, float ballWidth, float ballHeight);
};

}  // namespace QentGame
