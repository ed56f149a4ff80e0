/*
 * Checks collision events, exact shape overlap and raycasts with small scenes whose distances can
 * be worked out by hand. Body places an object that carries both a collider and a Hits recorder.
 * Events arrive only while the engine steps, so those tests move objects and then run frames,
 * whereas Overlap and Raycast are called directly and answer at once. The expected numbers rest on
 * the default shapes, a sphere of radius 0.5 and a box of side 1.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/engine/Physics.h"

using namespace Qent;
using namespace QentTest;

namespace {

class PhysicsTest : public ::testing::Test, public EngineFixture {};

class Hits : public Component {
public:
    // Names of the other objects in the order their begin events came, so repeated events show up
    // as repeated names.
    std::vector<std::string> from;
    void OnCollisionEnter(const Collision& c) override { from.push_back(c.gameObject->name); }
};

// Builds an object with a recorder and a collider of type C, and returns the collider. The
// recorder is handed out through hits only if the caller passes a pointer.
template <class C>
C* Body(const char* name, Vector3 at, Hits** hits = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* h = go->AddComponent<Hits>();
    if (hits) *hits = h;
    return go->AddComponent<C>();
}

TEST_F(PhysicsTest, BeginOverlapReachesBothSidesOnce) {
    Hits *ha = nullptr, *hb = nullptr;
    auto* a = Body<SphereCollider>("a", {0, 0, 0}, &ha);
    Body<BoxCollider>("b", {3, 0, 0}, &hb);
    engine.Step();
    EXPECT_TRUE(ha->from.empty());
    a->transform()->SetPosition({2.2f, 0, 0});  // sphere radius 0.5 reaches the box face at 2.5
    // Three frames of unbroken overlap must give a single event, so a begin is reported on the
    // change and not per frame.
    engine.RunFrames(3);
    EXPECT_EQ(ha->from, std::vector<std::string>{"b"});
    EXPECT_EQ(hb->from, std::vector<std::string>{"a"});
    a->transform()->SetPosition({0, 0, 0});
    // This frame lets the engine see the pair apart. Without it the next move would look like one
    // continued overlap and bring no second event.
    engine.Step();
    a->transform()->SetPosition({3, 0, 0});
    engine.Step();
    EXPECT_EQ(ha->from.size(), 2u);  // a new begin after they parted
}

TEST_F(PhysicsTest, ShapesOverlapByTheirTrueForm) {
    struct Case {
        bool boxA, boxB;
        Vector3 b;
        Vector3 rotB;
        bool overlap;
    };
    // Worked reaches: the box corner in row 4 lies at (0.4, 0.4), about 0.57 from the sphere's
    // centre and so outside 0.5. Two straight boxes 1.05 apart leave a gap of 0.05, but a box
    // turned by 45 degrees reaches about 0.71 along x, and 0.5 + 0.71 exceeds 1.05.
    const Case cases[] = {
        {false, false, {0.9f, 0, 0}, {}, true},
        {false, false, {1.1f, 0, 0}, {}, false},
        {false, true, {0.9f, 0, 0}, {}, true},
        {false, true, {0.9f, 0.9f, 0}, {}, false},   // sphere misses the box corner
        {true, true, {1.05f, 0, 0}, {}, false},
        {true, true, {1.05f, 0, 0}, {0, 45, 0}, true},  // the turned box reaches further
        {true, true, {1.6f, 1.6f, 0}, {0, 0, 45}, false},
    };
    for (const Case& c : cases) {
        GameObject* ga = GameObject::Create("a");
        GameObject* gb = GameObject::Create("b");
        gb->transform()->SetPosition(c.b);
        gb->transform()->SetEulerAngles(c.rotB);
        // The cast gives both branches of the conditional a common pointer type.
        Collider* a = c.boxA ? static_cast<Collider*>(ga->AddComponent<BoxCollider>())
                             : ga->AddComponent<SphereCollider>();
        Collider* b = c.boxB ? static_cast<Collider*>(gb->AddComponent<BoxCollider>())
                             : gb->AddComponent<SphereCollider>();
        EXPECT_EQ(Physics::Overlap(*a, *b), c.overlap) << c.boxA << c.boxB << " at " << c.b.x << "," << c.b.y;
        DestroyImmediate(ga);
        DestroyImmediate(gb);
    }
}

TEST_F(PhysicsTest, IgnoredPairsAndInactiveObjectsGetNoEvents) {
    Hits *ha = nullptr, *hc = nullptr;
    auto* a = Body<SphereCollider>("a", {0, 0, 0}, &ha);
    auto* b = Body<SphereCollider>("b", {0.5f, 0, 0});
    auto* c = Body<SphereCollider>("c", {-0.5f, 0, 0}, &hc);
    Physics::IgnoreCollision(a, b);
    // The pair is asked for in reverse order, as ignoring has no direction.
    EXPECT_TRUE(Physics::GetIgnoreCollision(b, a));
    c->gameObject()->SetActive(false);
    engine.Step();
    EXPECT_TRUE(ha->from.empty());
    // "c" already lies within reach of "a", so becoming active is enough for a begin event without
    // any movement.
    c->gameObject()->SetActive(true);
    engine.Step();
    EXPECT_EQ(ha->from, std::vector<std::string>{"c"});
    // Lifting the ignore makes the standing overlap count as new, and "b" is appended after "c".
    Physics::IgnoreCollision(a, b, false);
    engine.Step();
    EXPECT_EQ(ha->from, (std::vector<std::string>{"c", "b"}));
}

TEST_F(PhysicsTest, RaycastFindsTheNearestLiveColliderInTheMask) {
    auto* far = Body<BoxCollider>("far", {0, 0, 10});
    auto* near = Body<SphereCollider>("near", {0, 0, 5});
    near->gameObject()->layer = 3;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.gameObject()->name, "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    // The mask has every bit set except bit 3, the layer of "near", so the ray passes through it
    // and meets the far box's front face at 10 - 0.5.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, ~(1 << 3)));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-4f);
    // The nearest surface is at 4.5, beyond the limit of 4.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 4.0f));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1})).size(), 2u);
    near->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, far);
    // A turned, scaled box.
    far->transform()->SetEulerAngles({0, 45, 0});
    // Scaled by 2 the box has half sides of 1, and turned by 45 degrees it points an edge at the
    // ray, the square root of 2 before its centre. The hit is therefore at about 8.586.
    far->transform()->SetLocalScale({2, 2, 2});
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-3f);
}

}  // namespace
