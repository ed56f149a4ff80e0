/*
 * Keeps the list of data sets and switches them on and off through the flag that DataSet opens to
 * it as a friend. Only listed sets can be activated. Targets have to be added before activation,
 * since an active set refuses new ones.
 */
#include "platform/ar/ObjectTracker.h"

#include <algorithm>

#include "platform/ar/ARSimulation.h"
#include "platform/ar/DataSet.h"
#include "platform/ar/Trackable.h"

namespace Qent {

bool ObjectTracker::Start() {
    if (ARSimulation::faults().trackerStartFails) return false;
    return Tracker::Start();
}

std::shared_ptr<DataSet> ObjectTracker::CreateDataSet() {
    // The counter never goes down, so destroying a set does not free its path: after
    // UserDefinedTargets/1 comes UserDefinedTargets/2.
    auto set = std::make_shared<DataSet>("UserDefinedTargets/" + std::to_string(++createdSets_));
    sets_.push_back(set);
    return set;
}

std::shared_ptr<DataSet> ObjectTracker::LoadDataSet(const std::string& path) {
    auto set = std::make_shared<DataSet>(path);
    // "ar/Desk.v2.xml" gives "Desk", as everything from the first dot on is cut. Without a slash,
    // npos + 1 wraps to 0 and the whole string is kept.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    set->AddImageTarget(name.empty() ? "Picture" : name, ARSimulation::world().pictureSize.x);
    sets_.push_back(set);
    return set;
}

bool ObjectTracker::DestroyDataSet(const std::shared_ptr<DataSet>& set, bool destroyTrackables) {
    auto it = std::find(sets_.begin(), sets_.end(), set);
    if (it == sets_.end()) return false;
    set->active_ = false;
    // Each Destroy erases the front target, so the loop ends; an iterator over the vector would
    // not survive the erasing.
    if (destroyTrackables) {
        while (!set->GetTrackables().empty()) set->Destroy(set->GetTrackables().front().get(), true);
    }
    sets_.erase(it);
    return true;
}

bool ObjectTracker::ActivateDataSet(const std::shared_ptr<DataSet>& set) {
    if (!set || std::find(sets_.begin(), sets_.end(), set) == sets_.end()) return false;
    set->active_ = true;
    return true;
}

bool ObjectTracker::DeactivateDataSet(const std::shared_ptr<DataSet>& set) {
    if (!set || !set->active_) return false;
    set->active_ = false;
    return true;
}

std::vector<std::shared_ptr<DataSet>> ObjectTracker::GetActiveDataSets() const {
    std::vector<std::shared_ptr<DataSet>> out;
    for (const auto& s : sets_)
        if (s->active()) out.push_back(s);
    return out;
}

}  // namespace Qent
