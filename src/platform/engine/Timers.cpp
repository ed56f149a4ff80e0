/*
 * Forwards timer calls to the current engine's TimerQueue, and does nothing without an engine.
 */
#include "platform/engine/Timers.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TimerQueue.h"

namespace Qent {

int Timers::ScheduleFixed(float seconds, std::function<void()> fn) {
    Engine* e = Engine::Current();
    if (!e) return 0;
    // Turns the delay into an absolute due time: 0.5 at fixedTime 2.0 gives 2.5. Negative delays
    // count as 0.
    return e->timers().Schedule(e->clock().fixedTime + (seconds > 0 ? seconds : 0), std::move(fn));
}

void Timers::Cancel(int id) {
    if (Engine* e = Engine::Current()) e->timers().Cancel(id);
}

int Timers::pending() {
    Engine* e = Engine::Current();
    return e ? e->timers().pending() : 0;
}

}  // namespace Qent
