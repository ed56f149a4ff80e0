/*
 * Looks up the filter's mesh on each call and turns its local bounds into a world-space box.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Transform.h"

namespace Qent {

std::shared_ptr<Mesh> MeshRenderer::drawnMesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh : nullptr;
}

Bounds MeshRenderer::bounds() const {
    auto m = drawnMesh();
    auto* t = transform();
    if (!m || m->vertexCount() == 0 || !t) return Renderer::bounds();
    const Bounds local = m->bounds();
    const Matrix4x4& world = t->localToWorldMatrix();
    Bounds out(world.MultiplyPoint3x4(local.center), Vector3::zero);
    // Bits 0, 1 and 2 of i choose max or min on x, y and z, so 5 is (max, min, max). A rotation
    // can make any corner the outermost.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{i & 1 ? local.max().x : local.min().x, i & 2 ? local.max().y : local.min().y,
                             i & 4 ? local.max().z : local.min().z};
        out.Encapsulate(world.MultiplyPoint3x4(corner));
    }
    return out;
}

}  // namespace Qent
