/*
 * Waits for the AR session to start, then asks the AR renderer for its recommended rate and makes
 * it the application's target. The callback is registered in Awake and removed in OnDestroy.
 */
#include "ar/FrameRateSettings.h"

#include "platform/ar/ARRenderer.h"
#include "platform/ar/ARSession.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Ref.h"

namespace QentGame {

using namespace Qent;

void FrameRateSettings::Awake() {
    Ref<FrameRateSettings> self(this);
    callbackId_ = ARSession::onStarted().Add([self] {
        if (self) self->OnARStarted();
    });
}

void FrameRateSettings::OnDestroy() {
    ARSession::onStarted().Remove(callbackId_);
}

void FrameRateSettings::OnARStarted() {
    const int rate = ARRenderer::GetRecommendedFps(0);
    // A rate that is already set is left alone, which also keeps the log quiet.
    if (rate == Application::targetFrameRate()) return;
    Log("Setting frame rate to " + std::to_string(rate) + "fps");
    Application::SetTargetFrameRate(rate);
}

}  // namespace QentGame
