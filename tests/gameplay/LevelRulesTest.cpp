/*
 * Checks the arithmetic that turns a poured amount into a result, from the capacity of a ball of
 * given width and height, through the share and height of the fill, to the comparison with the
 * level's target. No engine or fixture is needed, as the functions are called with plain numbers
 * only.
 */
#include "gameplay/LevelRules.h"

#include <cmath>

#include <gtest/gtest.h>

namespace QentGame {
namespace {

TEST(LevelRules, TargetPercentRisesATenthPerLevel) {
    struct Case {
        int level;
        float percent;
    };
    // The target is 90 + (level - 1) / 10, so level 11 asks for 91. Level 100 asks for 99.9, which
    // still leaves room below 100 to score.
    for (const Case& c : {Case{1, 90.0f}, Case{2, 90.1f}, Case{11, 91.0f}, Case{100, 99.9f}}) {
        EXPECT_FLOAT_EQ(LevelRules::TargetPercent(c.level), c.percent) << "level " << c.level;
    }
}

TEST(LevelRules, OnlyAFillFromTheTargetUpToBelowFullScores) {
    struct Case {
        float fill;
        float target;
        bool scores;
    };
    // The target itself counts and 100 does not: at level 100 only fills from 99.9 to just under
    // 100 score.
    for (const Case& c : {Case{90.0f, 90.0f, true}, Case{89.99f, 90.0f, false}, Case{99.99f, 90.0f, true},
                          Case{100.0f, 90.0f, false}, Case{100.0f, 99.9f, false}, Case{99.8f, 99.9f, false},
                          Case{140.0f, 90.0f, false}}) {
        EXPECT_EQ(LevelRules::Scores(c.fill, c.target), c.scores) << c.fill << " vs " << c.target;
    }
}

TEST(LevelRules, FillLevelIsZeroHalfAndOneAtTheMarks) {
    const float w = 3.0f, h = 2.5f;
    const float capacity = LevelRules::Capacity(w, h);
    EXPECT_FLOAT_EQ(LevelRules::FillLevel(0.0f, capacity, w, h), 0.0f);
    EXPECT_NEAR(LevelRules::FillLevel(capacity * 0.5f, capacity, w, h), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(LevelRules::FillLevel(capacity, capacity, w, h), 1.0f);
    // The two halves mirror each other around the middle.
    const float low = LevelRules::FillLevel(capacity * 0.2f, capacity, w, h);
    const float high = LevelRules::FillLevel(capacity * 0.8f, capacity, w, h);
    EXPECT_NEAR(low + high, 1.0f, 1e-5f);
    EXPECT_LT(low, 0.5f);
}

TEST(LevelRules, FillLevelNeverTurnsIntoNaN) {
    const float w = 3.0f, h = 2.0f;
    const float capacity = LevelRules::Capacity(w, h);
    for (float amount : {capacity * 1.0001f, capacity * 2.0f, capacity + 1000.0f, -1.0f}) {
        const float level = LevelRules::FillLevel(amount, capacity, w, h);
        EXPECT_FALSE(std::isnan(level)) << amount;
        // Amounts beyond the capacity, even by a ten-thousandth, end at 1, and negative ones at 0.
        EXPECT_FLOAT_EQ(level, amount > 0 ? 1.0f : 0.0f) << amount;
    }
    // A ball that has not been built yet has no capacity.
    EXPECT_FLOAT_EQ(LevelRules::FillLevel(5.0f, 0.0f, 0.0f, 0.0f), 0.0f);
    // Dividing by the capacity would give infinity here, so zero capacity needs its own answer.
    EXPECT_FLOAT_EQ(LevelRules::FillPercent(5.0f, 0.0f), 0.0f);
}

TEST(LevelRules, FillLevelGrowsSteadily) {
    const float w = 2.0f, h = 4.0f;
    const float capacity = LevelRules::Capacity(w, h);
    float previous = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        const float level = LevelRules::FillLevel(capacity * i / 100.0f, capacity, w, h);
        // Equal neighbours are allowed; the level just must not fall.
        EXPECT_GE(level, previous) << i;
        previous = level;
    }
}

}  // namespace
}  // namespace QentGame
