/*
 * Keeps the states in one list in the order they were added and finds them by a linear search on
 * the name.
 */
#include "platform/render/AnimatorController.h"

namespace Qent {

std::shared_ptr<AnimatorController> AnimatorController::Create(std::string name) {
    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(name);
    return c;
}

AnimatorState& AnimatorController::AddState(std::string stateName, Motion motion, float length, bool loop) {
    // Replacing in place keeps the state's position, so a default state stays the default, and its
    // speed keeps the earlier value.
    for (auto& s : states_) {
        if (s.name == stateName) {
            s.motion = std::move(motion);
            s.length = length;
            s.loop = loop;
            return s;
        }
    }
    // Growing the list can move its states, so pointers and references obtained earlier must be
    // fetched again after an addition.
    states_.push_back(AnimatorState{std::move(stateName), std::move(motion), length, 1.0f, loop});
    return states_.back();
}

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    for (const auto& s : states_) {
        if (s.name == stateName) return &s;
    }
    return nullptr;
}

}  // namespace Qent
