/*
 * Plays tweens in sequence by hanging each step's work on the completion of the tween before it.
 * The constructor opens step 0 on a short starter, Then parks the next tween in the open step and
 * opens another on it, and the AddCallback overloads append to whichever step is open. The state
 * sits behind a shared_ptr that the callbacks capture, so a running chain does not need its
 * TweenChain object.
 */
#include "shell/TweenChain.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace QentGame {

using Qent::TweenHandle;

TweenChain::TweenChain() : state_(std::make_shared<State>()) {
    // The starter drives a value nobody reads; it only gives the first step a moment to fire.
    // The getter and setter hold the state, so the chain lives as long as its starter does.
    auto state = state_;
    auto starter = std::make_shared<Qent::ValueTween<float>>(
        [state] { return state->dummyValue; }, [state](const float& v) { state->dummyValue = v; }, 0.0f);
    starter->duration = 0.001f;
    OpenStep(state_, Qent::TweenManager::Instance().Add(starter));
}

void TweenChain::OpenStep(const std::shared_ptr<State>& state, TweenHandle tween) {
    state->currentTween = tween;
    state->steps.emplace_back();
    const size_t n = state->steps.size() - 1;
    state->currentStep = n;
    // The index is captured by value, so this callback stays bound to its own step after
    // currentStep has moved on.
    tween.OnComplete([state, n] { FireStep(state, n); });
}

// Actions run grouped by signature, not in the order added: after AddCallback(f, 1) and then
// AddCallback(g), g still runs before f. Parked tweens start before any action.
void TweenChain::FireStep(const std::shared_ptr<State>& state, size_t n) {
    if (n >= state->steps.size()) return;
    // Copy: an action may extend the chain, which can move the step list.
    const TweenStep step = state->steps[n];
    for (TweenHandle tween : step.tweens) tween.Play();
    for (const auto& action : step.actions) action();
    for (const auto& [action, object] : step.objectActions) action(object.Get());
    for (const auto& [action, value] : step.floatActions) action(value);
    for (const auto& [action, value] : step.intActions) action(value);
    for (const auto& entry : step.objectFloatActions) entry.action(entry.object.Get(), entry.value);
}

TweenChain& TweenChain::Then(TweenHandle tween) {
    // A tween is paused and parked only while the previous one is active; otherwise it is left as
    // it came, since no completion would start it.
    if (state_->currentTween.IsActive()) {
        tween.Pause();
        CurrentStep().tweens.push_back(tween);
    }
    // This must follow the push: OpenStep moves currentStep, and the tween would otherwise wait in
    // the step that its own completion fires.
    OpenStep(state_, tween);
    return *this;
}

TweenChain& TweenChain::AddCallback(std::function<void()> action) {
    CurrentStep().actions.push_back(std::move(action));
    return *this;
}

TweenChain& TweenChain::AddCallback(std::function<void(int)> action, int value) {
    CurrentStep().intActions.emplace_back(std::move(action), value);
    return *this;
}

TweenChain& TweenChain::AddCallback(std::function<void(float)> action, float value) {
    CurrentStep().floatActions.emplace_back(std::move(action), value);
    return *this;
}

TweenChain& TweenChain::AddCallback(std::function<void(Qent::Object*)> action, Qent::Object* object) {
    CurrentStep().objectActions.emplace_back(std::move(action), Qent::Ref<Qent::Object>(object));
    return *this;
}

TweenChain& TweenChain::AddCallback(std::function<void(Qent::Object*, float)> action, Qent::Object* object,
                                    float value) {
    CurrentStep().objectFloatActions.push_back({std::move(action), Qent::Ref<Qent::Object>(object), value});
    return *this;
}

void TweenChain::Kill(bool complete) {
    state_->currentTween.Kill(complete);
}

}  // namespace QentGame
