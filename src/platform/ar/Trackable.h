#pragma once
// Something the package can track: an image target of a data set or a plane anchor. Ids grow with each
// trackable made in a session, so the lowest id is the oldest.
#include <string>

#include "platform/core/Math.h"

namespace Qent {

enum class TrackableKind { ImageTarget, Anchor };

class Trackable {
public:
    Trackable(TrackableKind kind, std::string name, int id, Vector2 size = Vector2::zero)
        : kind_(kind), name_(std::move(name)), id_(id), size_(size) {}
    virtual ~Trackable() = default;

    TrackableKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    int id() const { return id_; }
    // Width and depth of an image target in world units.
    Vector2 size() const { return size_; }

    bool supportsExtendedTracking() const { return kind_ == TrackableKind::ImageTarget; }
    // Keep the pose while the target is out of view. False when the target cannot.
    bool StartExtendedTracking();
    void StopExtendedTracking() { extended_ = false; }
    bool extendedTracking() const { return extended_; }

private:
    TrackableKind kind_;
    std::string name_;
    int id_;
    Vector2 size_;
    bool extended_ = false;
};

}  // namespace Qent
