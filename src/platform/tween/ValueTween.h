#pragma once
// A tween of one value reached through a getter and a setter. The start value is read when the tween
// first runs (after its delay), so whatever the game sets just before the tween counts.
#include <functional>
#include <optional>
#include <utility>

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenMath.h"

namespace Qent {

template <class T>
class ValueTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), to_(end) {}

    // Starts from this value instead of reading the getter.
    void SetFrom(T from) { from_ = from; }
    // Works the end value out when the tween starts (after the start value has been read).
    void SetEndProvider(std::function<T()> provider) { endProvider_ = std::move(provider); }
    const T& startValue() const { return start_; }
    const T& endValue() const { return to_; }

protected:
    void Start() override {
        start_ = from_ ? *from_ : (getter_ ? getter_() : end_);
        if (endProvider_) end_ = endProvider_();
        to_ = relative ? TweenMath::Add(start_, end_) : end_;
    }
    void Apply(float t) override {
        if (setter_) setter_(t == 1.0f ? to_ : TweenMath::Lerp(start_, to_, t));
    }

private:
    Getter getter_;
    Setter setter_;
    std::optional<T> from_;
    std::function<T()> endProvider_;
    T end_;
    T start_{};
    T to_;
};

}  // namespace Qent
