// The lists of renderers, texts and lights that the backend reads each frame find exactly what a search
// of the scene would: the same components in the same order, whatever was disabled, deactivated or
// destroyed in between.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/engine/LiveList.h"
#include "platform/engine/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/TextMesh.h"

using namespace Qent;

namespace {

// Compares by object name, so a mismatch prints readably and one expected list serves both
// renderers and texts.
template <class T>
std::vector<std::string> Names(const std::vector<T*>& list) {
    std::vector<std::string> names;
    for (const T* c : list) names.push_back(c->gameObject()->name);
    return names;
}

// "a" and "c" carry a mesh renderer, "b" a particle renderer; "b" sits under "holder". Each has a text
// as well.
struct Scene {
    // The order of creation here is the order the expected lists name.
    Scene() {
        a = Make<MeshRenderer>("a");
        holder = GameObject::Create("holder");
        b = Make<ParticleSystemRenderer>("b", holder->transform());
        c = Make<MeshRenderer>("c");
    }
    // Static, so that a case can add an object to a scene already built, as the one with "d" does.
    template <class R>
    static GameObject* Make(const char* name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<R>();
        go->AddComponent<TextMesh>();
        return go;
    }
    // The holder carries neither a renderer nor a text, so its name must not turn up in a list.
    GameObject *a, *b, *c, *holder;
};

// Each case gets a fresh engine and scene, makes one change, steps a frame if asked, and then
// holds the live lists against the expected names and against FindObjectsOfType. The second
// comparison is of pointers, so both the components and their order must agree.
TEST(RendererRegistry, ListsWhatASearchOfTheSceneFinds) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        // Destroy takes effect at the end of a frame, so the same request is tried without a step
        // (still listed) and with one (gone).
        bool stepFrame;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"made in order", [](Scene&) {}, false, {"a", "b", "c"}},
        {"a disabled renderer stays listed (it is not drawn)",
         [](Scene& s) {
             // Asking for the base type finds the particle renderer of "b" just as it finds a mesh
             // renderer.
             s.b->GetComponent<Renderer>()->SetEnabled(false);
             s.b->GetComponent<TextMesh>()->SetEnabled(false);
         },
         true, {"a", "b", "c"}},
        {"an inactive object", [](Scene& s) { s.c->SetActive(false); }, false, {"a", "b"}},
        {"an inactive parent", [](Scene& s) { s.holder->SetActive(false); }, false, {"a", "c"}},
        {"active again keeps the order",
         [](Scene& s) {
             // Switched off and on again, "b" must return to its place between "a" and "c" and not
             // move to the end.
             s.holder->SetActive(false);
             s.holder->SetActive(true);
         },
         false, {"a", "b", "c"}},
        {"destroy requested: found until the end of the frame", [](Scene& s) { Destroy(s.a); }, false,
         {"a", "b", "c"}},
        {"destroyed at the end of the frame", [](Scene& s) { Destroy(s.a); }, true, {"b", "c"}},
        {"destroyed at once", [](Scene& s) { DestroyImmediate(s.b); }, false, {"a", "c"}},
        {"the components alone destroyed",
         [](Scene& s) {
             // The object "c" itself lives on, so the lists must follow the components and not the
             // objects.
             Destroy(s.c->GetComponent<Renderer>());
             Destroy(s.c->GetComponent<TextMesh>());
         },
         true, {"a", "b"}},
        {"made later comes last", [](Scene&) { Scene::Make<MeshRenderer>("d"); }, false, {"a", "b", "c", "d"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Made before the scene, whose objects need an engine to live in, and torn down at the end
        // of each pass, so no case sees the objects of the one before.
        Engine engine(RenderTesting::FixedStep());
        Scene scene;
        k.change(scene);
        if (k.stepFrame) engine.Step();
        EXPECT_EQ(Names(Renderer::allRenderers()), k.expected);
        EXPECT_EQ(Renderer::allRenderers(), FindObjectsOfType<Renderer>());
        EXPECT_EQ(Names(TextMesh::allTextMeshes()), k.expected);
        EXPECT_EQ(TextMesh::allTextMeshes(), FindObjectsOfType<TextMesh>());
        // With the inactive ones too, as the tracking step asks for its targets.
        EXPECT_EQ(LiveList<Renderer>::Of().live(true), FindObjectsOfType<Renderer>(true));
    }
    // Nothing of a torn-down engine is left listed.
    EXPECT_TRUE(Renderer::allRenderers().empty());
    EXPECT_TRUE(TextMesh::allTextMeshes().empty());
}

using RendererRegistryTest = RenderTesting::EngineTest;

// "sun" and "moon" keep the type a new light has, and both qualify; "sun" wins because it was made
// first.
TEST_F(RendererRegistryTest, TheMainLightIsTheFirstEnabledDirectionalLightOnAnActiveObject) {
    auto* off = GameObject::Create("off")->AddComponent<Light>();
    off->SetEnabled(false);
    auto* point = GameObject::Create("point")->AddComponent<Light>();
    point->type = LightType::Point;
    auto* hidden = GameObject::Create("hidden")->AddComponent<Light>();
    hidden->gameObject()->SetActive(false);
    auto* sun = GameObject::Create("sun")->AddComponent<Light>();
    GameObject::Create("moon")->AddComponent<Light>();
    EXPECT_EQ(Light::MainDirectional(), sun);
    // "hidden" is older than "sun", so it takes over as soon as its object is active, with no
    // frame in between.
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(Light::MainDirectional(), hidden);
    // Removal at once, so the very next call must fall back to "sun".
    DestroyImmediate(hidden->gameObject());
    EXPECT_EQ(Light::MainDirectional(), sun);
}

}  // namespace
