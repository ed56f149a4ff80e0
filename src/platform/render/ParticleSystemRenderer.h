#pragma once
// Draws the particles of the ParticleSystem on the same object as camera-facing quads with its material.
// A ParticleSystem adds one to its object when it wakes, so switching renderers off hides particles too.
#include "platform/render/Renderer.h"

namespace Qent {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystem* system() const;
    Bounds bounds() const override;
};

}  // namespace Qent
