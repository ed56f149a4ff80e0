#pragma once
// Holds the mesh a MeshRenderer on the same object draws. The mesh is shared until mesh() is asked for:
// then the filter makes its own copy once and keeps using it, so edits never reach the shared mesh.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Mesh.h"

namespace Qent {

class MeshFilter : public Component {
public:
    // What is drawn. Content assigns shared meshes here.
    std::shared_ptr<Mesh> sharedMesh;

    // This filter's own mesh: a copy of sharedMesh made on first access (an empty mesh when there is
    // none), which then replaces sharedMesh. Assigning another sharedMesh later starts over.
    std::shared_ptr<Mesh> mesh();
    // Takes the mesh as this filter's own, without copying it.
    void SetMesh(std::shared_ptr<Mesh> mesh);
    bool HasOwnMesh() const { return sharedMesh && sharedMesh == own_; }

private:
    std::shared_ptr<Mesh> own_;
};

}  // namespace Qent
