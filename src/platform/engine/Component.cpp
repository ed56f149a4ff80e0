/*
 * Passes a behaviour's requests on to the current world or engine, and answers questions about its
 * object through gameObject_. Enabling goes through the world, while routines and delayed calls go
 * to the engine's scheduler, mostly with the component itself as owner. Without an engine the
 * scheduler calls do nothing and the queries return false; StartRoutine also logs an error and
 * returns a default handle.
 */
#include "platform/engine/Component.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/World.h"

namespace Qent {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool on) {
    if (World* w = CurrentWorld())
        w->SetEnabled(*this, on);
    else
        enabled_ = on;
}

bool Component::isActiveAndEnabled() const {
    return !isGone() && enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

const std::string& Component::tag() const {
    // Static because the function returns a reference, which must outlive the call when there is
    // no object.
    static const std::string none;
    return gameObject_ ? gameObject_->tag : none;
}

bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->tag == t; }

RoutineHandle Component::StartRoutine(Routine routine) {
    Engine* e = Engine::Current();
    if (!e) {
        LogError("StartRoutine without an engine");
        return {};
    }
    return e->routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Engine* e = Engine::Current()) e->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->routines().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    Engine* e = Engine::Current();
    return e && e->routines().IsRunning(handle);
}

void Component::Invoke(std::function<void()> fn, float delay) {
    // The due time is absolute on the scaled clock: at time 10 a delay of 2 asks for 12.
    if (Engine* e = Engine::Current())
        e->routines().Invoke(*this, std::move(fn), e->clock().time + delay, -1.0);
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float interval) {
    // Invoke passes -1.0 as the interval of its one-shot call, so zero or less becomes 0.0 here to
    // keep a repeat distinct from it.
    if (Engine* e = Engine::Current())
        e->routines().Invoke(*this, std::move(fn), e->clock().time + delay, interval > 0 ? interval : 0.0);
}

void Component::CancelInvoke() {
    if (Engine* e = Engine::Current()) e->routines().CancelInvokes(*this);
}

bool Component::IsInvoking() const {
    Engine* e = Engine::Current();
    return e && e->routines().IsInvoking(*this);
}

}  // namespace Qent
