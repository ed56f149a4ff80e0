#pragma once
// The trackers and the state manager of the running session. They exist from AR start until the session
// ends; before that (and for trackers the device lacks) the getters answer nullptr.
#include <memory>

namespace Qent {

class ObjectTracker;
class PositionalDeviceTracker;
class SurfaceTracker;
class StateManager;

class TrackerManager {
public:
    static TrackerManager& Instance();

    ObjectTracker* GetObjectTracker() const { return objectTracker_.get(); }
    PositionalDeviceTracker* GetPositionalDeviceTracker() const { return deviceTracker_.get(); }
    SurfaceTracker* GetSurfaceTracker() const { return surfaceTracker_.get(); }
    StateManager* GetStateManager() const { return stateManager_.get(); }

    // The session's side.
    void CreateTrackers();
    void DestroyTrackers();

private:
    std::unique_ptr<ObjectTracker> objectTracker_;
    std::unique_ptr<PositionalDeviceTracker> deviceTracker_;
    std::unique_ptr<SurfaceTracker> surfaceTracker_;
    std::unique_ptr<StateManager> stateManager_;
};

}  // namespace Qent
