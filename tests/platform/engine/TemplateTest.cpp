/*
 * Checks building object trees from templates, which are named functions that fill in a root
 * object. Instantiate runs the builder with lifecycle calls held back, then releases them for the
 * whole tree: first every Awake, then every OnEnable. The builders write to the same journal as
 * the components, so the tests can compare building and lifecycle order.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/engine/Template.h"

using namespace Qent;
using namespace QentTest;

namespace {

class TemplateTest : public ::testing::Test, public EngineFixture {};

TemplatePtr Pair() {
    return MakeTemplate("Pair", [](GameObject& root) {
        root.AddComponent<Noter>("root");
        root.transform()->SetLocalPosition({1, 0, 0});
        GameObject* kid = GameObject::Create("kid", root.transform());
        kid->AddComponent<Noter>("kid");
        Note("builder done");
    });
}

TEST_F(TemplateTest, LifecycleWaitsForTheBuilderThenAllAwakesThenAllOnEnables) {
    GameObject* go = Instantiate(Pair());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name, "Pair");
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{"builder done", "Awake root", "Awake kid", "OnEnable root",
                                                        "OnEnable kid"}));
    // Start is not part of instantiation; it comes with the next frame.
    engine.Step();
    EXPECT_EQ(CountOf("Start kid"), 1);
}

TEST_F(TemplateTest, ParentAndKeepWorld) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({0, 10, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    struct Case {
        bool keepWorld;
        Vector3 world;
    };
    // The root's local position is (1, 0, 0). Taken as local, it becomes (0, 10, 0) + 2 * (1, 0,
    // 0) = (2, 10, 0); with keepWorld it stays at (1, 0, 0) despite the parent's offset and scale.
    for (const Case& c : {Case{false, {2, 10, 0}}, Case{true, {1, 0, 0}}}) {
        GameObject* go = Instantiate(Pair(), parent->transform(), c.keepWorld);
        EXPECT_EQ(go->transform()->parent(), parent->transform());
        EXPECT_TRUE(go->transform()->position() == c.world) << c.keepWorld;
    }
    // An explicit position and rotation are world values even when a parent is given.
    GameObject* placed = Instantiate(Pair(), Vector3{5, 5, 5}, Quaternion::Euler(0, 90, 0), parent->transform());
    EXPECT_TRUE(placed->transform()->position() == (Vector3{5, 5, 5}));
    EXPECT_TRUE(placed->transform()->forward() == Vector3::right);
}

TEST_F(TemplateTest, InstantiatedUnderInactiveParentWaitsForActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    Instantiate(Pair(), parent->transform());
    // The builder runs at once, but no component wakes until the parent is activated.
    EXPECT_EQ(JournalLines(), std::vector<std::string>{"builder done"});
    parent->SetActive(true);
    EXPECT_EQ(CountOf("Awake root"), 1);
    EXPECT_EQ(CountOf("OnEnable kid"), 1);
}

TEST_F(TemplateTest, NestedInstantiateFlushesOnlyWhenTheOuterBuildEnds) {
    TemplatePtr inner = MakeTemplate("Inner", [](GameObject& root) { root.AddComponent<Noter>("inner"); });
    TemplatePtr outer = MakeTemplate("Outer", [inner](GameObject& root) {
        root.AddComponent<Noter>("outer");
        Instantiate(inner, root.transform());
        Note("outer builder done");
    });
    Instantiate(outer);
    // Index 0 means that no Awake came before it, so the inner Instantiate did not release its own
    // lifecycle calls early.
    EXPECT_EQ(IndexOf("outer builder done"), 0);
    EXPECT_LT(IndexOf("Awake inner"), IndexOf("OnEnable outer"));
    EXPECT_EQ(Instantiate(nullptr), nullptr);
}

}  // namespace
