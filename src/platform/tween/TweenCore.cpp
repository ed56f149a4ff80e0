#include "platform/tween/TweenCore.h"

namespace Qent {
namespace {

// Steps of a fixed clock rarely add up to the duration exactly (ten steps of 0.1 make 0.99999994);
// a pass this close to its end counts as ended so a tween lands on the frame it is due.
constexpr double kEndSlack = 1e-5;

}  // namespace

void TweenCore::SetTarget(Object* object) {
    target_ = Ref<Object>(object);
    targetId_ = object ? object->GetInstanceID() : 0;
}

bool TweenCore::IsTarget(const Object* object) const {
    return object && targetId_ != 0 && object->GetInstanceID() == targetId_;
}

bool TweenCore::TargetAlive() const {
    if (targetId_ == 0) return true;
    Object* o = target_.Get();
    return o && !IsDestroyed(o);
}

void TweenCore::Play(uint64_t firstUpdate) {
    if (!paused_) return;
    paused_ = false;
    if (firstUpdate_ < firstUpdate) firstUpdate_ = firstUpdate;
}

void TweenCore::EnsureStarted() {
    if (started_) return;
    started_ = true;
    Start();
}

float TweenCore::EndProgress() const {
    // A yoyo that ran an even number of passes ends where it began.
    if (loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0) return 0.0f;
    return 1.0f;
}

void TweenCore::ApplyAt(double position, int pass) {
    float linear = duration > 0.0f ? static_cast<float>(position / duration) : 1.0f;
    if (loopType == LoopType::Yoyo && pass % 2 == 1) linear = 1.0f - linear;
    Apply(Evaluate(ease, linear));
}

bool TweenCore::Advance(float dt, uint64_t update) {
    if (finished_) return false;
    if (!TargetAlive()) {
        finished_ = true;
        return false;
    }
    if (paused_ || update < firstUpdate_) return true;
    double left = dt > 0.0f ? dt : 0.0;
    if (delayLeft_ < 0.0) delayLeft_ = delay > 0.0f ? delay : 0.0;
    if (delayLeft_ > 0.0) {
        if (left + kEndSlack < delayLeft_) {
            delayLeft_ -= left;
            return true;
        }
        left = left > delayLeft_ ? left - delayLeft_ : 0.0;
        delayLeft_ = 0.0;
    }
    EnsureStarted();
    if (duration <= 0.0f) {
        // Nothing to interpolate: a zero-length tween lands at once; looping forever it just holds the end.
        if (loops < 0) {
            Apply(1.0f);
            if (onUpdate) onUpdate();
            return true;
        }
        Land(true, true);
        return false;
    }
    position_ += left;
    while (position_ + kEndSlack >= duration) {
        if (loops >= 0 && completedLoops_ + 1 >= loops) {
            Land(true, true);
            return false;
        }
        ++completedLoops_;
        position_ = position_ > duration ? position_ - duration : 0.0;
    }
    ApplyAt(position_, completedLoops_);
    if (onUpdate) onUpdate();
    return !finished_;
}

void TweenCore::Finish(bool callBack) {
    Land(callBack, false);
}

void TweenCore::Land(bool callBack, bool notifyUpdate) {
    if (finished_) return;
    finished_ = true;
    // A lost target is never written to, and its owner gets no word.
    if (!TargetAlive()) return;
    EnsureStarted();
    Apply(EndProgress());
    if (loops > 0) completedLoops_ = loops;
    position_ = 0.0;
    if (notifyUpdate && onUpdate) onUpdate();
    if (callBack && !calledBack_ && onComplete) {
        calledBack_ = true;
        // The callback may start new tweens of the same target or kill this one; we are already finished.
        auto fn = onComplete;
        fn();
    }
}

}  // namespace Qent
