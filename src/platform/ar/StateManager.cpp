/*
 * Keeps no list of its own: each query searches the scene's behaviours anew. The active query and
 * the destruction start from the bound behaviours, while reassociation takes the unbound ones and
 * offers them the targets of active data sets.
 */
#include "platform/ar/StateManager.h"

#include "platform/ar/ARSession.h"
#include "platform/ar/DataSet.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/Trackable.h"
#include "platform/ar/TrackableBehaviour.h"
#include "platform/ar/TrackerManager.h"
#include "platform/engine/GameObject.h"

namespace Qent {

std::vector<TrackableBehaviour*> StateManager::GetTrackableBehaviours() const {
    std::vector<TrackableBehaviour*> out;
    // A behaviour whose trackable has died counts as unbound, because its pointer is weak.
    for (TrackableBehaviour* b : FindObjectsOfType<TrackableBehaviour>(true))
        if (b->trackable() != nullptr && !b->destroyRequested()) out.push_back(b);
    return out;
}

std::vector<TrackableBehaviour*> StateManager::GetActiveTrackableBehaviours() const {
    std::vector<TrackableBehaviour*> out;
    for (TrackableBehaviour* b : GetTrackableBehaviours()) {
        const TrackingStatus s = b->currentStatus();
        if (s == TrackingStatus::Detected || s == TrackingStatus::Tracked ||
            s == TrackingStatus::ExtendedTracked || s == TrackingStatus::Limited)
            out.push_back(b);
    }
    return out;
}

void StateManager::DestroyTrackableBehavioursForTrackable(Trackable* trackable, bool destroyGameObject) {
    if (trackable == nullptr) return;
    for (TrackableBehaviour* b : GetTrackableBehaviours()) {
        if (b->trackable() != trackable) continue;
        b->Unbind();
        if (destroyGameObject)
            Destroy(b->gameObject());
        else
            Destroy(b);
    }
    // Done after the loop: the behaviours reach the trackable through weak pointers and would no
    // longer match once it is gone.
    ARSession::ForgetAnchor(trackable);
}

void StateManager::ReassociateTrackables() {
    ObjectTracker* tracker = TrackerManager::Instance().GetObjectTracker();
    if (tracker == nullptr) return;
    for (TrackableBehaviour* b : FindObjectsOfType<TrackableBehaviour>(true)) {
        // Unbind leaves trackableName as Bind set it, so a behaviour that lost its target can find
        // one of the same name again.
        if (b->trackable() != nullptr || b->destroyRequested() || b->trackableName.empty()) continue;
        // The first match wins, in the order of the sets and then of their targets; the null check
        // keeps a later target of the same name from replacing it.
        for (const auto& set : tracker->GetActiveDataSets())
            for (const auto& t : set->GetTrackables())
                if (t->name() == b->trackableName && b->trackable() == nullptr) b->Bind(t);
    }
}

}  // namespace Qent
