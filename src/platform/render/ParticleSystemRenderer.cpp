/*
 * Finds the particle system on the same object and measures a world-space box around its live
 * particles, converting local positions through the transform.
 */
#include "platform/render/ParticleSystemRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace Qent {

ParticleSystem* ParticleSystemRenderer::system() const {
    return GetComponent<ParticleSystem>();
}

Bounds ParticleSystemRenderer::bounds() const {
    auto* s = system();
    auto* t = transform();
    // Starts as a point at the object's position, which therefore always lies inside the box and
    // is the whole result without particles.
    Bounds out(t->position(), Vector3::zero);
    if (!s) return out;
    const bool local = s->simulationSpace == ParticleSimulationSpace::Local;
    for (const auto& p : s->particles()) {
        const Vector3 world = local ? t->TransformPoint(p.position) : p.position;
        Bounds b(world, Vector3::one * p.size);
        out.Encapsulate(b);
    }
    return out;
}

}  // namespace Qent
