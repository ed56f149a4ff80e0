#pragma once
// Frame clock of the running engine (zeros without one).
#include <cstdint>

namespace Qent {

class Time {
public:
    static float deltaTime();          // scaled
    static float unscaledDeltaTime();
    static float time();               // scaled seconds since the engine started, at this frame
    static float unscaledTime();
    static float realtimeSinceStartup();  // the injected clock; with a fixed step, the sum of the steps
    static int frameCount();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    // Double precision clocks, for code that waits on them.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
};

}  // namespace Qent
