/*
 * Keeps the simulated camera's state and answers requests from it and from the faults set in
 * ARSimulation. Init must succeed before Start or a focus change can, and Start before the torch
 * can go on.
 */
#include "platform/ar/ARCameraDevice.h"

#include "platform/ar/ARSimulation.h"

namespace Qent {

ARCameraDevice& ARCameraDevice::Instance() {
    static ARCameraDevice device;
    return device;
}

bool ARCameraDevice::Init(CameraDirection direction) {
    const ARFaults& f = ARSimulation::faults();
    // A repeated Init lets go of the old state first, so a refused one leaves the camera
    // uninitialised and stopped.
    if (initialized_) Deinit();
    if (f.cameraInitFails || (direction == CameraDirection::Front && f.cameraInitFailsFront)) return false;
    initialized_ = true;
    direction_ = direction;
    return true;
}

void ARCameraDevice::Deinit() {
    Stop();
    initialized_ = false;
}

bool ARCameraDevice::Start() {
    if (!initialized_ || ARSimulation::faults().cameraStartFails) return false;
    running_ = true;
    return true;
}

void ARCameraDevice::Stop() {
    running_ = false;
    torch_ = false;
}

bool ARCameraDevice::SetFocusMode(FocusMode mode) {
    // Counted before the checks, so refused requests count too.
    ++focusRequests_;
    const int i = static_cast<int>(mode);
    // The range test must precede the lookup, because i indexes focusRefused.
    if (!initialized_ || i < 0 || i > 2 || ARSimulation::faults().focusRefused[static_cast<size_t>(i)])
        return false;
    focusMode_ = mode;
    return true;
}

bool ARCameraDevice::SetFlashTorchMode(bool on) {
    if (!on) {
        torch_ = false;
        return true;
    }
    if (!running_ || direction_ == CameraDirection::Front || ARSimulation::faults().torchRefused)
        return false;
    torch_ = true;
    return true;
}

}  // namespace Qent
