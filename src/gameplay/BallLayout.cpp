/*
 * Derives marker positions and the ball's shape from seed texts, keeping no state between calls.
 * Every random value comes from a text built out of the round seed and the item's own numbers, so
 * the wording and spacing of those texts are part of the result: changing one character changes
 * the layouts.
 */
#include "gameplay/BallLayout.h"

#include <algorithm>

#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"

namespace QentGame {

using Qent::Vector3;

int BallLayout::MarkerCount(int world) {
    // With maxWorld 5, world 2 gives 3 markers and world 9 gives 6; a negative world gives none.
    return std::clamp(world, -1, GlobalGameHelper::maxWorld) + 1;
}

std::string BallLayout::LevelSeed(int world, int level, std::string_view packId) {
    return "world: " + std::to_string(world) + ", level " + std::to_string(level) + ", packId " +
           std::string(packId) + " ";
}

std::string BallLayout::MarkerSeed(std::string_view roundSeed, int marker, int draw, int score) {
    return std::string(roundSeed) + " MarkPos " + std::to_string(marker) + " _ " + std::to_string(draw) +
           " _ " + std::to_string(score);
}

std::vector<Vector3> BallLayout::MarkerPositions(std::string_view roundSeed, int count, int score,
                                                 const Vector3& areaMin, const Vector3& areaMax) {
    std::vector<Vector3> positions;
    // A negative count would turn into a huge size here; the loop below simply does not run for
    // it.
    positions.reserve(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) {
        Vector3 p;
        // The draw number is part of the seed, so a redraw asks with a new text instead of
        // repeating the rejected point.
        for (int draw = 1;; ++draw) {
            const std::string seed = MarkerSeed(roundSeed, i, draw, score);
            p = Vector3(GlobalHelper::SeededRangeFloat(seed, areaMin.x, areaMax.x, kSeedSteps),
                        GlobalHelper::SeededRangeFloat(seed, areaMin.y, areaMax.y, kSeedSteps),
                        GlobalHelper::SeededRangeFloat(seed, areaMin.z, areaMax.z, kSeedSteps));
            bool tooClose = false;
            for (const Vector3& q : positions) {
                // Compares squares to avoid a root: 0.5 apart gives 0.25 and is redrawn, 0.6 gives
                // 0.36 and stands.
                if ((p - q).sqrMagnitude() < kMinMarkerDistanceSq) {
                    tooClose = true;
                    break;
                }
            }
            if (!tooClose || draw >= kMaxMarkerDraws) break;
        }
        positions.push_back(p);
    }
    return positions;
}

BallShape BallLayout::Shape(std::string_view roundSeed, int world, int level, int score, int ballMeshCount) {
    BallShape shape;
    if (IsFirstBall(world, level, score)) return shape;
    const std::string base = std::string(roundSeed) + " Score " + std::to_string(score) + " ";
    shape.mesh = GlobalHelper::SeededRangeInt(base + " StickId ", 0, ballMeshCount, kSeedSteps);
    // X and Z share one draw, so the ball stays equally wide both ways and only its height varies
    // separately.
    const float s = GlobalHelper::SeededRangeFloat(base + " Scale X", 1.0f, 2.0f, kSeedSteps);
    shape.scale = Vector3(s, GlobalHelper::SeededRangeFloat(base + " Scale Y", 1.0f, 2.0f, kSeedSteps), s);
    return shape;
}

std::string BallLayout::BallMeshPath(int mesh) {
    return "BallMesh/BallMesh_" + std::to_string(mesh);
}

}  // namespace QentGame
