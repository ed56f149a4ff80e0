#pragma once
// Builds image targets from the live camera frame. Ready once AR has started; while scanning it judges
// each frame by how much of the picture is in view and reports quality changes. A build requested in one
// frame delivers its source at the next tracking step and stops scanning until asked again.
#include <optional>
#include <string>

#include "platform/ar/ARHandlerList.h"
#include "platform/ar/ARTypes.h"
#include "platform/ar/IUserDefinedTargetEventHandler.h"
#include "platform/ar/TrackableSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/LiveList.h"

namespace Qent {

class UserDefinedTargetBuilder : public Component {
public:
    // Scene setting: start scanning as soon as the builder is ready.
    bool startScanningAutomatically = true;

    void RegisterEventHandler(IUserDefinedTargetEventHandler* h) { handlers_.Add(h); }
    void UnregisterEventHandler(IUserDefinedTargetEventHandler* h) { handlers_.Remove(h); }

    bool StartScanning();
    void StopScanning();
    // Refused while not scanning, while a build is pending, with a low or no frame quality, or an empty name.
    bool BuildNewTarget(const std::string& name, float width);

    bool isReady() const { return ready_; }
    bool isScanning() const { return scanning_; }
    bool buildPending() const { return pending_.has_value(); }
    FrameQuality frameQuality() const { return quality_; }

    // The package's side, every tracking step.
    void Step();

private:
    ARHandlerList<IUserDefinedTargetEventHandler> handlers_;
    bool ready_ = false;
    bool scanning_ = false;
    FrameQuality quality_ = FrameQuality::None;
    std::optional<TrackableSource> pending_;
    LiveList<UserDefinedTargetBuilder>::Place listed_{this};
};

}  // namespace Qent
