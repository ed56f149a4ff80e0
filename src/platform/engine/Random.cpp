/*
 * Draws random numbers from a single process-wide state of four 32-bit words. Every draw ends in
 * NextUInt, which advances that state; the ranges, points and rotations are built on top of it. A
 * replay therefore needs the same calls in the same order, since one extra draw shifts the results
 * that follow.
 */
#include "platform/engine/Random.h"

#include <random>

namespace Qent {

namespace {

Random::State Seeded(uint64_t seed) {
    // splitmix64 spreads any seed (0 included) over the whole state.
    Random::State st{};
    // Each pass makes one 64-bit output and splits it into two words, so two passes fill the
    // state.
    for (int i = 0; i < 4; i += 2) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        st.s[i] = static_cast<uint32_t>(z);
        st.s[i + 1] = static_cast<uint32_t>(z >> 32);
    }
    // An all-zero state steps to itself, so every later draw would be 0.
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
    return st;
}

Random::State& Gen() {
    static Random::State st =
        Seeded((static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}());
    return st;
}

}  // namespace

void Random::InitState(int seed) {
    // The cast through uint32_t stops a negative seed from sign-extending: -1 seeds as 4294967295.
    Gen() = Seeded(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
}

Random::State Random::state() {
    return Gen();
}

void Random::SetState(const State& s) {
    Gen() = (s.s[0] | s.s[1] | s.s[2] | s.s[3]) == 0 ? Seeded(0) : s;
}

uint32_t Random::NextUInt() {
    State& st = Gen();
    uint32_t t = st.s[0] ^ (st.s[0] << 11);
    st.s[0] = st.s[1];
    st.s[1] = st.s[2];
    st.s[2] = st.s[3];
    st.s[3] = st.s[3] ^ (st.s[3] >> 19) ^ t ^ (t >> 8);
    return st.s[3];
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // 64 bits because the span can exceed int: INT_MIN to INT_MAX gives 4294967295. For a span of
    // 10 the limit is 4294967290, so the top 6 of the 2^32 possible draws are redrawn.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t(1) << 32) / span * span;
    uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::value() {
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float maxInclusive) {
    const float t = value();
    // Returns the bound itself, because min + (maxInclusive - min) can round to a neighbouring
    // value.
    if (t >= 1.0f) return maxInclusive;
    return min + (maxInclusive - min) * t;
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        // Points in the corners of the square are redrawn, so the number of draws varies from call
        // to call.
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        const float m = p.magnitude();
        // Redraws points near the centre, where the division would lose precision or divide by
        // zero.
        if (m > 1e-3f) return p / m;
    }
}

Quaternion Random::rotation() {
    // Uniform over all orientations from three uniform numbers.
    const float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

void Random::ResetForTests() {
    Gen() = Seeded(0);
}

}  // namespace Qent
