#include "content/art/BallMeshes.h"

#include <cmath>
#include <set>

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
