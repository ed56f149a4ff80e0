/*
 * Moves a transform towards target values on separate channels that share one stepping loop. Start
 * binds the target, and TweenTo ignores requests until then. TweenTo stores the goal and adds
 * time; Step, driven by Update, reads the current value, covers part of the remaining distance and
 * writes the result back. Channels run in index order, so a local position written in the same
 * step overrides a world position.
 */
#include "shell/BriskTransformTween.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace QentGame {

using Qent::Vector3;

void BriskTransformTween::Start() {
    target = Qent::Ref<Qent::Transform>(transform());
}

void BriskTransformTween::Update() {
    Step(Qent::Time::deltaTime());
}

Vector3 BriskTransformTween::Read(int channel) const {
    const Qent::Transform* t = target.Get();
    switch (channel) {
        case kWorldPosition:
            return t->position();
        case kWorldAngles:
            return t->eulerAngles();
        case kLocalScale:
            return t->localScale();
        case kLocalPosition:
            return t->localPosition();
        default:
            return t->localEulerAngles();
    }
}

void BriskTransformTween::Write(int channel, const Vector3& value) {
    Qent::Transform* t = target.Get();
    switch (channel) {
        case kWorldPosition:
            t->SetPosition(value);
            break;
        case kWorldAngles:
            t->SetEulerAngles(value);
            break;
        case kLocalScale:
            t->SetLocalScale(value);
            break;
        case kLocalPosition:
            t->SetLocalPosition(value);
            break;
        default:
            t->SetLocalEulerAngles(value);
            break;
    }
}

void BriskTransformTween::TweenTo(int channel, const Vector3& value, float seconds) {
    if (!target || channel < 0 || channel >= kChannelCount) return;
    // Repeating a request for the running goal adds no time, so a caller may ask every frame
    // without postponing the arrival.
    if (active[channel] && targets[channel] == value) return;
    if (Read(channel) == value) return;
    remaining[channel] += seconds;
    targets[channel] = value;
    active[channel] = true;
}

void BriskTransformTween::CompleteAll() {
    if (!target) return;
    // Nothing moves here: the channels stay active, and the next Step finds no time left and
    // writes the goals.
    remaining.fill(0.0f);
}

void BriskTransformTween::Step(float frameTime) {
    if (!target) return;
    for (int c = 0; c < kChannelCount; ++c) {
        if (!active[c]) continue;
        float t = 1.0f;
        if (remaining[c] > frameTime) {
            // Going from 0 to 8 in 1 second with frames of 0.25, t is 1/4, 1/3, 1/2 and then 1,
            // giving 2, 4, 6 and 8: constant speed.
            t = frameTime / remaining[c];
            remaining[c] -= frameTime;
        } else {
            remaining[c] = 0.0f;
            active[c] = false;
        }
        const Vector3 current = Read(c);
        Vector3& goal = targets[c];
        if (c == kWorldAngles || c == kLocalAngles) {
            for (int axis = 0; axis < 3; ++axis) {
                // From 10 to 350 the gap of 340 reaches the default limit of 250, so the goal
                // becomes -10 and the turn takes 20 degrees. goal is a reference, so the shifted
                // value carries over to later steps.
                if (angleWrapLimit > 0.0f && std::fabs(current[axis] - goal[axis]) >= angleWrapLimit) {
                    goal[axis] += current[axis] < goal[axis] ? -360.0f : 360.0f;
                }
            }
        }
        Write(c, t >= 1.0f ? goal : current + (goal - current) * t);
    }
}

}  // namespace QentGame
