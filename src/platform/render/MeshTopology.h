#pragma once
// What a renderer may assume of a mesh's surface as a whole.
#include <vector>

#include "platform/core/Math.h"

namespace Qent {

// True when the triangles make a closed surface wound with its fronts outward:
// - vertices at the same position count as one vertex (as at a texture seam, or at a pole where a
//   ring of vertices meets), and triangles that this leaves with fewer than three corners drop out;
// - every remaining edge is run by exactly two triangles, once in each direction;
// - every connected piece encloses a positive volume on its back side, taking Cross(b - a, c - a)
//   of a triangle (a, b, c) as its front, the way face normals are worked out.
// Seen from outside such a surface, only front faces can show, so an opaque drawing of it may skip
// the back faces. Open surfaces, double-sided sheets, inside-out or non-manifold meshes, and
// positions that are not finite, answer false.
bool IsClosedOutward(const std::vector<Vector3>& vertices, const std::vector<int>& triangles);

}  // namespace Qent
