#pragma once
// A simple particle effect simulated on the CPU: bursts at set times and a steady rate, each particle
// flying out of a sphere, hemisphere or cone with a speed, lifetime, size and colour drawn from ranges,
// fading towards endColor and endSizeFactor over its life. Deterministic for a given randomSeed.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace Qent {

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle of the system
    int count = 10;
};

// A value drawn uniformly between min and max for each particle.
struct ParticleRange {
    float min = 1.0f;
    float max = 1.0f;
};

enum class ParticleShape { Sphere, Hemisphere, Cone };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position;  // in the system's space (local to its transform, or world)
    Vector3 velocity;
    Color startColor;
    Color color;  // current, faded over life
    float startSize = 1.0f;
    float size = 1.0f;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{5.0f, 5.0f};
    ParticleRange startSpeed{5.0f, 5.0f};
    ParticleRange startSize{1.0f, 1.0f};
    Color startColor = Color::white;
    Color endColor = Color::white;
    float endSizeFactor = 1.0f;
    float gravityModifier = 0.0f;  // times 9.81 m/s^2 downwards
    float rateOverTime = 0.0f;     // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float coneAngle = 25.0f;  // degrees from the forward axis
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    uint32_t randomSeed = 0;  // 0: seeded from the instance id

    // Starts (or resumes) emitting. A system already playing carries on unchanged.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles at once, playing or not.
    void Emit(int count);
    // Moves the simulation on by dt seconds (Update does it with the frame's scaled time).
    void Simulate(float dt);

    // From Play until stopped, or for a non-looping system until its cycle is over and its last particle
    // has died.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return isPlaying() && (loop || time_ < duration); }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    template <class Fn>
    void ForSystems(bool withChildren, Fn fn);
    void EmitOne();
    float Random01();
    float Draw(const ParticleRange& r) { return r.min + (r.max - r.min) * Random01(); }
    void EmitBurstsBetween(float from, float to, bool includeFrom);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool fresh_ = false;  // no step taken since Play: bursts at time 0 still due
    float time_ = 0.0f;
    float rateAccumulator_ = 0.0f;
    uint32_t rng_ = 0;
};

}  // namespace Qent
