#pragma once
// The engine's one random generator (xorshift128). Seeded from the system at start; InitState
// makes every draw that follows repeatable. Main thread only.
#include <cstdint>

#include "platform/core/Math.h"

namespace Qent {

class Random {
public:
    struct State {
        uint32_t s[4];
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(int seed);
    static State state();
    static void SetState(const State& s);  // an all-zero state is replaced by the seed-0 state

    // [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // [min, maxInclusive], both ends reachable.
    static float Range(float min, float maxInclusive);
    static float value();  // [0, 1], both ends included

    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();  // uniformly distributed
    static uint32_t NextUInt();

    // Back to the seed-0 state.
    static void ResetForTests();
};

}  // namespace Qent
