#pragma once
// The scene side of a trackable: while the package tracks it, it moves this object to the tracked pose
// and reports every status change to its handlers.
#include <memory>
#include <string>

#include "platform/ar/ARHandlerList.h"
#include "platform/ar/ARTypes.h"
#include "platform/ar/ITrackableEventHandler.h"
#include "platform/engine/Component.h"
#include "platform/engine/LiveList.h"

namespace Qent {

class Trackable;

class TrackableBehaviour : public Component {
public:
    // Scene setting: the name used before a trackable is bound.
    std::string trackableName;

    Trackable* trackable() const { return trackable_.lock().get(); }
    std::shared_ptr<Trackable> trackableShared() const { return trackable_.lock(); }
    // The bound trackable's name, else the scene setting.
    std::string TrackableName() const;
    TrackingStatus currentStatus() const { return status_; }

    void RegisterTrackableEventHandler(ITrackableEventHandler* handler) { handlers_.Add(handler); }
    void UnregisterTrackableEventHandler(ITrackableEventHandler* handler) { handlers_.Remove(handler); }

    // The package's side: bind, and report a new status (handlers hear only real changes).
    void Bind(const std::shared_ptr<Trackable>& t);
    void Unbind();
    void SetStatus(TrackingStatus next);

    void OnDestroy() override;

private:
    std::weak_ptr<Trackable> trackable_;
    TrackingStatus status_ = TrackingStatus::NoPose;
    ARHandlerList<ITrackableEventHandler> handlers_;
    LiveList<TrackableBehaviour>::Place listed_{this};
};

}  // namespace Qent
