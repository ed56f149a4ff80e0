/*
 * Passes focus, torch and direction requests to the AR camera device and records the outcome in
 * public flags, which the options menu reads back to set its toggles. Session events drive it too:
 * the AR start turns continuous autofocus on, and a resume applies the remembered focus mode
 * again. A change of direction rebuilds the camera with the object tracker stopped around it, and
 * goes back to the previous direction if the new one fails.
 */
#include "ar/CameraSettings.h"

#include "platform/ar/ARCameraDevice.h"
#include "platform/ar/ARSession.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/TrackerManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Ref.h"

namespace QentGame {

using namespace Qent;

namespace {

const char* BoolText(bool b) {
    return b ? "True" : "False";
}

}  // namespace

void CameraSettings::Awake() {
    // The callbacks hold a Ref and test it before use, so they do not depend on a bare this
    // pointer.
    Ref<CameraSettings> self(this);
    callbackIds_[0] = ARSession::onStarted().Add([self] {
        if (self) self->OnARStarted();
    });
    callbackIds_[1] = ARSession::onPaused().Add([self](bool p) {
        if (self) self->OnPaused(p);
    });
}

void CameraSettings::OnDestroy() {
    ARSession::onStarted().Remove(callbackIds_[0]);
    ARSession::onPaused().Remove(callbackIds_[1]);
}

void CameraSettings::OnARStarted() {
    arStarted = true;
    SwitchAutofocus(true);
}

// Sends the remembered choice to the device without changing autofocusEnabled, so a resume or the
// end of a one-shot focus cannot overwrite what was chosen.
void CameraSettings::ApplyResumedFocus() {
    ARCameraDevice::Instance().SetFocusMode(autofocusEnabled ? FocusMode::ContinuousAuto : FocusMode::Normal);
}

void CameraSettings::OnPaused(bool paused) {
    if (!paused && arStarted) {
        ApplyResumedFocus();
        return;
    }
    // A paused camera puts its torch out.
    flashTorchEnabled = false;
}

void CameraSettings::SwitchAutofocus(bool on) {
    ARCameraDevice& camera = ARCameraDevice::Instance();
    if (on) {
        // The flag follows the device's answer, not the request: if continuous focus is refused,
        // autofocusEnabled ends up false and normal mode is set below.
        if (camera.SetFocusMode(FocusMode::ContinuousAuto)) {
            Log("Successfully enabled continuous autofocus.");
            autofocusEnabled = true;
            return;
        }
        Log("Failed to enable continuous autofocus, switching to normal focus mode");
    } else {
        Log("Disabling continuous autofocus (enabling normal focus mode).");
    }
    autofocusEnabled = false;
    camera.SetFocusMode(FocusMode::Normal);
}

// Leaves autofocusEnabled alone, because the routine started here needs it to know which mode to
// return to.
void CameraSettings::TriggerAutofocus() {
    ARCameraDevice::Instance().SetFocusMode(FocusMode::TriggerAuto);
    StartRoutine(RestoreFocusRoutine());
}

Routine CameraSettings::RestoreFocusRoutine() {
    co_await Seconds{kFocusRestoreSeconds};
    // The flag is read after the wait, so a switch of autofocus made during those 1.5 seconds is
    // respected.
    ApplyResumedFocus();
}

void CameraSettings::SwitchFlashTorch(bool on) {
    if (ARCameraDevice::Instance().SetFlashTorchMode(on)) {
        Log(std::string("Successfully turned flash ") + BoolText(on));
        flashTorchEnabled = on;
    } else {
        Log(std::string("Failed to set the flash torch ") + BoolText(on));
        flashTorchEnabled = false;
    }
}

void CameraSettings::SelectCamera(CameraDirection direction) {
    // Any restart stops the camera, and a stopped camera puts its torch out, whether the new one comes
    // up or not.
    flashTorchEnabled = false;
    // activeDirection changes only on success. If Back runs and Front is refused, it stays Back
    // and Back is restarted below; if the refused direction was already the active one, there is
    // no second try.
    if (RestartCamera(direction)) {
        activeDirection = direction;
        return;
    }
    // The camera that ran comes back when it can; otherwise the view would stay dark, and every later
    // switch would ask for the same refused direction again.
    if (direction != activeDirection && RestartCamera(activeDirection))
        Log("Restarted the camera for direction: " + CameraDirectionName(activeDirection));
}

// The order matters: the tracker stops before its camera is taken down and starts again only once
// the new camera runs. A false return can leave the camera or the tracker stopped, which is why
// SelectCamera tries the old direction next. Having no tracker does not count as a failure.
bool CameraSettings::RestartCamera(CameraDirection direction) {
    ObjectTracker* tracker = TrackerManager::Instance().GetObjectTracker();
    if (tracker) tracker->Stop();
    ARCameraDevice& camera = ARCameraDevice::Instance();
    camera.Stop();
    camera.Deinit();
    if (!camera.Init(direction)) {
        Log("Failed to init camera for direction: " + CameraDirectionName(direction));
        return false;
    }
    if (!camera.Start()) {
        Log("Failed to start camera for direction: " + CameraDirectionName(direction));
        return false;
    }
    if (tracker && !tracker->Start()) {
        Log("Failed to restart the Tracker.");
        return false;
    }
    return true;
}

}  // namespace QentGame
