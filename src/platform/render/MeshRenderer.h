#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials (one per slot).
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace Qent {

class MeshRenderer : public Renderer {
public:
    // The mesh to draw: the filter's current mesh (shared or own), empty without a filter.
    std::shared_ptr<Mesh> drawnMesh() const;
    Bounds bounds() const override;
};

}  // namespace Qent
