#pragma once
// Plays the states of an AnimatorController on its object: the current state's motion poses the object
// and its descendants every frame (after every Update, before LateUpdate, on scaled time), a cross-fade
// blends the old state into the new one, and float, int and bool parameters feed the motions.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/LiveList.h"
#include "platform/render/AnimatorController.h"

namespace Qent {

class Engine;

class Animator : public Component {
public:
    // The states to play. Assigning another controller restarts at its default state (unless the current
    // state's name exists in it too).
    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    // Whether the motions' root movement moves the object.
    bool applyRootMotion = true;
    float speed = 1.0f;

    // Switches to a state at once, at a moment given as a fraction of its length. Unknown names are logged
    // and change nothing.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Blends from the current state into another over duration seconds (0 or less switches at once).
    void CrossFade(std::string_view state, float duration, float normalizedTime = 0.0f);
    bool HasState(std::string_view state) const;

    // Empty before the first state is entered.
    const std::string& currentStateName() const { return current_.state; }
    float currentStateTime() const { return current_.time; }
    float currentNormalizedTime() const;
    bool IsInTransition() const { return fading_; }
    // Weight of the current state while fading in (1 otherwise).
    float transitionWeight() const;

    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value) { ints_[std::string(name)] = value; }
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool GetBool(std::string_view name) const;

    // Forgets the rest pose, so the transforms as they are now become the pose the motions start from.
    void Rebind() { rest_.clear(); }
    // Moves on by dt seconds and poses the object (the engine's hook does it every frame).
    void Evaluate(float dt);
    static void EvaluateAll(float dt);
    // Hangs EvaluateAll on the engine's update phase.
    static void Install(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing {
        std::string state;
        float time = 0.0f;
    };

    const AnimatorState* Find(std::string_view state) const;
    bool Enter(std::string_view state, float normalizedTime);
    AnimatorPose Sample(Playing& playing, float dt);
    BonePose RestOf(const std::string& path);
    Transform* Bone(const std::string& path) const;
    void Apply(const AnimatorPose& pose);

    Playing current_;
    Playing previous_;
    bool fading_ = false;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    std::shared_ptr<AnimatorController> lastController_;
    std::map<std::string, BonePose> rest_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> bools_;
    LiveList<Animator>::Place listed_;
};

}  // namespace Qent
