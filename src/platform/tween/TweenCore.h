#pragma once
// One running tween as the manager sees it: timing, loops, easing, callbacks and its target.
// What it animates lives in the subclasses (Start reads the start value, Apply writes a value).
#include <cstdint>
#include <functional>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"

namespace Qent {

enum class LoopType { Restart, Yoyo };

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings; the fluent setters of TweenHandle write them before the first update.
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool relative = false;
    bool ignoreTimeScale = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    void SetTarget(Object* object);
    bool HasTarget() const { return targetId_ != 0; }
    bool IsTarget(const Object* object) const;
    // False once a tween that had a target has lost it (destroyed, or destruction requested).
    bool TargetAlive() const;

    bool active() const { return !finished_; }
    bool paused() const { return paused_; }
    bool started() const { return started_; }
    int completedLoops() const { return completedLoops_; }
    double elapsed() const { return position_ + static_cast<double>(completedLoops_) * duration; }

    // Advances by dt seconds at update number `update`; returns false once the tween is over.
    bool Advance(float dt, uint64_t update);
    // Jumps to the end state; with callBack, runs the completion callback (once, ever).
    void Finish(bool callBack);
    // Ends without touching the value and without callbacks.
    void Kill() { finished_ = true; }
    void Pause() { paused_ = true; }
    void Play(uint64_t firstUpdate);
    void HoldUntil(uint64_t firstUpdate) { firstUpdate_ = firstUpdate; }

protected:
    // Reads what the tween needs from its target (start value, relative end).
    virtual void Start() = 0;
    // t is the eased progress of the current pass (0 at the start value, 1 at the end value; may overshoot).
    virtual void Apply(float t) = 0;

private:
    void EnsureStarted();
    void Land(bool callBack, bool notifyUpdate);
    void ApplyAt(double position, int pass);
    float EndProgress() const;

    Ref<Object> target_{nullptr};
    int targetId_ = 0;
    bool started_ = false;
    bool paused_ = false;
    bool finished_ = false;
    bool calledBack_ = false;
    double delayLeft_ = -1.0;  // negative until the first update reads `delay`
    double position_ = 0.0;    // seconds into the current pass
    int completedLoops_ = 0;
    uint64_t firstUpdate_ = 0;
};

}  // namespace Qent
