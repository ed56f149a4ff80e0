#include "shell/ScreenShot.h"

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "shell/GlobalHelper.h"

namespace QentGame {

// The desktop build is where screenshots of the game are taken for its pages, as a developer's
// machine would be; phones have no number pad to ask with.
void ScreenShot::Update() {
    if (Qent::Application::platform() != Qent::RuntimePlatform::Desktop) return;
    if (Qent::Input::GetKeyDown(Qent::KeyCode::Keypad1)) GlobalHelper::run.captureMode = kCaptureNumbered;
}

// Several waits may run at once; the capture routine lets only the first that finds the picture act.
void ScreenShot::OnPostRender() {
    if (GlobalHelper::run.captureMode != kCaptureIdle) StartRoutine(GlobalHelper::StartScreenCapture());
}

}  // namespace QentGame
