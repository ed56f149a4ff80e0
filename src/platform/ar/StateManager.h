#pragma once
// What the package knows about the scene's trackable behaviours.
#include <vector>

namespace Qent {

class Trackable;
class TrackableBehaviour;

class StateManager {
public:
    // Behaviours bound to a trackable, oldest first.
    std::vector<TrackableBehaviour*> GetTrackableBehaviours() const;
    // Those of them with a pose at the moment (detected, tracked, extended-tracked or limited).
    std::vector<TrackableBehaviour*> GetActiveTrackableBehaviours() const;
    // Unbinds every behaviour of the trackable and destroys it (with its object when asked); an anchor's
    // trackable is forgotten by the package too.
    void DestroyTrackableBehavioursForTrackable(Trackable* trackable, bool destroyGameObject);
    // Binds unbound behaviours whose name matches a target of an active data set.
    void ReassociateTrackables();
};

}  // namespace Qent
