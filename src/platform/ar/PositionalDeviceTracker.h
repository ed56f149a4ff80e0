#pragma once
// Tracks the device's own pose in the world and makes plane anchors at hit-test results.
#include <string>

#include "platform/ar/ARTypes.h"
#include "platform/ar/Tracker.h"

namespace Qent {

class AnchorBehaviour;

class PositionalDeviceTracker : public Tracker {
public:
    // A new object named `name` at the hit, carrying the anchor; nullptr when the tracker is not running,
    // the device refuses or the name is empty.
    AnchorBehaviour* CreatePlaneAnchor(const std::string& name, const HitTestResult& hit);
    int anchorsCreated() const { return anchorsCreated_; }

private:
    int anchorsCreated_ = 0;
};

}  // namespace Qent
