#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"

using namespace Qent;

namespace {

// Unit cube centred on the origin with 4 separate vertices per face (hard edges), each face wound
// clockwise seen from outside.
std::shared_ptr<Mesh> SplitCube() {
    const Vector3 faces[6][3] = {
        // outward normal, u, v with Cross(u, v) == normal
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    std::vector<Vector3> v;
    std::vector<int> t;
    for (const auto& f : faces) {
        const Vector3 c = f[0] * 0.5f, u = f[1] * 0.5f, w = f[2] * 0.5f;
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {c - u - w, c + u - w, c + u + w, c - u + w});
        t.insert(t.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
    }
    auto m = Mesh::Create();
    m->SetVertices(v);
    m->SetTriangles(t);
    return m;
}

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-6f);
    EXPECT_NEAR(a.y, b.y, 1e-6f);
    EXPECT_NEAR(a.z, b.z, 1e-6f);
}

TEST(MeshTest, RecalculateNormalsOnASplitCubeGivesFaceNormals) {
    auto cube = SplitCube();
    cube->RecalculateNormals();
    ASSERT_EQ(cube->normals().size(), 24u);
    for (int i = 0; i < 24; ++i) {
        // Each vertex lies at centre + half the outward normal + tangent offsets; the face's normal is the
        // axis along which |coordinate| is 0.5 for all four of its vertices.
        const Vector3 n = cube->normals()[i];
        const Vector3 faceCentre = (cube->vertices()[i / 4 * 4] + cube->vertices()[i / 4 * 4 + 2]) * 0.5f;
        ExpectNear(n, faceCentre * 2.0f);
    }
}

TEST(MeshTest, RecalculateNormalsOnASharedCubePointsEveryCornerOutwards) {
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i)
        v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    // Welds the split cube onto the 8 corners.
    auto split = SplitCube();
    std::vector<int> t;
    for (int idx : split->triangles()) {
        const Vector3 p = split->vertices()[idx];
        t.push_back((p.x > 0 ? 1 : 0) | (p.y > 0 ? 2 : 0) | (p.z > 0 ? 4 : 0));
    }
    auto cube = Mesh::Create();
    cube->SetVertices(v);
    ASSERT_TRUE(cube->SetTriangles(t));
    cube->RecalculateNormals();
    for (int i = 0; i < 8; ++i) {
        const Vector3 n = cube->normals()[i];
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-6f);
        // Every axis component carries the corner's sign: the blend of three outward faces.
        for (int a = 0; a < 3; ++a) EXPECT_GT(n[a] * v[i][a], 0.1f) << "corner " << i << " axis " << a;
    }
}

struct WindingCase {
    std::vector<Vector3> vertices;
    Vector3 normal;
};

TEST(MeshTest, ClockwiseSeenFromTheViewerFacesTheViewer) {
    const WindingCase cases[] = {
        // Seen from -z (the default camera looks along +z): up then right is clockwise.
        {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 0, -1}},
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, 1}},
        {{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 0}},
        // Zero area: no direction to give.
        {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Mesh m;
        m.SetVertices(c.vertices);
        m.SetTriangles({0, 1, 2});
        m.RecalculateNormals();
        for (const auto& n : m.normals()) ExpectNear(n, c.normal);
    }
}

TEST(MeshTest, UnusedVerticesGetZeroNormalsAndBoundsFollowVertices) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {5, -2, 3}});
    m.SetTriangles({0, 1, 2});
    m.RecalculateNormals();
    ExpectNear(m.normals()[3], Vector3::zero);
    ExpectNear(m.bounds().min(), {0, -2, 0});
    ExpectNear(m.bounds().max(), {5, 1, 3});
}

TEST(MeshTest, BadTrianglesAreRefusedAndShrinkingVerticesDropsTriangles) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    LogCapture log;
    const std::vector<int> bad[] = {{0, 1}, {0, 1, 3}, {0, -1, 2}};
    for (const auto& t : bad) EXPECT_FALSE(m.SetTriangles(t));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(m.triangles().empty());
    ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
    m.SetVertices({{0, 0, 0}, {1, 1, 1}});
    EXPECT_TRUE(m.triangles().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "triangles cleared"));
}

TEST(MeshTest, CloneIsIndependentAndChangesMoveTheVersion) {
    auto a = SplitCube();
    a->name = "Ball";
    a->SetColors(std::vector<Color>(24, Color::red));
    auto b = a->Clone();
    EXPECT_NE(a->id(), b->id());
    EXPECT_EQ(b->name, "Ball");
    EXPECT_EQ(b->colors().size(), 24u);
    const auto v = b->version();
    auto verts = b->vertices();
    verts[0].y = 9;
    b->SetVertices(verts);
    EXPECT_GT(b->version(), v);
    EXPECT_FLOAT_EQ(a->vertices()[0].y, SplitCube()->vertices()[0].y);
    EXPECT_FLOAT_EQ(b->bounds().max().y, 9.0f);
    EXPECT_TRUE(b->channelsMatch());
    b->SetUVs({{0, 0}});
    EXPECT_FALSE(b->channelsMatch());
}

}  // namespace
