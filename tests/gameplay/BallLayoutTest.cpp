// Marker positions, ball meshes and ball sizes drawn from the round's seed.
#include "gameplay/BallLayout.h"

#include <gtest/gtest.h>

#include <climits>

#include "PlayFixture.h"
#include "content/scenes/MainSceneBoard.h"
#include "shell/GlobalGameHelper.h"

namespace QentGame::Testing {
namespace {

using Qent::Vector3;
using Board = MainSceneBoardSettings;

// The expected result for one ball: score is the input that picks the ball within the level, and
// the other three fields are compared with what BallLayout returns for it.
struct GoldenBall {
    int score;
    std::vector<Vector3> markers;
    int mesh;
    Vector3 scale;
};

// World 2, level 5 of the shipped pack on the shipped board. A change here changes every level of
// the game (and breaks matches between old and new builds).
const std::vector<GoldenBall>& World2Level5() {
    // Scores rise from 0 without a gap, because the second half of the test walks this list in
    // step with the round's own balls. Each entry has three markers, matching MarkerCount(2),
    // which is 3. Up to nine significant digits are written out, enough to name one float exactly.
    static const std::vector<GoldenBall> golden = {
        {0,
         {{1.39406991f, 3.89406991f, -0.10593009f},
          {1.04378009f, 3.04378009f, 0.04377985f},
          {4.42317009f, 1.92316997f, 1.92317009f}},
         3,
         {1.29128003f, 1.25146997f, 1.29128003f}},
        {1,
         {{4.12512016f, 3.12511992f, -1.87488008f},
          {1.85810995f, 3.35810995f, 1.35810995f},
          {-1.27760005f, 2.22239995f, 1.22240019f}},
         2,
         {1.6904f, 1.19721997f, 1.6904f}},
        {2,
         {{3.59995985f, 3.09996009f, -3.90003991f},
          {4.09363985f, 3.59364009f, -3.40635991f},
          {-0.113100052f, 2.88689995f, -3.11310005f}},
         3,
         {1.90109992f, 1.47772002f, 1.90109992f}},
        {3,
         {{1.89497995f, 1.89497995f, -0.105020046f},
          {2.03384995f, 1.03384995f, -1.96615005f},
          {4.88473988f, 1.88474f, -3.11526012f}},
         2,
         {1.24010003f, 1.86719f, 1.24010003f}},
        {4,
         {{0.101600051f, 3.10159993f, 0.10160017f},
          {-0.395059943f, 4.10493994f, 2.10493994f},
          {2.26600003f, 4.26599979f, 1.26599979f}},
         0,
         {1.35895002f, 1.67791998f, 1.35895002f}},
    };
    return golden;
}

// Compares each component with EXPECT_EQ and no tolerance, because the layout has to come out as
// the same floats in every build; being close is not enough. The text in what tells which ball and
// marker failed.
void ExpectExactly(const Vector3& got, const Vector3& want, const std::string& what) {
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
    EXPECT_EQ(got.z, want.z) << what;
}

TEST_F(PlayTest, World2Level5BuildsTheSameBallsEverywhere) {
    // The pack id is part of the seed text, so with another pack active every golden number would
    // differ for a reason that has nothing to do with the layout code.
    ASSERT_EQ(GlobalGameHelper::run.packId, "qent.classic");
    const std::string seed = BallLayout::LevelSeed(2, 5, GlobalGameHelper::run.packId);
    for (const GoldenBall& ball : World2Level5()) {
        const auto markers = BallLayout::MarkerPositions(seed, BallLayout::MarkerCount(2), ball.score,
                                                         Board::markerAreaMin, Board::markerAreaMax);
        // An ASSERT, because the loop below indexes ball.markers by the size of the other vector.
        ASSERT_EQ(markers.size(), ball.markers.size());
        for (size_t i = 0; i < markers.size(); ++i) {
            ExpectExactly(markers[i], ball.markers[i],
                          "score " + std::to_string(ball.score) + " marker " + std::to_string(i));
        }
        const BallShape shape = BallLayout::Shape(seed, 2, 5, ball.score, Board::kBallMeshCount);
        EXPECT_EQ(shape.mesh, ball.mesh) << "score " << ball.score;
        ExpectExactly(shape.scale, ball.scale, "scale at score " + std::to_string(ball.score));
    }

    // The round in the scene lays out exactly these balls, one after another.
    Qent::PlayerPrefs::SetInt("WorldMax", 2);
    // Both stored values have to be in place before StartAndBuild, since the balls compared
    // afterwards are those of world 2, level 5.
    WriteRecord(2, 5, 5, 0);
    StartAndBuild();
    for (const GoldenBall& ball : World2Level5()) {
        // Waiting at the top of the loop covers the first ball as well as each one that follows a
        // judged fill.
        ASSERT_TRUE(RunUntil([&] { return play->pourState == kPourReady; }));
        EXPECT_EQ(play->markerPositions, ball.markers) << "score " << ball.score;
        EXPECT_EQ(play->ballScale, ball.scale) << "score " << ball.score;
        // The size follows from the scale alone: at score 0 the width is 2 * 1.29128003 =
        // 2.58256006.
        EXPECT_EQ(play->ballWidth, 2.0f * ball.scale.x);
        EXPECT_EQ(play->ballHeight, 2.0f * ball.scale.y);
        for (size_t i = 0; i < play->markers.size(); ++i) {
            EXPECT_EQ(play->markers[i]->transform()->localPosition(), ball.markers[i]);
        }
        // Nothing is listed after score 4, so the last ball is left unjudged.
        if (ball.score == 4) break;
        // Level 5 asks for 90.4 percent, and a fill scores from there up to just below 100. So 95
        // counts as a hit and the round goes on to the next ball.
        play->fillPercent = 95.0f;
        play->JudgeFill(FillCheck::kSettled);
    }
}

TEST(BallLayout, FirstBallOfTheFirstLevelIsThePlainSphere) {
    struct Case {
        int world, level, score;
        bool plain;
    };
    // The last three cases each change a single value of world 0, level 1, score 0, so each of the
    // three has to matter by itself.
    for (const Case& c :
         {Case{0, 1, 0, true}, Case{0, 1, 1, false}, Case{0, 2, 0, false}, Case{1, 1, 0, false}}) {
        const BallShape shape = BallLayout::Shape("some seed ", c.world, c.level, c.score, 5);
        const bool plain = shape.mesh == 0 && shape.scale == Vector3(1.5f, 1.5f, 1.5f);
        EXPECT_EQ(BallLayout::IsFirstBall(c.world, c.level, c.score), c.plain);
        // Reads as "c.plain implies plain". The first ball must have mesh 0 and scale 1.5, while
        // for another ball the check passes whatever its shape, since a draw may happen to give
        // the plain one.
        EXPECT_TRUE(plain || !c.plain);
        EXPECT_GE(shape.mesh, 0);
        // Index 5, equal to the last argument of Shape, is itself allowed, so the range is 0 to 5
        // inclusive.
        EXPECT_LE(shape.mesh, 5);
        EXPECT_GE(shape.scale.y, 1.0f);
        EXPECT_LT(shape.scale.y, 2.0f);
        // The round works with one ballWidth, twice scale.x, which describes the ball only while x
        // and z are scaled alike.
        EXPECT_EQ(shape.scale.x, shape.scale.z);
    }
}

TEST(BallLayout, MarkersAreNeverCloserThanTheRootOfThreeTenths) {
    // The most markers a world has, on the shipped board: redraws happen often.
    const Vector3 lo = Board::markerAreaMin, hi = Board::markerAreaMax;
    int checked = 0;
    for (int score = 0; score < 60; ++score) {
        const auto markers = BallLayout::MarkerPositions("world: 10, level 3, packId x ", 11, score, lo, hi);
        ASSERT_EQ(markers.size(), 11u);
        for (size_t i = 0; i < markers.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                // The constant is already a squared distance, so the squared length is compared
                // without taking a root.
                EXPECT_GE((markers[i] - markers[j]).sqrMagnitude(), BallLayout::kMinMarkerDistanceSq);
                ++checked;
            }
        }
    }
    // Proves that the inner loops really ran: 11 markers make 11 * 10 / 2 = 55 pairs, and 60
    // scores make 3300.
    EXPECT_EQ(checked, 60 * 55);
}

TEST(BallLayout, AnImpossibleLayoutStopsRedrawingAndTakesTheLastDraw) {
    // Every draw lands on the same point: without a cap this would never end.
    const Vector3 point(2, 3, 4);
    const auto markers = BallLayout::MarkerPositions("seed ", 3, 0, point, point);
    ASSERT_EQ(markers.size(), 3u);
    // When the spacing cannot be met, it is the spacing that gives way and not the number of
    // markers.
    for (const Vector3& m : markers) EXPECT_EQ(m, point);
}

TEST(BallLayout, MarkerSeedTextsAreTheStoredForm) {
    // The space at the end of the round seed is kept and another one follows, hence two after R.
    // These texts feed the random draw, so even a changed space would give other markers.
    EXPECT_EQ(BallLayout::MarkerSeed("R ", 2, 7, 3), "R  MarkPos 2 _ 7 _ 3");
    EXPECT_EQ(BallLayout::LevelSeed(3, 7, "pk"), "world: 3, level 7, packId pk ");
    EXPECT_EQ(BallLayout::BallMeshPath(4), "BallMesh/BallMesh_4");
    EXPECT_EQ(BallLayout::MarkerCount(0), 1);
    EXPECT_EQ(BallLayout::MarkerCount(10), 11);
    // Worlds beyond the last one (a hand-edited "World") play with the last one's markers.
    EXPECT_EQ(BallLayout::MarkerCount(GlobalGameHelper::maxWorld), GlobalGameHelper::maxWorld + 1);
    EXPECT_EQ(BallLayout::MarkerCount(50), GlobalGameHelper::maxWorld + 1);
    // Adding 1 to INT_MAX would overflow a signed int, so the world has to be limited before the
    // addition.
    EXPECT_EQ(BallLayout::MarkerCount(INT_MAX), GlobalGameHelper::maxWorld + 1);
}

TEST(BallLayout, TheSameSeedAndScoreGiveTheSameLayout) {
    const Vector3 lo = Board::markerAreaMin, hi = Board::markerAreaMax;
    EXPECT_EQ(BallLayout::MarkerPositions("match 7 ", 4, 2, lo, hi),
              BallLayout::MarkerPositions("match 7 ", 4, 2, lo, hi));
    EXPECT_NE(BallLayout::MarkerPositions("match 7 ", 4, 2, lo, hi),
              BallLayout::MarkerPositions("match 8 ", 4, 2, lo, hi));
    for (const Vector3& m : BallLayout::MarkerPositions("match 7 ", 11, 2, lo, hi)) {
        EXPECT_GE(m.x, lo.x);
        // The upper bound is excluded, the lower one is not. Only in a box of zero size, where
        // both coincide, does a marker sit on the upper bound.
        EXPECT_LT(m.x, hi.x);
        EXPECT_GE(m.y, lo.y);
        EXPECT_LT(m.y, hi.y);
        EXPECT_GE(m.z, lo.z);
        EXPECT_LT(m.z, hi.z);
    }
}

}  // namespace
}  // namespace QentGame::Testing
