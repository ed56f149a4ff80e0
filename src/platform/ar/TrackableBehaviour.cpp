/*
 * Links a scene behaviour to a trackable it does not own and passes status changes on to the
 * handlers.
 */
#include "platform/ar/TrackableBehaviour.h"

#include "platform/ar/Trackable.h"

namespace Qent {

std::string TrackableBehaviour::TrackableName() const {
    const Trackable* t = trackable();
    return t ? t->name() : trackableName;
}

void TrackableBehaviour::Bind(const std::shared_ptr<Trackable>& t) {
    trackable_ = t;
    if (t) trackableName = t->name();
}

void TrackableBehaviour::Unbind() {
    // Precedes the reset, so handlers can still ask which trackable was lost.
    SetStatus(TrackingStatus::NoPose);
    trackable_.reset();
}

void TrackableBehaviour::SetStatus(TrackingStatus next) {
    if (next == status_) return;
    const TrackingStatus previous = status_;
    // Stored before the handlers run, so currentStatus() already gives them the new value.
    status_ = next;
    handlers_.ForEach([&](ITrackableEventHandler& h) { h.OnTrackableStateChanged(previous, next); });
}

void TrackableBehaviour::OnDestroy() {
    trackable_.reset();
}

}  // namespace Qent
