#pragma once
// What a camera draws this frame, gathered from the scene for the backend: one item per visible renderer
// and material slot, opaque things first (by render queue, then nearest first) and transparent things
// (queue 3000 and up) last, farthest first.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Qent {

class Camera;
class Renderer;
class ParticleSystem;
class TextMesh;

enum class DrawKind { Mesh, Particles, Text };

struct DrawItem {
    DrawKind kind = DrawKind::Mesh;
    Renderer* renderer = nullptr;
    std::shared_ptr<Mesh> mesh;                 // kind Mesh
    const ParticleSystem* particles = nullptr;  // kind Particles
    const TextMesh* text = nullptr;             // kind Text
    std::shared_ptr<Material> material;         // never empty: a default material stands in
    Matrix4x4 localToWorld;
    int renderQueue = 2000;
    float viewDepth = 0;  // distance of the object along the camera's view axis
};

class RenderQueue {
public:
    static constexpr int kTransparentQueue = 3000;

    static std::vector<DrawItem> Collect(const Camera& camera);
    // The white lit material used where a renderer has none.
    static const std::shared_ptr<Material>& DefaultMaterial();
};

}  // namespace Qent
