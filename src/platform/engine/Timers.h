#pragma once
// One-shot timers on the engine's fixed step (unscaled time), for the network flow. They fire in the
// fixed-step phase of the frame, before Update, in the order of their due times.
#include <functional>

namespace Qent {

class Timers {
public:
    // Returns an id for Cancel; 0 when there is no engine.
    static int ScheduleFixed(float seconds, std::function<void()> fn);
    static void Cancel(int id);
    static int pending();
};

}  // namespace Qent
