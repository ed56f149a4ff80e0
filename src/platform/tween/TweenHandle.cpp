/*
 * Forwards each call to a tween core that the handle only refers to weakly. Settings and controls
 * go through Live(), which also turns away a finished core, so they do nothing after the end. The
 * read-outs lock the reference directly and keep answering for a finished tween until its last
 * owner lets go.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenManager.h"

namespace Qent {

// The returned shared_ptr keeps the core alive while the caller uses it, even if a callback makes
// the manager drop its own reference.
std::shared_ptr<TweenCore> TweenHandle::Live() const {
    auto core = core_.lock();
    return core && core->active() ? core : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto c = Live()) c->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto c = Live()) c->delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (auto c = Live()) {
        // -5 is stored as -1, 0 becomes 1, and 3 stays 3.
        c->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        c->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (auto c = Live()) c->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto c = Live()) c->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (auto c = Live()) c->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(Object* target) {
    if (auto c = Live()) c->SetTarget(target);
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (auto c = Live()) c->ignoreTimeScale = ignore;
    return *this;
}

void TweenHandle::Pause() {
    if (auto c = Live()) c->Pause();
}

void TweenHandle::Play() {
    if (auto c = Live()) c->Play(TweenManager::Instance().NextUpdate());
}

void TweenHandle::Kill(bool complete) {
    if (auto c = Live()) {
        // Either way the core is only marked as ended here; the manager drops it at its next
        // sweep.
        if (complete)
            c->Finish(true);
        else
            c->Kill();
    }
}

bool TweenHandle::IsActive() const {
    return Live() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    auto c = Live();
    return c && !c->paused();
}

float TweenHandle::Elapsed() const {
    // Not Live(): a finished tween still reports its time, and 0 means the core is gone.
    auto c = core_.lock();
    return c ? static_cast<float>(c->elapsed()) : 0.0f;
}

float TweenHandle::Duration() const {
    auto c = core_.lock();
    return c ? c->duration : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    auto c = core_.lock();
    return c ? c->completedLoops() : 0;
}

}  // namespace Qent
