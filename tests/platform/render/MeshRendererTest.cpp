/*
 * Checks how mesh filters and renderers share assets and when they switch to copies of their own.
 * Assigning a shared mesh or material keeps the same object; the first call to mesh(), material()
 * or materials() puts a copy in its place, and later calls return that copy, so edits made through
 * it do not reach other users. Further tests cover world bounds, visibility and the choice of the
 * main light.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/engine/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

using namespace Qent;

namespace {

using MeshRendererTest = RenderTesting::EngineTest;

// Two units wide and high on the z = 0 plane. No normals are set, so a test can tell whether
// RecalculateNormals on a copy also touched the shared mesh.
std::shared_ptr<Mesh> Quad() {
    auto m = Mesh::Create();
    m->name = "Quad";
    m->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

TEST_F(MeshRendererTest, AFiltersOwnCopyLeavesTheSharedMeshUnchanged) {
    auto shared = Quad();
    auto* fill = GameObject::Create("Fill")->AddComponent<MeshFilter>();
    auto* shell = GameObject::Create("Shell")->AddComponent<MeshFilter>();
    fill->sharedMesh = shared;
    shell->sharedMesh = shared;

    auto own = fill->mesh();
    ASSERT_NE(own, shared);
    EXPECT_EQ(fill->sharedMesh, own);  // the copy is what gets drawn from now on
    EXPECT_EQ(fill->mesh(), own);      // made once
    EXPECT_EQ(own->name, "Quad (Instance)");
    // This is a copy of the vertex list, so the edits reach the mesh only through SetVertices.
    auto flat = own->vertices();
    for (auto& v : flat) v.y = -2;
    own->SetVertices(flat);
    own->RecalculateNormals();

    EXPECT_FLOAT_EQ(shared->vertices()[1].y, 1.0f);
    EXPECT_TRUE(shared->normals().empty());
    EXPECT_EQ(shell->sharedMesh, shared);
    EXPECT_FALSE(shell->HasOwnMesh());

    // A new shared mesh starts over; SetMesh adopts without copying; no mesh gives an empty own one.
    fill->sharedMesh = shared;
    // The test still holds own, so a different pointer does mean a new copy and not a reused
    // address.
    EXPECT_NE(fill->mesh(), own);
    auto adopted = Quad();
    shell->SetMesh(adopted);
    EXPECT_EQ(shell->mesh(), adopted);
    auto* empty = GameObject::Create("Empty")->AddComponent<MeshFilter>();
    ASSERT_TRUE(empty->mesh());
    EXPECT_EQ(empty->mesh()->vertexCount(), 0);
}

TEST_F(MeshRendererTest, AMaterialInstanceOnFirstAccessLeavesTheSharedMaterialUnchanged) {
    auto shared = Material::Create("Standard", Color::green);
    shared->name = "Wave";
    shared->SetTextureOffset("_Detail", {0.25f, 0});
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    auto mine = a->material();
    ASSERT_NE(mine, shared);
    EXPECT_EQ(a->sharedMaterial(), mine);
    EXPECT_EQ(a->material(), mine);
    EXPECT_EQ(mine->name, "Wave (Instance)");
    EXPECT_EQ(mine->GetTextureOffset("_Detail"), (Vector2{0.25f, 0}));  // starts as a copy
    // Both edits go to the copy; the checks below then look for the old green and the old offset
    // in the shared material.
    mine->SetColor(Color::red);
    mine->SetTextureOffset("_Detail", {0.75f, 0.5f});

    EXPECT_EQ(shared->color(), Color::green);
    EXPECT_EQ(shared->GetTextureOffset("_Detail"), (Vector2{0.25f, 0}));
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_FALSE(b->HasOwnInstance());

    // SetMaterial adopts the given material as the instance; several slots each get their own.
    auto font = Material::Create("Text");
    b->SetMaterial(font);
    EXPECT_EQ(b->material(), font);
    auto* c = GameObject::Create("C")->AddComponent<MeshRenderer>();
    // The same material in both slots must still yield two copies, or editing one slot would
    // change the other.
    c->sharedMaterials = {shared, shared};
    auto all = c->materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0], all[1]);
    EXPECT_NE(all[0], shared);
    EXPECT_EQ(c->materials(), all);
    auto* none = GameObject::Create("None")->AddComponent<MeshRenderer>();
    EXPECT_TRUE(none->material());
}

TEST_F(MeshRendererTest, BoundsFollowTheFilterMeshInWorldSpace) {
    auto* go = GameObject::Create("Board");
    go->AddComponent<MeshFilter>()->sharedMesh = Quad();
    auto* r = go->AddComponent<MeshRenderer>();
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetLocalScale({2, 3, 1});
    const Bounds b = r->bounds();
    // Half-width 1 times scale 2 around x = 10 gives 8 to 12; half-height 1 times scale 3 gives a
    // top of 3.
    EXPECT_NEAR(b.min().x, 8.0f, 1e-5f);
    EXPECT_NEAR(b.max().x, 12.0f, 1e-5f);
    EXPECT_NEAR(b.max().y, 3.0f, 1e-5f);
    EXPECT_TRUE(r->isVisible());
    go->SetActive(false);
    EXPECT_FALSE(r->isVisible());
}

TEST_F(MeshRendererTest, MainDirectionalLightSkipsOthers) {
    auto* point = GameObject::Create("Point")->AddComponent<Light>();
    point->type = LightType::Point;
    EXPECT_EQ(Light::MainDirectional(), nullptr);
    // This light is made before the sun and must be passed over because it is disabled. Neither of
    // the two sets a type, so the default has to be directional.
    auto* off = GameObject::Create("Off")->AddComponent<Light>();
    off->SetEnabled(false);
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    EXPECT_EQ(Light::MainDirectional(), sun);
}

}  // namespace
