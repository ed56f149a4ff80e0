#pragma once
// Told by a trackable behaviour whenever its tracking status changes.
#include "platform/ar/ARTypes.h"

namespace Qent {

class ITrackableEventHandler {
public:
    virtual ~ITrackableEventHandler() = default;
    virtual void OnTrackableStateChanged(TrackingStatus previous, TrackingStatus next) = 0;
};

}  // namespace Qent
