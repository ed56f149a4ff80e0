#pragma once
// Told by the user-defined target builder when it is ready, when the camera-frame quality changes and
// when a target built from the frame is ready.
#include "platform/ar/ARTypes.h"
#include "platform/ar/TrackableSource.h"

namespace Qent {

class IUserDefinedTargetEventHandler {
public:
    virtual ~IUserDefinedTargetEventHandler() = default;
    virtual void OnInitialized() = 0;
    virtual void OnFrameQualityChanged(FrameQuality quality) = 0;
    virtual void OnNewTrackableSource(const TrackableSource& source) = 0;
};

}  // namespace Qent
