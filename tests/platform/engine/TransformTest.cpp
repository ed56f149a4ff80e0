/*
 * Checks the transform hierarchy: rotation conventions, conversion between local and world space,
 * reparenting, sibling order and the replaceable transform used for UI objects. A child's world
 * pose is its local scale, rotation and offset passed through each ancestor in turn, and cached
 * values must follow when an ancestor changes. Most expected numbers can be worked out by hand
 * from one rule: +90 degrees about y turns +z to +x and +x to -z.
 */
#include <gtest/gtest.h>

#include "Journal.h"

using namespace Qent;
using namespace QentTest;

namespace {

class TransformTest : public ::testing::Test, public EngineFixture {};

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(TransformTest, EulerAnglesFollowTheLeftHandedConvention) {
    struct Case {
        Vector3 euler;
        Vector3 forward;
        Vector3 up;
    };
    // Sine and cosine of 30 degrees, for the tilted camera row.
    const float s = 0.5f, c = 0.8660254f;
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // turning right about y
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // positive x pitches down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // positive z rolls up toward -x
        {{30, 180, 0}, {0, -s, -c}, {0, c, -s}},  // the game camera: toward -z and downward
    };
    for (const Case& k : cases) {
        Transform* t = GameObject::Create("t")->transform();
        t->SetEulerAngles(k.euler);
        ExpectNear(t->forward(), k.forward);
        ExpectNear(t->up(), k.up);
        // Fixes the handedness: up (0, 1, 0) crossed with forward (0, 0, 1) gives right (1, 0, 0).
        ExpectNear(Vector3::Cross(t->up(), t->forward()), t->right());
    }
}

TEST_F(TransformTest, GameCameraLooksAtTheBoardFromAboveAndBehind) {
    Transform* cam = GameObject::Create("cam")->transform();
    cam->SetPosition({0, 12, 12});
    cam->SetEulerAngles({30, 180, 0});
    EXPECT_LT(cam->forward().z, -0.8f);
    EXPECT_LT(cam->forward().y, -0.4f);
    // The offset to the origin is (0, -12, -12). Along forward (0, -0.5, -0.866) that is about
    // 16.4, and along up (0, 0.866, -0.5) about -4.4, hence the signs checked below.
    const Vector3 originInCamera = cam->InverseTransformPoint(Vector3::zero);
    EXPECT_GT(originInCamera.z, 0);  // in front
    EXPECT_LT(originInCamera.y, 0);  // below the centre of view
    EXPECT_NEAR(originInCamera.x, 0, 1e-4f);
}

TEST_F(TransformTest, ParentChainWithRotationAndScaleMapsPointsBothWays) {
    Transform* a = GameObject::Create("a")->transform();
    a->SetLocalPosition({1, 2, 3});
    a->SetLocalEulerAngles({0, 90, 0});
    a->SetLocalScale({2, 2, 2});
    Transform* b = GameObject::Create("b", a)->transform();
    b->SetLocalPosition({1, 0, 0});
    // Turning +90 about y sends +x to -z: (1,2,3) + (0,0,-2).
    ExpectNear(b->position(), {1, 2, 1});
    b->SetLocalEulerAngles({30, 0, 10});
    b->SetLocalScale({1, 3, 0.5f});
    Transform* c = GameObject::Create("c", b)->transform();
    c->SetLocalPosition({0.5f, -1, 2});
    c->SetLocalEulerAngles({-20, 45, 5});

    const Vector3 points[] = {{0, 0, 0}, {1, 1, 1}, {-3, 0.25f, 7}, {100, -50, 0.001f}};
    for (const Vector3& p : points) {
        // The tolerance is wider than the default because points as far out as 100 lose more
        // precision in the float round trip.
        ExpectNear(c->InverseTransformPoint(c->TransformPoint(p)), p, 1e-3f);
        ExpectNear(c->TransformPoint(c->InverseTransformPoint(p)), p, 1e-3f);
        // Same as applying each local scale, rotation and offset by hand, leaf first.
        auto local = [](const Transform* t, const Vector3& q) {
            return t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), q);
        };
        ExpectNear(c->TransformPoint(p), local(a, local(b, local(c, p))), 1e-3f);
    }
    // c keeps a local scale of 1, so this is the product of a and b: (2*1, 2*3, 2*0.5).
    ExpectNear(c->lossyScale(), {2, 6, 1});
    ExpectNear(c->InverseTransformDirection(c->TransformDirection({0, 0, 1})), {0, 0, 1});
}

TEST_F(TransformTest, LookAtTurnsForwardTowardTheTargetWithUpKeptUp) {
    const Vector3 targets[] = {{0, 0, 10}, {5, 0, 0}, {-3, 4, -2}, {0.1f, -8, 0.3f}, {2, 2, 2}};
    Transform* parent = GameObject::Create("p")->transform();
    parent->SetEulerAngles({10, 20, 30});
    // The uneven scale and turned parent make sure LookAt works in world space and does not let
    // the parent skew the direction.
    parent->SetLocalScale({2, 1, 1});
    Transform* t = GameObject::Create("t", parent)->transform();
    t->SetPosition({1, 1, 1});
    for (const Vector3& target : targets) {
        t->LookAt(target);
        ExpectNear(t->forward(), (target - Vector3{1, 1, 1}).normalized(), 1e-3f);
        EXPECT_GE(t->up().y, -1e-4f);
        EXPECT_NEAR(t->right().y, 0, 1e-3f);  // no roll
    }
    const Quaternion before = t->rotation();
    t->LookAt(t->position());  // no direction: unchanged
    EXPECT_TRUE(t->rotation() == before);
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    Transform* p = GameObject::Create("p")->transform();
    p->SetPosition({10, 0, 0});
    p->SetEulerAngles({0, 90, 0});
    p->SetLocalScale({2, 2, 2});
    for (bool keepWorld : {true, false}) {
        Transform* t = GameObject::Create("t")->transform();
        t->SetPosition({1, 2, 3});
        t->SetEulerAngles({0, 45, 0});
        // Keeping the world pose makes the local scale 0.5 under a parent scaled by 2. Otherwise
        // the local (1, 2, 3) is scaled to (2, 4, 6), turned to (6, 4, -2) and moved to (16, 4,
        // -2).
        t->SetParent(p, keepWorld);
        if (keepWorld) {
            ExpectNear(t->position(), {1, 2, 3});
            ExpectNear(t->eulerAngles(), {0, 45, 0}, 1e-2f);
            ExpectNear(t->lossyScale(), {1, 1, 1});
        } else {
            ExpectNear(t->localPosition(), {1, 2, 3});
            ExpectNear(t->position(), p->TransformPoint({1, 2, 3}));
        }
        // Detaching with the world pose kept must leave the object where it was, whichever way it
        // was attached.
        t->SetParent(nullptr, true);
        ExpectNear(t->position(), keepWorld ? Vector3{1, 2, 3} : p->TransformPoint({1, 2, 3}));
    }
}

TEST_F(TransformTest, CachedWorldValuesFollowChangesUpTheChain) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* mid = GameObject::Create("mid", root)->transform();
    Transform* leaf = GameObject::Create("leaf", mid)->transform();
    leaf->SetLocalPosition({0, 0, 1});
    ExpectNear(leaf->position(), {0, 0, 1});  // fills the caches
    root->SetPosition({5, 0, 0});
    ExpectNear(leaf->position(), {5, 0, 1});
    mid->SetLocalEulerAngles({0, 90, 0});
    // Only mid changed, yet leaf must drop its cached value: its offset (0, 0, 1) is turned to (1,
    // 0, 0) and added to (5, 0, 0).
    ExpectNear(leaf->position(), {6, 0, 0});
    ExpectNear(leaf->forward(), {1, 0, 0});
    mid->SetLocalScale({3, 3, 3});
    ExpectNear(leaf->position(), {8, 0, 0});
    leaf->SetPosition({0, 0, 0});  // world set through a scaled, turned parent
    ExpectNear(leaf->position(), {0, 0, 0});
    // World zero lies at (-5, 0, 0) from mid. Undoing the turn gives (0, 0, -5), and undoing the
    // scale of 3 gives -5/3.
    ExpectNear(leaf->localPosition(), {0, 0, -5.0f / 3.0f});
}

TEST_F(TransformTest, RotateAndTranslateInSelfAndWorldSpace) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetEulerAngles({0, 90, 0});
    t->Translate({0, 0, 1});  // along its own forward (+x)
    ExpectNear(t->position(), {1, 0, 0});
    t->Translate({0, 0, 1}, Space::World);
    ExpectNear(t->position(), {1, 0, 1});
    t->Rotate({90, 0, 0});  // pitch about its own right axis (-z)
    ExpectNear(t->forward(), {0, -1, 0});
    t->SetRotation(Quaternion::identity);
    t->Rotate({0, 90, 0}, Space::World);
    ExpectNear(t->forward(), {1, 0, 0});
    t->RotateAround({0, 0, 0}, Vector3::up, 90);
    // About the origin, the x part of (1, 0, 1) goes to -z and the z part to +x, which gives (1,
    // 0, -1).
    ExpectNear(t->position(), {1, 0, -1});
}

TEST_F(TransformTest, SiblingOrderAndDetach) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* a = GameObject::Create("a", p)->transform();
    Transform* b = GameObject::Create("b", p)->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    auto order = [&] {
        std::string s;
        for (int i = 0; i < p->childCount(); ++i) s += p->GetChild(i)->gameObject()->name;
        return s;
    };
    EXPECT_EQ(order(), "abc");
    c->SetAsFirstSibling();
    EXPECT_EQ(order(), "cab");
    c->SetAsLastSibling();
    EXPECT_EQ(order(), "abc");
    // The index counts places after the move: taking a out leaves "bc", and inserting it at 1
    // gives "bac".
    a->SetSiblingIndex(1);
    EXPECT_EQ(order(), "bac");
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // An index past the end is clamped to the last place, whereas GetChild with such an index
    // gives null.
    b->SetSiblingIndex(99);
    EXPECT_EQ(order(), "acb");
    EXPECT_EQ(p->GetChild(5), nullptr);
    p->SetPosition({3, 0, 0});
    p->DetachChildren();
    EXPECT_EQ(p->childCount(), 0);
    EXPECT_EQ(a->parent(), nullptr);
    // Detached children keep their world position: a sat at local zero under a parent at x = 3.
    ExpectNear(a->position(), {3, 0, 0});
}

TEST_F(TransformTest, CannotParentUnderItsOwnDescendant) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b", a)->transform();
    // The request is refused and the tree left as it was; accepting it would form a cycle, and a
    // walk up the parents would never end.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

}  // namespace

namespace {

class PanelTransform : public Transform {
public:
    int parentChanges = 0;

protected:
    // Counts calls of the hook, so the test can tell which parent changes trigger it.
    void OnParentChanged() override { ++parentChanges; }
};

TEST_F(TransformTest, CreateUIUsesTheRegisteredTransformKind) {
    GameObject* plain = GameObject::CreateUI("before");  // nothing registered yet: a plain Transform
    EXPECT_EQ(dynamic_cast<PanelTransform*>(plain->transform()), nullptr);
    GameObject::SetUIFactory([] { return std::make_shared<PanelTransform>(); });
    GameObject* canvas = GameObject::CreateUI("canvas");
    GameObject* button = GameObject::CreateUI("button", canvas->transform());
    auto* rt = dynamic_cast<PanelTransform*>(button->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(button->GetComponent<PanelTransform>(), rt);
    EXPECT_EQ(button->GetComponent<Transform>(), rt);
    // The search includes the object it starts from, so canvas finds its own transform first and
    // the list below has two entries.
    EXPECT_EQ(canvas->GetComponentInChildren<PanelTransform>(), canvas->transform());
    EXPECT_EQ(canvas->GetComponentsInChildren<PanelTransform>().size(), 2u);
    button->transform()->SetParent(nullptr);
    // Only the detach is counted; being created under canvas did not add to it.
    EXPECT_EQ(rt->parentChanges, 1);
    // The factory is set through a static call and would otherwise still apply to UI objects
    // created after this test.
    GameObject::SetUIFactory(nullptr);
}

}  // namespace
