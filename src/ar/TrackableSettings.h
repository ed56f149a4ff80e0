#pragma once
// Extended tracking of the targets, and which target data set is active.
#include <string>

#include "platform/engine/Component.h"

namespace QentGame {

class TrackableSettings : public Qent::Component {
public:
    bool extendedTrackingEnabled = false;

    virtual void SwitchExtendedTracking(bool on);
    bool IsExtendedTrackingEnabled() const { return extendedTrackingEnabled; }
    void ActivateDataSet(const std::string& name);
};

}  // namespace QentGame
