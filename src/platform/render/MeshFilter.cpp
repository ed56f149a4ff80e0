/*
 * Swaps the shared mesh for a private clone on first request; own_ and sharedMesh then hold the
 * same pointer, which HasOwnMesh tests.
 */
#include "platform/render/MeshFilter.h"

namespace Qent {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (HasOwnMesh()) return own_;
    auto copy = sharedMesh ? sharedMesh->Clone() : Mesh::Create();
    copy->name = (sharedMesh ? sharedMesh->name : std::string("Mesh")) + " (Instance)";
    own_ = copy;
    sharedMesh = copy;
    return copy;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    own_ = mesh;
    sharedMesh = std::move(mesh);
}

}  // namespace Qent
