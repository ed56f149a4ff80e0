/*
 * Each subsystem registers itself on the engine passed in, so swapping two of these calls can
 * change which one acts first in a phase they share.
 */
#include "platform/runtime/PlatformRuntime.h"

#include "platform/ar/ARSession.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "platform/services/ServicePump.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UISystem.h"

namespace Qent {

void PlatformRuntime::Install(Engine& engine) {
    AudioSource::Install(engine);
    ServicePump::Install(engine);
    UISystem::Install(engine);
    ARSession::Install(engine);
    Animator::Install(engine);
    TweenManager::Install(engine);
}

}  // namespace Qent
