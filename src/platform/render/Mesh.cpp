/*
 * Holds the vertex channels and triangle indices of a mesh and derives bounds, normals and
 * closedness from them. Vertices go in before triangles, because indices are checked against the
 * current vertex count. Setting either raises shapeVersion_, which makes closedOutward work out
 * its cached answer again. Normals do not follow new vertices by themselves; a caller that needs
 * them fresh calls RecalculateNormals afterwards.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/MeshTopology.h"

namespace Qent {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    const int n = vertexCount();
    // Only the upper limit needs a test, since SetTriangles refuses negative indices. Going from 4
    // vertices to 3 with index 3 in use clears the whole list.
    if (std::any_of(triangles_.begin(), triangles_.end(), [n](int i) { return i >= n; })) {
        LogWarning("Mesh::SetVertices: fewer vertices than the triangles use; triangles cleared");
        triangles_.clear();
    }
    RecalculateBounds();
    ++shapeVersion_;
    MarkChanged();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    MarkChanged();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    MarkChanged();
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    MarkChanged();
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    const int n = vertexCount();
    // Both checks come before the assignment, so a refused list leaves the old triangles in place.
    // An empty list passes both and removes them.
    if (triangles.size() % 3 != 0) {
        LogError("Mesh::SetTriangles: the index count is not a multiple of 3");
        return false;
    }
    if (std::any_of(triangles.begin(), triangles.end(), [n](int i) { return i < 0 || i >= n; })) {
        LogError("Mesh::SetTriangles: an index is outside the vertex list");
        return false;
    }
    triangles_ = std::move(triangles);
    ++shapeVersion_;
    MarkChanged();
    return true;
}

bool Mesh::closedOutward() const {
    // closedVersion_ starts at the largest value and shapeVersion_ at 0, so the first call does
    // the work; later calls reuse the answer until the shape is set again.
    if (closedVersion_ != shapeVersion_) {
        closed_ = IsClosedOutward(vertices_, triangles_);
        closedVersion_ = shapeVersion_;
    }
    return closed_;
}

void Mesh::RecalculateNormals() {
    // Raw floats in one pass over the faces: the fill and wave effects call this every frame.
    const size_t n = vertices_.size();
    // Sizes the list to the vertices and zeroes it, because the loop below adds to what is there.
    normals_.assign(n, Vector3::zero);
    // The restrict promise holds because the three pointers lead into separate vectors.
    const Vector3* __restrict v = vertices_.data();
    Vector3* __restrict out = normals_.data();
    const int* __restrict t = triangles_.data();
    const size_t count = triangles_.size();
    for (size_t k = 0; k + 2 < count; k += 3) {
        const int ia = t[k], ib = t[k + 1], ic = t[k + 2];
        const Vector3& a = v[ia];
        // Edges from a. With a (0, 0, 0), b (0, 1, 0) and c (1, 0, 0) the cross product is (0, 0,
        // -1), so this face's front looks toward negative z.
        const float e1x = v[ib].x - a.x, e1y = v[ib].y - a.y, e1z = v[ib].z - a.z;
        const float e2x = v[ic].x - a.x, e2y = v[ic].y - a.y, e2z = v[ic].z - a.z;
        // Cross(b - a, c - a): its length is twice the face area, which weights big faces more.
        const float nx = e1y * e2z - e1z * e2y;
        const float ny = e1z * e2x - e1x * e2z;
        const float nz = e1x * e2y - e1y * e2x;
        out[ia].x += nx, out[ia].y += ny, out[ia].z += nz;
        out[ib].x += nx, out[ib].y += ny, out[ib].z += nz;
        out[ic].x += nx, out[ic].y += ny, out[ic].z += nz;
    }
    for (size_t i = 0; i < n; ++i) {
        Vector3& m = out[i];
        const float len2 = m.x * m.x + m.y * m.y + m.z * m.z;
        // The sum is zero for an unused vertex or when face normals cancel out; skipping it avoids
        // a division by zero.
        if (len2 > 0.0f) {
            const float inv = 1.0f / std::sqrt(len2);
            m.x *= inv;
            m.y *= inv;
            m.z *= inv;
        }
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from the first vertex keeps the origin out of the box: x values 2 and 5 give 2 to
    // 5, not 0 to 5.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& p : vertices_) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    // Without this, closedOutward could return the answer for the old surface.
    ++shapeVersion_;
    MarkChanged();
}

bool Mesh::channelsMatch() const {
    const size_t n = vertices_.size();
    // An empty channel counts as not set and passes; with 4 vertices, 3 normals fail.
    auto ok = [n](size_t s) { return s == 0 || s == n; };
    return ok(normals_.size()) && ok(uv_.size()) && ok(colors_.size());
}

}  // namespace Qent
