#pragma once
// The device camera of the simulated package: initialised for a direction, started and stopped, with a
// focus mode and a flash torch. Every request answers whether the device accepted it.
#include "platform/ar/ARTypes.h"

namespace Qent {

class ARCameraDevice {
public:
    // The device of the running session (one per engine).
    static ARCameraDevice& Instance();

    bool Init(CameraDirection direction = CameraDirection::Default);
    void Deinit();
    bool Start();
    void Stop();
    bool SetFocusMode(FocusMode mode);
    // Only a running back camera has a torch; switching it off always works.
    bool SetFlashTorchMode(bool on);

    bool isInitialized() const { return initialized_; }
    bool isRunning() const { return running_; }
    CameraDirection direction() const { return direction_; }
    FocusMode focusMode() const { return focusMode_; }
    bool torchOn() const { return torch_; }
    // Requests seen so far (tests read them).
    int focusRequests() const { return focusRequests_; }

    void Reset() { *this = ARCameraDevice(); }

private:
    bool initialized_ = false;
    bool running_ = false;
    CameraDirection direction_ = CameraDirection::Default;
    FocusMode focusMode_ = FocusMode::Normal;
    bool torch_ = false;
    int focusRequests_ = 0;
};

}  // namespace Qent
