/*
 * Builds small scenes before one camera and checks which draw items RenderQueue::Collect returns
 * and in what order. The fixture supplies the camera, a shared one-triangle mesh and a helper that
 * places that mesh at a given depth. The tests then compare the collected items by object name, or
 * look at their material, mesh, kind and particle system. No frame is stepped, so each collection
 * reflects the scene as it stands at the call.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/TextMesh.h"

using namespace Qent;

namespace {

class RenderQueueTest : public RenderTesting::EngineTest {
protected:
    RenderQueueTest() {
        camera = GameObject::Create("Cam")->AddComponent<Camera>();  // at the origin looking along +z
        quad = Mesh::Create();
        quad->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
        quad->SetTriangles({0, 1, 2});
    }

    // Everything lies on the camera's axis, so z alone sets the distance. Without a material the
    // slot is left unset and the queue supplies its default one.
    MeshRenderer* Thing(const char* n, float z, std::shared_ptr<Material> m = nullptr) {
        auto* go = GameObject::Create(n);
        go->transform()->SetPosition({0, 0, z});
        go->AddComponent<MeshFilter>()->sharedMesh = quad;
        auto* r = go->AddComponent<MeshRenderer>();
        if (m) r->SetSharedMaterial(m);
        return r;
    }

    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& i : RenderQueue::Collect(*camera)) out.push_back(i.renderer->gameObject()->name);
        return out;
    }

    Camera* camera;
    std::shared_ptr<Mesh> quad;
};

TEST_F(RenderQueueTest, OpaqueNearFirstThenTransparentFarFirst) {
    auto glass = Material::Create("Unlit/Transparent");
    glass->SetRenderQueue(3000);
    Thing("FarSolid", 20);
    Thing("NearSolid", 5);
    // Nearer than FarSolid, yet listed after it: queue 3000 puts it in the later group before
    // distance counts.
    Thing("NearGlass", 6, glass);
    Thing("FarGlass", 30, glass);
    Thing("Behind", -5);  // still listed: clipping is the backend's job
    // The solids rise in z (-5, 5, 20), then the glass falls (30, 6).
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Behind", "NearSolid", "FarSolid", "FarGlass", "NearGlass"}));
    const auto items = RenderQueue::Collect(*camera);
    EXPECT_EQ(items[0].material, RenderQueue::DefaultMaterial());
    EXPECT_EQ(items[0].mesh, quad);
}

TEST_F(RenderQueueTest, HiddenCulledAndEmptyRenderersAreLeftOut) {
    Thing("Shown", 1);
    Thing("Disabled", 1)->SetEnabled(false);
    Thing("Inactive", 1)->gameObject()->SetActive(false);
    auto* culled = Thing("OtherLayer", 1);
    culled->gameObject()->layer = 5;
    // Clears bit 5 alone, so layer 5 is masked out while the layer of the other objects stays
    // visible.
    camera->cullingMask = ~(1 << 5);
    GameObject::Create("NoMesh")->AddComponent<MeshRenderer>();
    auto* label = GameObject::Create("Label");
    label->transform()->SetPosition({0, 0, 2});
    label->AddComponent<TextMesh>()->text = "07.50%";
    label->AddComponent<MeshRenderer>();
    auto* fx = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    // The system has no particles at the first collection and is left out; Emit below brings it in
    // without a frame in between.
    fx->playOnAwake = false;
    fx->transform()->SetPosition({0, 0, 3});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Shown", "Label"}));
    fx->Emit(3);
    const auto items = RenderQueue::Collect(*camera);
    // Stops on a wrong size, since the next lines index into the list.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].kind, DrawKind::Text);
    EXPECT_EQ(items[2].kind, DrawKind::Particles);
    EXPECT_EQ(items[2].particles, fx);
}

TEST_F(RenderQueueTest, EveryMaterialSlotIsAnItem) {
    auto* r = Thing("TwoPass", 1);
    r->sharedMaterials = {Material::Create(), Material::Create("Unlit/Color")};
    const auto items = RenderQueue::Collect(*camera);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].material->shader(), "Unlit/Color");
}

}  // namespace
