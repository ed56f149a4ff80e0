#include "content/art/BallMeshes.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace QentGame {
namespace {

using Qent::Vector3;

TEST(BallMeshes, EveryShapeSpansMinusTwoToTwoAndFacesOutwards) {
    for (int shape = 0; shape <= BallMeshes::kLastMesh; ++shape) {
        auto mesh = BallMeshes::Build(shape);
        ASSERT_TRUE(mesh->channelsMatch()) << shape;
        EXPECT_FLOAT_EQ(mesh->bounds().min().y, -2.0f) << shape;
        EXPECT_FLOAT_EQ(mesh->bounds().max().y, 2.0f) << shape;
        // A vertex around the middle height points away from the axis.
        const int columns = BallMeshes::kSegments + 1;
        const int middle = (BallMeshes::kRings / 2) * columns + 3;
        const Vector3 v = mesh->vertices()[middle];
        const Vector3 n = mesh->normals()[middle];
        EXPECT_GT(v.x * n.x + v.z * n.z, 0.0f) << BallMeshes::ShapeName(shape);
    }
}

TEST(BallMeshes, EveryBallIsSmoothInHeightAndAround) {
    for (int shape = 0; shape <= BallMeshes::kLastMesh; ++shape) {
        auto mesh = BallMeshes::Build(shape);
        std::set<float> heights;
        std::set<float> middleRing;
        for (const Vector3& v : mesh->vertices()) heights.insert(v.y);
        std::vector<float> rings(heights.begin(), heights.end());
        float widest = 0.0f;
        for (size_t i = 1; i < rings.size(); ++i) widest = std::max(widest, rings[i] - rings[i - 1]);
        // A cut between rings shows as a step in the liquid's rim; 64 bands over the height keep it
        // below what the eye picks out at the ball's size on screen.
        EXPECT_GE(rings.size(), 65u) << BallMeshes::ShapeName(shape);
        EXPECT_LE(widest, 4.0f / 64.0f + 1e-5f) << BallMeshes::ShapeName(shape);
        for (const Vector3& v : mesh->vertices())
            if (std::fabs(v.y) < 1e-6f) middleRing.insert(std::atan2(v.z, v.x));
        EXPECT_GE(middleRing.size(), 64u) << BallMeshes::ShapeName(shape) << ": too few segments around";
    }
}

TEST(BallMeshes, EveryShapeIsAClosedSurfaceFacingOutwards) {
    // What lets the renderer skip their back faces; a seam that does not meet would cost every ball
    // twice the triangles on screen.
    for (int shape = 0; shape <= BallMeshes::kLastMesh; ++shape)
        for (const auto& [rings, segments] : {std::pair{BallMeshes::kRings, BallMeshes::kSegments}, std::pair{25, 24},
                                              std::pair{3, 3}}) {
            const auto mesh = BallMeshes::Build(shape, rings, segments);
            EXPECT_TRUE(mesh->closedOutward()) << BallMeshes::ShapeName(shape) << " " << rings << "x" << segments;
            EXPECT_TRUE(mesh->Clone()->closedOutward()) << BallMeshes::ShapeName(shape);
        }
}

TEST(BallMeshes, ShapesAreVisiblyDifferent) {
    // Compare the radius profiles: every pair differs somewhere by a clear margin.
    for (int a = 0; a <= BallMeshes::kLastMesh; ++a) {
        for (int b = a + 1; b <= BallMeshes::kLastMesh; ++b) {
            float largest = 0.0f;
            for (float y = -1.9f; y < 1.95f; y += 0.1f) {
                largest = std::max(largest, std::fabs(BallMeshes::Radius(a, y) - BallMeshes::Radius(b, y)));
            }
            EXPECT_GT(largest, 0.3f) << BallMeshes::ShapeName(a) << " vs " << BallMeshes::ShapeName(b);
        }
    }
    std::set<std::string_view> names;
    for (int shape = 0; shape <= BallMeshes::kLastMesh; ++shape) names.insert(BallMeshes::ShapeName(shape));
    EXPECT_EQ(names.size(), static_cast<size_t>(BallMeshes::kLastMesh + 1));
}

}  // namespace
}  // namespace QentGame
