#pragma once
// The ball shapes: surfaces of revolution about the y axis, each spanning heights -2 to +2, so the
// fill cut (level 0 at -2, level 1 at +2) works the same on every one of them.
#include <memory>
#include <string_view>

#include "platform/render/Mesh.h"

namespace QentGame {

class BallMeshes {
public:
    // Meshes 0 to kLastMesh exist; the level play draws a number from 0 to its ballMeshCount.
    static constexpr int kLastMesh = 5;
    static constexpr int kRings = 65;     // heights -2, -1.9375, ..., 2
    static constexpr int kSegments = 64;  // around the axis

    static std::string_view ShapeName(int shape);
    // Radius of the shape at height y (-2..2); shapes outside the range are spheres.
    static float Radius(int shape, float y);
    // Rings of vertices from bottom to top, with a seam column for the texture coordinates and a
    // centre vertex closing each end.
    static std::shared_ptr<Qent::Mesh> Build(int shape);
    // The same shape with fewer rings and segments, for small decorative copies seen from afar.
    static std::shared_ptr<Qent::Mesh> Build(int shape, int rings, int segments);
};

}  // namespace QentGame
