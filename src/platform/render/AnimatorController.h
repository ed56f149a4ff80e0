#pragma once
// A set of named animation states. Content supplies each state's motion as a function that poses the
// animated object for a moment of the state; one controller can drive many animators.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AnimatorPose.h"

namespace Qent {

class Animator;

struct MotionContext {
    const Animator& animator;  // parameters are read through it
    float time;                // seconds since the state was entered (times the state's and animator's speed)
    float normalizedTime;      // time / length; grows past 1 (loops count up)
    float deltaTime;           // state time moved in this step
};

using Motion = std::function<void(AnimatorPose& pose, const MotionContext& context)>;

struct AnimatorState {
    std::string name;
    Motion motion;
    float length = 1.0f;  // seconds of one round
    float speed = 1.0f;
    bool loop = true;  // a state that does not loop holds its last moment
};

class AnimatorController {
public:
    std::string name;

    static std::shared_ptr<AnimatorController> Create(std::string name = {});
    // Adds or replaces a state; the first one added is the default.
    AnimatorState& AddState(std::string stateName, Motion motion, float length = 1.0f, bool loop = true);
    const AnimatorState* FindState(std::string_view stateName) const;
    const std::vector<AnimatorState>& states() const { return states_; }
    const AnimatorState* defaultState() const { return states_.empty() ? nullptr : &states_.front(); }

private:
    std::vector<AnimatorState> states_;
};

}  // namespace Qent
