/*
 * Owns the session's trackers and state manager in one process-wide instance, which builds them
 * together and drops them together. Pointers taken from the getters dangle after DestroyTrackers
 * or another CreateTrackers, so fetch them anew for each use.
 */
#include "platform/ar/TrackerManager.h"

#include "platform/ar/ARSimulation.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/PositionalDeviceTracker.h"
#include "platform/ar/StateManager.h"
#include "platform/ar/SurfaceTracker.h"

namespace Qent {

TrackerManager& TrackerManager::Instance() {
    static TrackerManager manager;
    return manager;
}

void TrackerManager::CreateTrackers() {
    const ARFaults& f = ARSimulation::faults();
    objectTracker_ = std::make_unique<ObjectTracker>();
    // Stays null without device support; users such as SurfaceFinder::Available() check for that.
    deviceTracker_ = f.noPositionalTracker ? nullptr : std::make_unique<PositionalDeviceTracker>();
    surfaceTracker_ = f.noSurfaceSupport ? nullptr : std::make_unique<SurfaceTracker>();
    stateManager_ = std::make_unique<StateManager>();
}

void TrackerManager::DestroyTrackers() {
    objectTracker_.reset();
    deviceTracker_.reset();
    surfaceTracker_.reset();
    stateManager_.reset();
}

}  // namespace Qent
