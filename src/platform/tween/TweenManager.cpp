/*
 * Keeps the running tweens in one vector and advances them from a frame hook, each by scaled or
 * unscaled time. Callbacks run in the middle of a pass and may add or end tweens, so the loops
 * that run them index up to a count taken beforehand and leave removal to Sweep, which does
 * nothing while busy_ is above zero. The counter updates_ numbers the updates, and Add and Play
 * give a tween the next number to wait for.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace Qent {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Install(Engine& engine) { Instance().BindTo(&engine); }

void TweenManager::BindTo(Engine* engine) {
    // Binding the same engine again must do nothing, or its hooks would be added twice and tweens
    // advanced twice a frame.
    if (!engine || engine == engine_) return;
    engine_ = engine;
    engine->AddFrameHook(FramePhase::Tweens,
                         [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    // Tweens of one engine's objects mean nothing to the next engine.
    engine->AddFrameHook(FramePhase::Teardown, [this] {
        tweens_.clear();
        engine_ = nullptr;
    });
}

TweenHandle TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    BindTo(Engine::Current());
    // The counter goes up at the start of an update, so a tween added by a callback during update
    // 7 is held until 8.
    tween->HoldUntil(NextUpdate());
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // A callback that calls Update gets no second, nested advance.
    if (updating_) return;
    updating_ = true;
    ++busy_;
    ++updates_;
    // Tweens added by callbacks during this update sit past `count` and wait for the next one.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index each time, because a callback that adds a tween may reallocate the
        // vector; the tween itself does not move.
        TweenCore* t = tweens_[i].get();
        t->Advance(t->ignoreTimeScale ? unscaledDeltaTime : deltaTime, updates_);
    }
    // Must come before Sweep, which would otherwise return without removing anything.
    --busy_;
    updating_ = false;
    Sweep();
}

void TweenManager::Sweep() {
    if (busy_ > 0) return;
    std::erase_if(tweens_,
                  [](const std::shared_ptr<TweenCore>& t) { return !t->active() || !t->TargetAlive(); });
}

// Runs fn on the active tweens of one target, paused ones included, and returns their number; a
// null target matches nothing. Since busy_ is a counter, a call made from inside Update still
// leaves it above zero on return.
template <class Fn>
int TweenManager::ForTarget(const Object* target, Fn fn) {
    if (!target) return 0;
    int n = 0;
    ++busy_;
    // Callbacks may add tweens of the same target; they are not part of this call.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* t = tweens_[i].get();
        if (t->active() && t->IsTarget(target)) {
            fn(*t);
            ++n;
        }
    }
    --busy_;
    return n;
}

int TweenManager::Kill(const Object* target, bool complete) {
    int n = ForTarget(target, [complete](TweenCore& t) {
        if (complete)
            t.Finish(true);
        else
            t.Kill();
    });
    // Inside a callback this does nothing, and the outer pass sweeps once it is done.
    Sweep();
    return n;
}

int TweenManager::Pause(const Object* target) {
    return ForTarget(target, [](TweenCore& t) { t.Pause(); });
}

int TweenManager::Play(const Object* target) {
    const uint64_t next = NextUpdate();
    return ForTarget(target, [next](TweenCore& t) { t.Play(next); });
}

bool TweenManager::IsTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const std::shared_ptr<TweenCore>& t) {
        // A tween that has lost its target stays listed until the next sweep, so it is filtered
        // out here.
        return t->active() && t->IsTarget(target) && t->TargetAlive();
    });
}

void TweenManager::KillAll(bool complete) {
    ++busy_;
    // Tweens added by completion callbacks lie past this count and survive the call.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        if (complete)
            tweens_[i]->Finish(true);
        else
            tweens_[i]->Kill();
    }
    --busy_;
    Sweep();
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const std::shared_ptr<TweenCore>& t) { return t->active() && t->TargetAlive(); }));
}

}  // namespace Qent
