/*
 * Simulates particles on the CPU, one Simulate step per Update. A step ages and moves the living
 * particles, drops the expired ones and, while playing, walks along the emission cycle to fire
 * bursts and the steady rate through EmitOne. Play, Stop, Pause and Clear only change flags,
 * clocks and the particle list, which the next step picks up. Random draws come from one generator
 * state per system, so the order of draws is part of the result.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace Qent {

template <class Fn>
void ParticleSystem::ForSystems(bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (auto* s : GetComponentsInChildren<ParticleSystem>(true)) fn(*s);
}

void ParticleSystem::Awake() {
    if (!GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        // Resuming only lifts the pause and keeps the clock. A system that was stopped and then
        // paused with particles left goes back to letting them die out, without emitting; another
        // Play is needed to start it.
        if (s.paused_) {
            s.paused_ = false;
            return;
        }
        if (s.playing_) return;
        s.playing_ = true;
        s.fresh_ = true;
        s.time_ = 0.0f;
        s.rateAccumulator_ = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = false;
        s.paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        // An idle system with no particles ignores the pause, so a later Play starts it at once
        // instead of merely lifting a pause.
        if (s.playing_ || !s.particles_.empty()) s.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

float ParticleSystem::Random01() {
    if (rng_ == 0) {
        // Seeded on the first draw, so randomSeed can still be set until then; later changes have
        // no effect. The state must not be 0, because xorshift would stay at 0 forever.
        rng_ = randomSeed != 0 ? randomSeed : static_cast<uint32_t>(GetInstanceID()) * 2654435761u + 1u;
        if (rng_ == 0) rng_ = 1;
    }
    // xorshift32: cheap, and the same sequence everywhere.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result is at least 0 and always
    // below 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::EmitOne() {
    // At the limit new particles are dropped, not queued, and no random numbers are used up.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Vector3 dir;
    Vector3 offset;
    if (shape == ParticleShape::Cone) {
        // A direction within coneAngle of +z, starting on a disc of shapeRadius.
        const float angle = Random01() * 2.0f * Mathf::PI;
        const float cosMax = std::cos(Mathf::Clamp(coneAngle, 0.0f, 90.0f) * Mathf::Deg2Rad);
        // A height spread evenly between cosMax and 1 covers the spherical cap evenly. With
        // coneAngle 60, cosMax is 0.5, and a draw of 0.5 gives z = 0.75.
        const float z = 1.0f - Random01() * (1.0f - cosMax);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = {r * std::cos(angle), r * std::sin(angle), z};
        // The square root spreads starts evenly over the disc's area instead of crowding the
        // centre. Sharing the angle with the direction makes particles lean away from the axis.
        const float d = shapeRadius * std::sqrt(Random01());
        offset = {d * std::cos(angle), d * std::sin(angle), 0.0f};
    } else {
        const float z = Random01() * 2.0f - 1.0f;
        const float angle = Random01() * 2.0f * Mathf::PI;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = {r * std::cos(angle), r * std::sin(angle), z};
        if (shape == ParticleShape::Hemisphere && dir.z < 0) dir.z = -dir.z;
        // The cube root fills the volume evenly. The offset lies along dir, so particles fly
        // straight out from the centre.
        offset = dir * (shapeRadius * std::cbrt(Random01()));
    }
    Particle p;
    p.position = offset;
    p.velocity = dir * Draw(startSpeed);
    // World particles are converted once at birth and no longer follow the transform; local ones
    // stay in its space.
    if (simulationSpace == ParticleSimulationSpace::World) {
        auto* t = transform();
        p.position = t->TransformPoint(offset);
        p.velocity = t->TransformDirection(p.velocity);
    }
    p.startColor = p.color = startColor;
    p.startSize = p.size = Draw(startSize);
    // The lower bound keeps the division by startLifetime in Simulate away from zero.
    p.startLifetime = p.remainingLifetime = std::max(Draw(startLifetime), 1e-4f);
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitBurstsBetween(float from, float to, bool includeFrom) {
    for (const auto& b : bursts) {
        // The start is excluded and the end included, so steps that share a boundary fire a burst
        // once: one at 2.0 fires in the step 1.9 to 2.0, not in 2.0 to 2.1. includeFrom admits a
        // burst at exactly 0 on a cycle's first step.
        if ((b.time > from || (includeFrom && b.time == from)) && b.time <= to) Emit(b.count);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.0f) return;
    // Particles first, so the ones born in this step start at their birth place.
    const Vector3 gravity = Vector3{0.0f, -9.81f, 0.0f} * gravityModifier;
    for (auto& p : particles_) {
        p.remainingLifetime -= dt;
        // Velocity is updated before position, so the move already uses this step's gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float age = Mathf::Clamp01(1.0f - p.remainingLifetime / p.startLifetime);
        p.color = Color::Lerp(p.startColor, endColor, age);
        p.size = p.startSize * Mathf::Lerp(1.0f, endSizeFactor, age);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0.0f; }),
                     particles_.end());
    // A stopped system gets this far, so its remaining particles still move and die.
    if (!playing_) return;

    // A zero or negative duration would let the loop below go round without using up any time.
    const float cycle = std::max(duration, 1e-3f);
    float from = time_;
    float remaining = dt;
    // Steps that cross the end of a cycle are cut there, so each cycle's bursts fire once.
    while (remaining > 0.0f && (loop || from < cycle)) {
        const bool crosses = from + remaining >= cycle;
        const float to = crosses ? cycle : from + remaining;
        remaining = crosses ? remaining - (cycle - from) : 0.0f;
        EmitBurstsBetween(from, to, fresh_);
        fresh_ = false;
        rateAccumulator_ += rateOverTime * (to - from);
        // The fraction is carried over: at 10 per second and steps of 0.25, the first adds 2.5 and
        // emits 2, the next reaches 3.0 and emits 3.
        const int n = static_cast<int>(rateAccumulator_);
        rateAccumulator_ -= static_cast<float>(n);
        Emit(n);
        from = to;
        if (loop && crosses) {
            from = 0.0f;
            fresh_ = true;  // the next cycle's bursts at 0 are due again
        }
    }
    time_ = loop ? from : std::min(time_ + dt, cycle);
    // The clock is held at the cycle's end, so a one-shot system counts as playing until its last
    // particle is gone.
    if (!loop && time_ >= cycle && particles_.empty()) playing_ = false;
}

}  // namespace Qent
