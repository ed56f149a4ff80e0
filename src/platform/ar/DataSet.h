#pragma once
// A set of image targets the object tracker can look for once the set is active. Sets made at run time
// hold user-defined targets; the path tells sets apart.
#include <memory>
#include <string>
#include <vector>

#include "platform/ar/TrackableSource.h"

namespace Qent {

class GameObject;
class Trackable;
class DataSetTrackableBehaviour;

class DataSet {
public:
    static constexpr int kTrackableLimit = 5;

    explicit DataSet(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    const std::vector<std::shared_ptr<Trackable>>& GetTrackables() const { return trackables_; }
    bool HasReachedTrackableLimit() const { return static_cast<int>(trackables_.size()) >= kTrackableLimit; }
    bool Contains(const Trackable* t) const;

    // An image target from a captured source, bound to an image target behaviour on `object` (added when
    // the object has none). Refused (nullptr) while the set is active, when full, or without a source.
    DataSetTrackableBehaviour* CreateTrackable(const TrackableSource* source, GameObject* object);
    // An image target of the printed picture, for sets shipped with the game.
    Trackable* AddImageTarget(const std::string& name, float width);
    // Removes the target; its behaviours let go of it, and with destroyObject their objects go too.
    bool Destroy(Trackable* trackable, bool destroyObject);

    bool active() const { return active_; }

private:
    friend class ObjectTracker;
    std::string path_;
    std::vector<std::shared_ptr<Trackable>> trackables_;
    bool active_ = false;
};

}  // namespace Qent
