/*
 * Drives PourFlow::Step directly on a path of length 5, without a scene or a frame clock. Pours
 * are written by hand as phase, tail and head, and Step moves them in place, so repeated calls on
 * one table carry the same stream onward. Each call also refills the piece list and returns the
 * inflow and the counts, which the tests compare with sums done by hand.
 */
#include "gameplay/PourFlow.h"

#include <gtest/gtest.h>

namespace QentGame {
namespace {

// A path of two segments: 0..3 and 3..5.
std::vector<PathSpan> TwoSegments() {
    return {PathSpan{0.0f, 3.0f}, PathSpan{3.0f, 5.0f}};
}

PourTable Released(float tail, float head) {
    PourTable pours{};
    pours[0] = {kPourTravelling, tail, head};
    return pours;
}

// Runs a released stream until it has left the path; returns the total that entered the ball.
float PourOut(PourTable pours, float step, int* frames = nullptr) {
    std::vector<PieceSpan> pieces;
    float total = 0.0f;
    int n = 0;
    // The cap ends the loop even if the stream never finishes.
    while (pours[0][kPourPhase] != kPourFinished && n < 100000) {
        total += PourFlow::Step(pours, TwoSegments(), step, pieces).inflow;
        ++n;
    }
    if (frames) *frames = n;
    return total;
}

// A step of 10 takes the stream from 0..1.5 to 10..11.5 in one move, wholly past the end at 5, and
// it still has to pour exactly 1.5.
TEST(PourFlow, ReleasedStreamPoursItsWholeLengthWhateverTheStep) {
    for (float step : {0.01f, 0.1f, 0.37f, 1.0f, 2.9f, 10.0f}) {
        EXPECT_NEAR(PourOut(Released(0.0f, 1.5f), step), 1.5f, 1e-4f) << "step " << step;
    }
}

TEST(PourFlow, StreamReleasedEarlyPoursNothingUntilItsHeadArrives) {
    PourTable pours = Released(0.0f, 1.0f);
    std::vector<PieceSpan> pieces;
    FlowResult r = PourFlow::Step(pours, TwoSegments(), 3.5f, pieces);  // head at 4.5 of 5
    EXPECT_FLOAT_EQ(r.inflow, 0.0f);
    EXPECT_EQ(r.active, 1);
    r = PourFlow::Step(pours, TwoSegments(), 1.0f, pieces);  // head 5.5: half a unit in
    EXPECT_NEAR(r.inflow, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(pours[0][kPourHead], 5.0f);
}

TEST(PourFlow, PiecesCoverTheStreamOnEachSegment) {
    PourTable pours = Released(2.0f, 4.0f);
    std::vector<PieceSpan> pieces;
    PourFlow::Step(pours, TwoSegments(), 0.0f, pieces);
    // Three pours times two segments, pour 0 first. The step of 0 keeps the stream at 2..4, so it
    // is split at 3.
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_TRUE(pieces[0].visible);
    EXPECT_FLOAT_EQ(pieces[0].a, 2.0f);
    EXPECT_FLOAT_EQ(pieces[0].b, 3.0f);
    EXPECT_TRUE(pieces[1].visible);
    EXPECT_FLOAT_EQ(pieces[1].a, 3.0f);
    EXPECT_FLOAT_EQ(pieces[1].b, 4.0f);
    for (size_t i = 2; i < 6; ++i) EXPECT_FALSE(pieces[i].visible) << i;
}

TEST(PourFlow, HeldStreamGrowsFromTheTipAndPoursPastTheMouth) {
    PourTable pours{};
    pours[1] = {kPourHeld, 0.0f, 7.0f};  // the holder grew it past the end
    std::vector<PieceSpan> pieces;
    FlowResult r = PourFlow::Step(pours, TwoSegments(), 1.0f, pieces);
    EXPECT_NEAR(r.inflow, 2.0f, 1e-6f);
    EXPECT_FLOAT_EQ(pours[1][kPourTail], 0.0f);  // a held stream does not travel
    EXPECT_FLOAT_EQ(pours[1][kPourHead], 5.0f);
    EXPECT_EQ(r.active, 1);
    // The two unused slots count as live together with the held one.
    EXPECT_EQ(r.live, 3);
}

TEST(PourFlow, CountsLiveActiveAndFinishedPours) {
    PourTable pours{};
    pours[0] = {kPourFinished, 0.0f, 0.0f};
    pours[1] = {kPourTravelling, 4.8f, 5.0f};
    pours[2] = {kPourTravelling, 4.9f, 5.0f};
    std::vector<PieceSpan> pieces;
    FlowResult r = PourFlow::Step(pours, TwoSegments(), 0.5f, pieces);
    EXPECT_EQ(r.active, 2);
    // Slot 0 had finished before the step and is not counted again; slots 1 and 2 bring in 0.2 and
    // 0.1.
    EXPECT_EQ(r.finished, 2);  // both left in the same step
    EXPECT_EQ(r.live, 0);
    EXPECT_NEAR(r.inflow, 0.3f, 1e-5f);
    for (const PieceSpan& p : pieces) EXPECT_FALSE(p.visible);
}

}  // namespace
}  // namespace QentGame
