/*
 * Turns a hit-test result into a scene object whose anchor behaviour is bound to a new trackable.
 */
#include "platform/ar/PositionalDeviceTracker.h"

#include <memory>

#include "platform/ar/ARSession.h"
#include "platform/ar/ARSimulation.h"
#include "platform/ar/AnchorBehaviour.h"
#include "platform/ar/Trackable.h"
#include "platform/engine/GameObject.h"

namespace Qent {

AnchorBehaviour* PositionalDeviceTracker::CreatePlaneAnchor(const std::string& name,
                                                            const HitTestResult& hit) {
    if (!isActive() || name.empty() || ARSimulation::faults().anchorFails) return nullptr;
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(hit.position);
    o->transform()->SetRotation(hit.rotation);
    auto* b = o->AddComponent<AnchorBehaviour>();
    // The behaviour holds its trackable weakly, so the session is handed the anchor to keep it
    // alive until ForgetAnchor.
    b->Bind(ARSession::KeepAnchor(
        std::make_shared<Trackable>(TrackableKind::Anchor, name, ARSession::NextTrackableId())));
    // Bind leaves the status alone, so it is set here.
    b->SetStatus(TrackingStatus::Tracked);
    ++anchorsCreated_;
    return b;
}

}  // namespace Qent
