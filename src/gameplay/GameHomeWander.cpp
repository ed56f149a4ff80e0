#include "gameplay/GameHomeWander.h"

#include <cmath>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace QentGame {

using Qent::Vector3;

namespace {

// Far enough along the heading that the look-at point is a direction, not a place.
constexpr float kLookAhead = 10000.0f;

}  // namespace

void GameHomeWander::SetBounds(const Vector3& min, const Vector3& max) {
    boundsMin = min;
    boundsMax = max;
    minAxes = ToAxes(min);
    maxAxes = ToAxes(max);
}

void GameHomeWander::Start() {
    SetBounds(boundsMin, boundsMax);
}

void GameHomeWander::PickDirection() {
    timer = interval;
    // Drawn in this order, so a seeded run always flies the same way.
    const float x = Qent::Random::Range(-directionRange.x, directionRange.x);
    const float y = Qent::Random::Range(-directionRange.y, directionRange.y);
    const float z = Qent::Random::Range(-directionRange.z, directionRange.z);
    const Vector3 d(x, y, z);
    velocity = d.sqrMagnitude() > 0.0f ? d.normalized() * wanderSpeed : Vector3::zero;
    StartRoutine(TurnRoutine());
}

Qent::Routine GameHomeWander::TurnRoutine() {
    velocityAxes = ToAxes(velocity);
    wanderState = kTurning;
    const float t = Qent::Random::Range(kShortestTurn, kLongestTurn);
    Qent::Transform* self = transform();
    const Vector3 ahead = self->localPosition() + velocity * kLookAhead;
    const Vector3 point = self->parent() ? self->parent()->TransformPoint(ahead) : ahead;
    Qent::Tween::LookAt(self, point, t);
    co_await Qent::Seconds{t};
    // A rest that began meanwhile keeps its own state.
    if (wanderState == kTurning) wanderState = kMoving;
}

void GameHomeWander::Rest(float t) {
    if (t > kRestLimit) {
        wanderState = kStopped;
        return;
    }
    Qent::Tween::Complete(transform());
    timer = t;
    wanderState = kResting;
}

void GameHomeWander::Update() {
    const float dt = Qent::Time::deltaTime();
    if (wanderState == kResting) {
        timer -= dt;
        if (timer <= 0.0f) PickDirection();
        return;
    }
    if (wanderState != kMoving) return;
    if (timer > 0.0f)
        timer -= dt;
    else
        PickDirection();  // the rest of this frame already flies the new heading

    Qent::Transform* self = transform();
    Axes a = ToAxes(self->localPosition() + velocity * dt);
    bool clamped = false;
    for (size_t i = 0; i < 3; ++i) {
        if (a[i] < minAxes[i]) {
            a[i] = minAxes[i];
            velocityAxes[i] = std::fabs(velocityAxes[i]);
            clamped = true;
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        if (a[i] > maxAxes[i]) {
            a[i] = maxAxes[i];
            velocityAxes[i] = -std::fabs(velocityAxes[i]);
            clamped = true;
        }
    }
    const Vector3 p(a[0], a[1], a[2]);
    if (clamped) {
        velocity = Vector3(velocityAxes[0], velocityAxes[1], velocityAxes[2]);
        self->SetLocalPosition(p);
        StartRoutine(TurnRoutine());  // turns toward the bounced heading and holds still a moment
    }
    self->SetLocalPosition(p);
}

}  // namespace QentGame
