#pragma once
// Shows everything below a tracked target while the target is found and hides it while it is lost:
// renderers, colliders and canvases are switched on or off together.
#include "platform/ar/ITrackableEventHandler.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Qent {
class TrackableBehaviour;
}

namespace QentGame {

class DefaultTrackableEventHandler : public Qent::Component, public Qent::ITrackableEventHandler {
public:
    Qent::Ref<Qent::TrackableBehaviour> trackableBehaviour{nullptr};

    // Registers when created, so a target copied at run time hears its very first status change.
    void Awake() override;
    void OnDestroy() override;

    void OnTrackableStateChanged(Qent::TrackingStatus previous, Qent::TrackingStatus next) override {
        OnTargetStatusChanged(previous, next);
    }
    virtual void OnTargetStatusChanged(Qent::TrackingStatus previous, Qent::TrackingStatus next);

    // Renderers, 3D texts, colliders and canvases of `root` and everything below it, on or off.
    static void SetDrawnBelow(Qent::Component& root, bool on);

protected:
    virtual void OnTrackingFound();
    virtual void OnTrackingLost();
};

}  // namespace QentGame
