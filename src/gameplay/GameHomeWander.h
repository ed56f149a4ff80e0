#pragma once
// A decorative object of the home screen that flies about inside a box: straight at a constant
// speed, a new random heading every `interval` seconds, bouncing off the box's faces, and turning
// to face each new heading while it holds still for a moment.
#include <array>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace QentGame {

class GameHomeWander : public Qent::Component {
public:
    using Axes = std::array<float, 3>;

    static constexpr int kMoving = 0;
    static constexpr int kTurning = 1;
    static constexpr int kResting = 2;
    static constexpr int kStopped = -1;
    // A rest longer than this stops the wanderer for good.
    static constexpr float kRestLimit = 60.0f;
    static constexpr float kShortestTurn = 0.25f;
    static constexpr float kLongestTurn = 0.5f;

    // Scene settings: the box is in the parent's space (the local position stays inside it).
    Qent::Vector3 boundsMin{-1, -1, -1};
    Qent::Vector3 boundsMax{1, 1, 1};
    Qent::Vector3 directionRange{1, 1, 1};  // per-axis half-range of a heading draw; 0 keeps the axis
    float wanderSpeed = 1.0f;
    float interval = 3.0f;

    float timer = 0.0f;  // until the next heading, or the end of a rest
    Qent::Vector3 velocity;
    Axes velocityAxes{};  // the velocity as the last turn began; bounces flip its signs
    Axes minAxes{};
    Axes maxAxes{};
    int wanderState = kMoving;

    static Axes ToAxes(const Qent::Vector3& v) { return {v.x, v.y, v.z}; }
    void SetBounds(const Qent::Vector3& min, const Qent::Vector3& max);
    void PickDirection();
    Qent::Routine TurnRoutine();
    // Holds still for t seconds, then picks a heading; a rest above kRestLimit stops for good.
    void Rest(float t);

    void Start() override;
    void Update() override;
};

}  // namespace QentGame
