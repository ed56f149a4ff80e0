#pragma once
// Tweens that run one after another, with actions between them. Each tween added with Then waits
// for the one before it; actions added with AddCallback run when the last tween added so far
// completes. Nothing but the tweens' completion callbacks keeps a chain going, so killing its
// tweens simply stops it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace QentGame {

struct TweenStep {
    std::vector<Qent::TweenHandle> tweens;
    std::vector<std::function<void()>> actions;
    // Objects are held weakly; an action gets null when its object is gone by then.
    std::vector<std::pair<std::function<void(Qent::Object*)>, Qent::Ref<Qent::Object>>> objectActions;
    std::vector<std::pair<std::function<void(float)>, float>> floatActions;
    std::vector<std::pair<std::function<void(int)>, int>> intActions;
    struct ObjectFloat {
        std::function<void(Qent::Object*, float)> action;
        Qent::Ref<Qent::Object> object;
        float value;
    };
    std::vector<ObjectFloat> objectFloatActions;
};

class TweenChain {
public:
    // The chain begins with a starter tween of 0.001 s, so even the first Then waits one update.
    TweenChain();

    TweenChain& Then(Qent::TweenHandle tween);
    TweenChain& AddCallback(std::function<void()> action);
    TweenChain& AddCallback(std::function<void(int)> action, int value);
    TweenChain& AddCallback(std::function<void(float)> action, float value);
    TweenChain& AddCallback(std::function<void(Qent::Object*)> action, Qent::Object* object);
    TweenChain& AddCallback(std::function<void(Qent::Object*, float)> action, Qent::Object* object,
                            float value);
    // Kills the last tween added only (completing it first when asked).
    void Kill(bool complete);

    Qent::TweenHandle currentTween() const { return state_->currentTween; }
    int stepCount() const { return static_cast<int>(state_->steps.size()); }
    float dummyValue() const { return state_->dummyValue; }

private:
    struct State {
        Qent::TweenHandle currentTween;
        size_t currentStep = 0;
        std::vector<TweenStep> steps;
        float dummyValue = 0.0f;
    };
    static void OpenStep(const std::shared_ptr<State>& state, Qent::TweenHandle tween);
    static void FireStep(const std::shared_ptr<State>& state, size_t n);
    TweenStep& CurrentStep() { return state_->steps[state_->currentStep]; }

    std::shared_ptr<State> state_;
};

}  // namespace QentGame
