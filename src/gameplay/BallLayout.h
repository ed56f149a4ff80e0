#pragma once
// Where a ball's markers stand and what the ball looks like, drawn from the round's seed text and
// the ball's number (the score), so every device with the same seed builds the same ball.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace QentGame {

struct BallShape {
    int mesh = 0;
    Qent::Vector3 scale{1.5f, 1.5f, 1.5f};
};

class BallLayout {
public:
    static constexpr int kSeedSteps = 100000;
    // Two markers closer than this (squared) would make the path fold back on itself.
    static constexpr float kMinMarkerDistanceSq = 0.3f;
    // An unlucky seed must not keep the game drawing forever; after this many redraws the last
    // draw stands.
    static constexpr int kMaxMarkerDraws = 1000;

    // "world: {0}, level {1}, packId {2} " (the trailing space is part of every stored seed).
    static std::string LevelSeed(int world, int level, std::string_view packId);

    // One marker per world number, plus one; a world beyond the last one plays with the last one's.
    static int MarkerCount(int world);

    static std::string MarkerSeed(std::string_view roundSeed, int marker, int draw, int score);

    static std::vector<Qent::Vector3> MarkerPositions(std::string_view roundSeed, int count, int score,
                                                      const Qent::Vector3& areaMin,
                                                      const Qent::Vector3& areaMax);

    // The very first ball of world 0, level 1 is always the plain sphere at scale 1.5.
    static bool IsFirstBall(int world, int level, int score) {
        return world <= 0 && level <= 1 && score <= 0;
    }

    // Mesh number from 0 to ballMeshCount (both included) and full scale of the ball.
    static BallShape Shape(std::string_view roundSeed, int world, int level, int score, int ballMeshCount);

    static std::string BallMeshPath(int mesh);
};

}  // namespace QentGame
