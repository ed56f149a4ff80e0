#pragma once
// What game code holds of a tween: fluent settings right after creation, and control afterwards.
// The handle does not keep the tween alive; once the tween has ended, every call is a no-op and
// IsActive() answers false.
#include <functional>
#include <memory>

#include "platform/tween/TweenCore.h"

namespace Qent {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(const std::shared_ptr<TweenCore>& core) : core_(core) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // count -1 loops forever; 0 and 1 both mean a single pass.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);
    // Ties a target-less tween (getter and setter) to an object, for Kill(target) and lifetime.
    TweenHandle& SetTarget(Object* target);
    // Runs on unscaled time (keeps moving while the game's time scale is 0).
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);

    void Pause();
    // Resumes a paused tween; it moves again from the next update.
    void Play();
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused
    explicit operator bool() const { return IsActive(); }
    float Elapsed() const;   // seconds of movement so far, delay excluded, all loops counted
    float Duration() const;  // of one pass
    int CompletedLoops() const;

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return !a.core_.owner_before(b.core_) && !b.core_.owner_before(a.core_);
    }

private:
    std::shared_ptr<TweenCore> Live() const;
    std::weak_ptr<TweenCore> core_;
};

}  // namespace Qent
