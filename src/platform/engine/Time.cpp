/*
 * Reads and adjusts the clock of the current engine, looking the engine up on every call so that
 * no pointer to it is kept.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace Qent {

namespace {
// Null without an engine; the getters then return their own fallbacks, which are 0 except for
// fixedDeltaTime (0.02) and timeScale (1).
const Engine::Clock* C() {
    Engine* e = Engine::Current();
    return e ? &e->clock() : nullptr;
}
}  // namespace

float Time::deltaTime() { return C() ? C()->deltaTime : 0.0f; }
float Time::unscaledDeltaTime() { return C() ? C()->unscaledDeltaTime : 0.0f; }
// The narrowing costs precision in long runs: around 100000 seconds neighbouring floats are about
// 0.008 apart. timeAsDouble avoids this.
float Time::time() { return C() ? static_cast<float>(C()->time) : 0.0f; }
float Time::unscaledTime() { return C() ? static_cast<float>(C()->unscaledTime) : 0.0f; }
double Time::timeAsDouble() { return C() ? C()->time : 0.0; }
double Time::unscaledTimeAsDouble() { return C() ? C()->unscaledTime : 0.0; }
// Asks the engine directly instead of reading the clock's stored fields.
float Time::realtimeSinceStartup() {
    Engine* e = Engine::Current();
    return e ? static_cast<float>(e->RealtimeNow()) : 0.0f;
}
int Time::frameCount() { return C() ? C()->frameCount : 0; }
float Time::fixedDeltaTime() { return C() ? C()->fixedDeltaTime : 0.02f; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN steps are ignored, so the old step stays.
    if (Engine* e = Engine::Current(); e && seconds > 0) e->clock().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return C() ? static_cast<float>(C()->fixedTime) : 0.0f; }
float Time::timeScale() { return C() ? C()->timeScale : 1.0f; }
void Time::SetTimeScale(float scale) {
    if (Engine* e = Engine::Current()) e->clock().timeScale = scale > 0 ? scale : 0.0f;
}

}  // namespace Qent
