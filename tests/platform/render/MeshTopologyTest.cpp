// Which surfaces a renderer may draw without their back faces.
#include "platform/render/MeshTopology.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace Qent {
namespace {

// Every three entries in triangles are one triangle, given as indices into vertices.
struct Surface {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

// A latitude-longitude sphere the way the game's balls are built: a seam column repeating the first
// one, rings of zero radius at the poles, and a centre vertex closing each end.
Surface Sphere(int rings = 9, int segments = 12, float seamShift = 0.0f) {
    Surface s;
    // One column more than there are segments: with 12 segments, column 12 lies on column 0 but
    // has vertices of its own.
    const int columns = segments + 1;
    for (int ring = 0; ring < rings; ++ring) {
        // Runs from -1 to 1, so ring 4 of 9 sits at 0. It takes at least two rings, or the divisor
        // is zero.
        const float y = -1.0f + 2.0f * static_cast<float>(ring) / static_cast<float>(rings - 1);
        // The max keeps a rounding error from handing sqrt a negative number, which would give
        // NaN.
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        for (int c = 0; c < columns; ++c) {
            // The modulo gives the seam column exactly the angle of column 0. The sine of a
            // rounded full turn is not quite zero, so without it the two columns would not meet.
            const float a = 6.2831853f * static_cast<float>(c % segments) / static_cast<float>(segments);
            // Only the seam column moves. A shift of 1e-4 already opens a gap that has to count as
            // not closed.
            const float shift = c == segments ? seamShift : 0.0f;
            s.vertices.emplace_back(r * std::cos(a) + shift, y, r * std::sin(a));
        }
    }
    const int bottom = static_cast<int>(s.vertices.size());
    s.vertices.emplace_back(0.0f, -1.0f, 0.0f);
    s.vertices.emplace_back(0.0f, 1.0f, 0.0f);
    for (int ring = 0; ring + 1 < rings; ++ring)
        for (int c = 0; c < segments; ++c) {
            // a and b are neighbours on this ring, d and e the ones above them. For ring 0, column
            // 0 these are 0, 1, 13 and 14, giving (0, 13, 1) and (1, 13, 14), whose fronts face
            // outward.
            const int a = ring * columns + c, b = a + 1, d = a + columns, e = d + 1;
            s.triangles.insert(s.triangles.end(), {a, d, b, b, d, e});
        }
    const int last = (rings - 1) * columns;
    // The pole rings have radius zero, so without a seam shift these caps have no area. They still
    // run each ring edge against the direction of the band triangle next to it, as a closed
    // surface needs.
    for (int c = 0; c < segments; ++c) {
        s.triangles.insert(s.triangles.end(), {bottom, c, c + 1});
        s.triangles.insert(s.triangles.end(), {bottom + 1, last + c + 1, last + c});
    }
    return s;
}

// A box with four vertices of its own per face (hard edges), fronts outward.
Surface Box(Vector3 lo = {-1, -1, -1}, Vector3 hi = {1, 1, 1}) {
    Surface s;
    // Neighbouring faces share positions but no indices, so the box is closed only for a check
    // that matches corners by position.
    auto face = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {  // anticlockwise seen from outside
        const int i = static_cast<int>(s.vertices.size());
        s.vertices.insert(s.vertices.end(), {a, b, c, d});
        s.triangles.insert(s.triangles.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    };
    face({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z});  // +z
    face({hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z});  // -z
    face({hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z});  // +x
    face({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z});  // -x
    face({lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z});  // +y
    face({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z});  // -y
    return s;
}

Surface Join(Surface a, const Surface& b) {
    // Taken before the insert, as the indices of b must move up by the old vertex count: joining
    // two boxes turns index 0 of the second into 24.
    const int base = static_cast<int>(a.vertices.size());
    a.vertices.insert(a.vertices.end(), b.vertices.begin(), b.vertices.end());
    for (int i : b.triangles) a.triangles.push_back(base + i);
    return a;
}

Surface Reversed(Surface s) {
    // Swapping two corners turns (0, 1, 2) into (0, 2, 1), which flips the front without moving a
    // vertex.
    for (size_t k = 0; k + 2 < s.triangles.size(); k += 3) std::swap(s.triangles[k + 1], s.triangles[k + 2]);
    return s;
}

// The name becomes part of the test's name, so it has to be unique and free of spaces. The surface
// is built by a function, when its test runs.
struct Case {
    std::string name;
    std::function<Surface()> make;
    bool closed;
};

class ClosedOutward : public ::testing::TestWithParam<Case> {};

TEST_P(ClosedOutward, Answers) {
    const Surface s = GetParam().make();
    EXPECT_EQ(IsClosedOutward(s.vertices, s.triangles), GetParam().closed);
}

// Each piece has to be closed and outward by itself. In BoxWithAnInsideOutBox the signed volumes
// are 8 and -1, so the sum of 7 would hide the reversed box.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, ClosedOutward,
    ::testing::Values(
        Case{"SphereWithSeamAndPoles", [] { return Sphere(); }, true},
        Case{"FineSphere", [] { return Sphere(65, 64); }, true},
        Case{"BoxWithSplitCorners", [] { return Box(); }, true},
        Case{"TwoSeparateBoxes", [] { return Join(Box(), Box({3, 3, 3}, {4, 5, 6})); }, true},
        Case{"BoxAroundASphere", [] { return Join(Box({-3, -3, -3}, {3, 3, 3}), Sphere()); }, true},
        Case{"InsideOutSphere", [] { return Reversed(Sphere()); }, false},
        Case{"BoxWithAnInsideOutBox", [] { return Join(Box(), Reversed(Box({3, 3, 3}, {4, 4, 4}))); }, false},
        Case{"OneFlippedTriangle",
             [] {
                 Surface s = Box();
                 // The volume stays positive, 8 - 4/3, so this has to be noticed from edges that
                 // now run the same way as their neighbours'.
                 std::swap(s.triangles[1], s.triangles[2]);
                 return s;
             },
             false},
        Case{"OpenBox",  // the +z face left out
             [] {
                 Surface s = Box();
                 s.triangles.erase(s.triangles.begin(), s.triangles.begin() + 6);
                 return s;
             },
             false},
        Case{"OpenHemisphere",
             [] {
                 Surface s = Sphere();
                 // Half of 216 triangles is 108, which at 24 per band keeps four and a half of the
                 // eight bands; the caps, added last, are cut off too.
                 s.triangles.resize(s.triangles.size() / 2);
                 return s;
             },
             false},
        Case{"ATriangleTwice",
             [] {
                 Surface s = Box();
                 s.triangles.insert(s.triangles.end(), s.triangles.begin(), s.triangles.begin() + 3);
                 return s;
             },
             false},
        Case{"DoubleSidedSheet",  // closed, but it encloses nothing
             [] {
                 Surface s;
                 // All four corners lie at z = 0, so the two sides cancel out and the signed
                 // volume is zero.
                 s.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
                 s.triangles = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
                 return s;
             },
             false},
        Case{"SeamThatDoesNotMeet", [] { return Sphere(9, 12, 1e-4f); }, false},
        Case{"NotFinite",
             [] {
                 Surface s = Box();
                 // NaN is unequal even to itself, so this corner can match no other.
                 s.vertices[0].x = std::numeric_limits<float>::quiet_NaN();
                 return s;
             },
             false},
        Case{"NoTriangles", [] { return Surface{Box().vertices, {}}; }, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(MeshClosedOutward, FollowsTheTrianglesAndSurvivesCopiesAndMovesInPlace) {
    const Surface s = Sphere();
    auto mesh = Mesh::Create();
    mesh->SetVertices(s.vertices);
    mesh->SetTriangles(s.triangles);
    EXPECT_TRUE(mesh->closedOutward());

    // The fill effect flattens the top onto a plane in place: the answer stays.
    mesh->EditInPlace(
        [](std::vector<Vector3>& v, std::vector<Vector3>&) {
            // Vertices at the same position get the same new height, so the seam still meets and
            // the surface stays closed under a flat top.
            for (Vector3& p : v) p.y = std::min(p.y, -0.25f);
        },
        mesh->bounds());
    EXPECT_TRUE(mesh->closedOutward());
    EXPECT_TRUE(mesh->Clone()->closedOutward());

    mesh->SetTriangles(Reversed(s).triangles);
    EXPECT_FALSE(mesh->closedOutward());
    // The good triangles go back first, so that the next answer depends on the vertices alone. The
    // shifted sphere has the same 119 vertices, so all the indices stay in range.
    mesh->SetTriangles(s.triangles);
    mesh->SetVertices(Sphere(9, 12, 1e-4f).vertices);
    EXPECT_FALSE(mesh->closedOutward());
    mesh->Clear();
    EXPECT_FALSE(mesh->closedOutward());
}

}  // namespace
}  // namespace Qent
