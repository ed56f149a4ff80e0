/*
 * Builds the states of two animated icons and mounts them on a game object. Swing, Pulse and Hop
 * each return a function that works out an offset from the rest pose from the normalized time
 * alone; Moves gathers such functions behind a still state. Animate then gives the icon an
 * animator for the states and a cycler that holds their names, taken from the same controller so
 * that the two agree.
 */
#include "content/art/IconMotions.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "shell/IconController.h"

namespace QentGame {

using namespace Qent;

namespace {

constexpr float kPi = 3.14159265f;
constexpr const char* kRest = "Rest";

// Turned about the screen's normal, swinging `degrees` either way once a round.
Motion Swing(float degrees) {
    return [degrees](AnimatorPose& pose, const MotionContext& m) {
        const float a = degrees * std::sin(2.0f * kPi * m.normalizedTime);
        // Worked from the rest rotation, not the current one, so turns don't add up from frame to
        // frame. With 12 degrees, time 0.25 gives 12, 0.5 gives 0 and 0.75 gives -12.
        pose.At("").localRotation = pose.Rest("").localRotation * Quaternion::AngleAxis(a, Vector3::forward);
    };
}

// Grown by up to `share` of its size, twice a round.
Motion Pulse(float share) {
    return [share](AnimatorPose& pose, const MotionContext& m) {
        pose.At("").localScale =
            pose.Rest("").localScale * (1.0f + share * std::fabs(std::sin(kPi * m.normalizedTime)));
    };
}

// Lifted by up to `height` units, twice a round.
Motion Hop(float height) {
    return [height](AnimatorPose& pose, const MotionContext& m) {
        // The absolute value keeps the icon from dipping below its rest place; the lift is 0 at
        // times 0 and 1, so rounds join without a jump.
        const float h = height * std::fabs(std::sin(kPi * m.normalizedTime));
        pose.At("").localPosition = pose.Rest("").localPosition + Vector3(0.0f, h, 0.0f);
    };
}

struct Move {
    const char* name;
    Motion motion;
    float seconds;
};

// "Rest" first (the state shown before any tap), then the moves.
std::shared_ptr<AnimatorController> Moves(const char* name, const std::vector<Move>& moves) {
    auto states = AnimatorController::Create(name);
    states->AddState(kRest, [](AnimatorPose&, const MotionContext&) {});
    for (const Move& m : moves) states->AddState(m.name, m.motion, m.seconds);
    return states;
}

}  // namespace

std::shared_ptr<AnimatorController> IconMotions::Hint() {
    static const auto c = Moves("HintIcon", {{"Nudge", Swing(12.0f), 0.8f}, {"Beat", Pulse(0.12f), 0.6f}});
    return c;
}

std::shared_ptr<AnimatorController> IconMotions::TwoPlayers() {
    static const auto c = Moves("TwoPlayersIcon", {{"Hop", Hop(10.0f), 0.5f}, {"Sway", Swing(8.0f), 1.2f}});
    return c;
}

void IconMotions::Animate(GameObject& icon, std::shared_ptr<AnimatorController> states) {
    auto* animator = icon.AddComponent<Animator>();
    animator->applyRootMotion = false;
    auto* cycler = icon.AddComponent<IconController>();
    cycler->model = Ref<GameObject>(&icon);
    for (const AnimatorState& state : states->states()) {
        if (state.name != kRest) cycler->stateNames.push_back(state.name);
    }
    // For Hint the list becomes Nudge, Beat, Rest.
    cycler->stateNames.push_back(kRest);
    // Moved only here, because the loop above still reads the states.
    animator->runtimeAnimatorController = std::move(states);
}

}  // namespace QentGame
