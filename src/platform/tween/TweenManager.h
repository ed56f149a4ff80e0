#pragma once
// Owns every running tween and advances them once per frame, in the engine's tween phase.
// Install binds it to an engine; an engine it was not installed on is bound on first use. The tweens of
// an engine that is gone are forgotten.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenHandle.h"

namespace Qent {

class Engine;

class TweenManager {
public:
    static TweenManager& Instance();
    // Hangs the update on the engine's tween phase and forgets the tweens at its teardown.
    static void Install(Engine& engine);

    // The tween starts moving on the next update, so it can still be set up or paused.
    TweenHandle Add(std::shared_ptr<TweenCore> tween);

    // One frame: scaled and unscaled seconds. The engine hook calls it; tests without an engine may too.
    void Update(float deltaTime, float unscaledDeltaTime);
    void Update(float deltaTime) { Update(deltaTime, deltaTime); }

    // Every call below works on the tweens of one target and returns how many it touched.
    int Kill(const Object* target, bool complete);
    int Complete(const Object* target) { return Kill(target, true); }
    int Pause(const Object* target);
    int Play(const Object* target);
    bool IsTweening(const Object* target) const;
    void KillAll(bool complete = false);

    int ActiveCount() const;
    // The number the next update will carry; a tween held until it starts then.
    uint64_t NextUpdate() const { return updates_ + 1; }

private:
    TweenManager() = default;
    void BindTo(Engine* engine);
    template <class Fn>
    int ForTarget(const Object* target, Fn fn);
    void Sweep();

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    uint64_t updates_ = 0;
    bool updating_ = false;
    int busy_ = 0;              // while iterating, finished tweens stay in place and are swept afterwards
    Engine* engine_ = nullptr;  // the engine whose tween phase advances us; cleared at its teardown
};

}  // namespace Qent
