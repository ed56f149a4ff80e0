/*
 * Works out a ball's target, capacity and fill from plain numbers. Nothing is stored, so each
 * result depends on the arguments alone.
 */
#include "gameplay/LevelRules.h"

#include <cmath>

namespace QentGame {

float LevelRules::TargetPercent(int level) {
    return static_cast<float>(level - 1) / 10.0f + 90.0f;
}

bool LevelRules::Scores(float fillPercent, float targetPercent) {
    return fillPercent < 100.0f && fillPercent >= targetPercent;
}

float LevelRules::Capacity(float ballWidth, float ballHeight) {
    return ballHeight * ballWidth * kPi;
}

float LevelRules::FillPercent(float fillAmount, float capacity) {
    // Written as a negated test so that a NaN capacity also ends up here.
    if (!(capacity > 0.0f)) return 0.0f;
    return fillAmount / capacity * 100.0f;
}

float LevelRules::FillLevel(float fillAmount, float capacity, float ballWidth, float ballHeight) {
    if (!(capacity > 0.0f) || !(ballWidth > 0.0f) || !(ballHeight > 0.0f)) return 0.0f;
    if (fillAmount >= capacity) return 1.0f;
    if (!(fillAmount > 0.0f)) return 0.0f;
    const float half = capacity * 0.5f;
    const bool lower = fillAmount <= half;
    const float v = lower ? fillAmount : capacity - fillAmount;
    // At half the capacity g equals ballHeight, so both branches meet at 0.5; a quarter of it
    // gives about 0.354.
    const float g = std::sqrt(ballHeight * 2.0f * v / kPi / ballWidth);
    return lower ? g / ballHeight * 0.5f : (2.0f * ballHeight - g) / ballHeight * 0.5f;
}

}  // namespace QentGame
