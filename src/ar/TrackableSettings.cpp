/*
 * Switches extended tracking for the data-set targets and chooses which data sets are active. Both
 * methods fetch the state manager or object tracker anew on each call.
 */
#include "ar/TrackableSettings.h"

#include <memory>
#include <vector>

#include "platform/ar/DataSet.h"
#include "platform/ar/DataSetTrackableBehaviour.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/StateManager.h"
#include "platform/ar/Trackable.h"
#include "platform/ar/TrackerManager.h"
#include "platform/core/Log.h"

namespace QentGame {

using namespace Qent;

void TrackableSettings::SwitchExtendedTracking(bool on) {
    bool success = true;
    if (StateManager* sm = TrackerManager::Instance().GetStateManager()) {
        for (TrackableBehaviour* b : sm->GetTrackableBehaviours()) {
            Trackable* t = b->trackable();
            // Behaviours of other kinds, those without a trackable and those whose trackable lacks
            // support are passed over. The null test has to stay ahead of the
            // supportsExtendedTracking call.
            if (dynamic_cast<DataSetTrackableBehaviour*>(b) == nullptr || !t ||
                !t->supportsExtendedTracking())
                continue;
            if (on) {
                success = t->StartExtendedTracking();
                if (success)
                    Log("Successfully started Extended Tracking on Target: " + t->name());
                else
                    LogError("Failed to start Extended Tracking on Target: " + t->name());
            } else {
                t->StopExtendedTracking();
            }
        }
    }
    extendedTrackingEnabled = on && success;
}

void TrackableSettings::ActivateDataSet(const std::string& name) {
    ObjectTracker* tracker = TrackerManager::Instance().GetObjectTracker();
    if (tracker == nullptr) return;
    const std::vector<std::shared_ptr<DataSet>> all = tracker->GetDataSets();
    // Both lists are local copies, so deactivating a set cannot disturb the loop that walks them.
    const std::vector<std::shared_ptr<DataSet>> active = tracker->GetActiveDataSets();
    for (const auto& set : active) tracker->DeactivateDataSet(set);
    tracker->Stop();
    // The name may match anywhere in the path: "City" activates both "City.xml" and
    // "CityNight.xml". With no match the tracker restarts with no set active.
    for (const auto& set : all)
        if (set->path().find(name) != std::string::npos) tracker->ActivateDataSet(set);
    tracker->Start();
}

}  // namespace QentGame
