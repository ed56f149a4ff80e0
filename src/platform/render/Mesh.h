#pragma once
// Triangle mesh data. Every channel is a plain list; a channel whose length differs from the vertex count is
// treated as absent when drawing. Triangles are index triples, clockwise seen from the front.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderAsset.h"

namespace Qent {

class Mesh : public RenderAsset {
public:
    Mesh() = default;
    static std::shared_ptr<Mesh> Create() { return std::make_shared<Mesh>(); }
    // A separate copy of every channel, with a new id.
    std::shared_ptr<Mesh> Clone() const { return std::make_shared<Mesh>(*this); }

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const Bounds& bounds() const { return bounds_; }

    // Setting vertices recalculates the bounds. When the new list is shorter than an index in use, the
    // triangles are dropped (logged) so the mesh never points past its vertices.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);
    // Refused (logged, nothing changes) when the count is not a multiple of 3 or an index is out of range.
    bool SetTriangles(std::vector<int> triangles);

    // Per-vertex normals from the area-weighted normals of the faces that use each vertex. Vertices that no
    // face uses get (0, 0, 0). A vertex shared by faces meeting at an edge gets the blend (split vertices for
    // hard edges).
    void RecalculateNormals();
    void RecalculateBounds();
    // For effects that move some vertices every frame: `edit` changes positions and normals in place
    // (the lists keep their lengths; normals are sized to the vertices first), and `bounds` is what
    // the caller knows the new extent to be, which saves a pass over every vertex.
    template <class Edit>
    void EditInPlace(Edit&& edit, const Bounds& bounds) {
        if (normals_.size() != vertices_.size()) normals_.resize(vertices_.size());
        edit(vertices_, normals_);
        bounds_ = bounds;
        MarkChanged();
    }
    // Empties every channel.
    void Clear();

    // True when every set channel matches the vertex count (what the backend needs to draw it).
    bool channelsMatch() const;

    // Whether the surface is closed with its fronts outward (IsClosedOutward in MeshTopology.h), so
    // an opaque drawing of it may skip the back faces. Worked out on first use after the vertex list
    // or the triangles are set, and kept by copies. Moving vertices in place (EditInPlace) keeps the
    // answer, as it keeps which triangles share an edge: effects that do so flatten or bend the
    // surface but never open it.
    bool closedOutward() const;

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    Bounds bounds_;
    uint64_t shapeVersion_ = 0;  // grows when the vertex list or the triangles are set
    mutable uint64_t closedVersion_ = UINT64_MAX;
    mutable bool closed_ = false;
};

}  // namespace Qent
