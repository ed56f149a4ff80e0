/*
 * Checks when destroyed objects disappear and what Ref handles read before and after. Destroy only
 * marks its target, which stays readable through LateUpdate and is gone when engine.Step returns,
 * while DestroyImmediate finishes inside the call. Noter components write their callbacks to a
 * journal, and CountOf and IndexOf read it back to check how often and in what order they ran.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/engine/Time.h"

using namespace Qent;
using namespace QentTest;

namespace {

class DestroyTest : public ::testing::Test, public EngineFixture {};

// Destroys its target during Update and checks what it can still see in the same frame.
class Destroyer : public Component {
public:
    Ref<GameObject> target;
    bool readableAfterDestroy = false;
    bool flaggedAfterDestroy = false;
    void Update() override {
        if (!target) return;
        Destroy(target.Get());
        // Testing target first shows that the Ref still counts as live after Destroy, although
        // IsDestroyed below already reports true.
        readableAfterDestroy = target && target->name == "victim";
        flaggedAfterDestroy = IsDestroyed(target.Get());
    }
};

// Looks at the target in LateUpdate, after the Update that destroys it, so it records whether a
// pending destroy is hidden from other components later in the frame.
class LateWatcher : public Component {
public:
    Ref<GameObject> target;
    bool seenInLateUpdate = false;
    void LateUpdate() override { seenInLateUpdate = static_cast<bool>(target); }
};

TEST_F(DestroyTest, DeferredDestroyKeepsObjectReadableUntilEndOfFrame) {
    GameObject* victim = GameObject::Create("victim");
    auto* noter = victim->AddComponent<Noter>("v");
    // Handles to the object, a component and the transform, because all three must turn empty
    // together.
    Ref<GameObject> goRef = victim;
    Ref<Noter> compRef = noter;
    Ref<Transform> trRef = victim->transform();

    auto* d = GameObject::Create("d")->AddComponent<Destroyer>();
    d->target = victim;
    auto* w = GameObject::Create("w")->AddComponent<LateWatcher>();
    w->target = victim;

    engine.Step();
    EXPECT_TRUE(d->readableAfterDestroy);
    EXPECT_TRUE(d->flaggedAfterDestroy);
    EXPECT_TRUE(w->seenInLateUpdate);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(trRef);
    EXPECT_TRUE(goRef == nullptr);
    EXPECT_EQ(CountOf("OnDisable v"), 1);
    EXPECT_EQ(CountOf("OnDestroy v"), 1);
    EXPECT_LT(IndexOf("OnDisable v"), IndexOf("OnDestroy v"));
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

TEST_F(DestroyTest, DestroyWithDelayWaitsForScaledTime) {
    struct Case {
        float delay;
        int framesAlive;  // frames of 0.1 s still alive after the call
    };
    // Each step adds 0.1 s. A delay of 0.25 survives the steps to 0.1 and 0.2 and ends at 0.3. A
    // delay of 0.3 ends in that same step, so an object goes when its time is reached, not passed.
    // Delays count from the call, so the cases can share one running clock.
    for (const Case& c : {Case{0.0f, 0}, Case{0.25f, 2}, Case{0.3f, 2}, Case{1.0f, 9}}) {
        Ref<GameObject> r = GameObject::Create("timed");
        Destroy(r.Get(), c.delay);
        int alive = 0;
        // The limit of 20 keeps the loop finite if an object is never destroyed.
        for (int i = 0; i < 20 && r; ++i) {
            engine.Step();
            if (r) ++alive;
        }
        EXPECT_EQ(alive, c.framesAlive) << "delay " << c.delay;
    }
}

TEST_F(DestroyTest, ChildrenGoWithTheirParentAndASingleComponentGoesAlone) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* grandchild = GameObject::Create("grandchild", child->transform());
    grandchild->AddComponent<Noter>("g");
    Ref<GameObject> c = child, g = grandchild;
    GameObject* keep = GameObject::Create("keep", root->transform());
    auto* alone = keep->AddComponent<Noter>("alone");
    Ref<Noter> aloneRef = alone;

    Destroy(alone);
    engine.Step();
    EXPECT_FALSE(aloneRef);
    EXPECT_TRUE(keep->GetComponent<Noter>() == nullptr);
    // Losing its only Noter leaves the object "keep" in place, so root still has both children.
    EXPECT_EQ(root->transform()->childCount(), 2);

    Destroy(child);
    engine.Step();
    EXPECT_FALSE(c);
    EXPECT_FALSE(g);
    // The grandchild was never passed to Destroy; it goes, with its callbacks, because its
    // ancestor does.
    EXPECT_EQ(CountOf("OnDestroy g"), 1);
    EXPECT_EQ(root->transform()->childCount(), 1);
    EXPECT_EQ(root->transform()->GetChild(0), keep->transform());
}

TEST_F(DestroyTest, DestroyImmediateEmptiesHandlesAtOnceAndRepeatsAreHarmless) {
    GameObject* go = GameObject::Create("now");
    go->AddComponent<Noter>("n");
    Ref<GameObject> r = go;
    DestroyImmediate(go);
    EXPECT_FALSE(r);
    EXPECT_EQ(CountOf("OnDestroy n"), 1);
    DestroyImmediate(go);  // memory is still valid this frame; the second call does nothing
    Destroy(go);
    Destroy(static_cast<Object*>(nullptr));
    // Deferred requests act during a step, so one must run before the count can show that the
    // repeats added nothing.
    engine.Step();
    EXPECT_EQ(CountOf("OnDestroy n"), 1);
}

// Asks for another destroy while its own is being carried out, so new work arrives as the pending
// work is handled.
class DestroysOtherInOnDestroy : public Component {
public:
    Ref<GameObject> other;
    void OnDestroy() override { Destroy(other.Get()); }
};

TEST_F(DestroyTest, DestroyRequestedFromOnDestroyHappensInTheSameFrame) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<DestroysOtherInOnDestroy>()->other = b;
    Ref<GameObject> rb = b;
    // Only a is requested here. Handling just the requests known at the start of the clean-up
    // would leave b alive for another frame.
    Destroy(a);
    engine.Step();
    EXPECT_FALSE(rb);
}

TEST_F(DestroyTest, RefComparesAndCastsByLiveTarget) {
    GameObject* go = GameObject::Create("r");
    auto* n = go->AddComponent<Noter>("n");
    Ref<Component> base = n;
    Ref<Noter> back = base.As<Noter>();
    EXPECT_EQ(back.Get(), n);
    // As checks the real type of the target: a Noter is no Transform, so the result is an empty
    // handle, not a bad cast.
    EXPECT_FALSE(base.As<Transform>());
    Ref<Component> up = back;  // upcast
    EXPECT_TRUE(up == base);
    EXPECT_TRUE(up == n);
    Ref<Noter> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    DestroyImmediate(go);
    EXPECT_TRUE(up == empty);  // both read empty now
}

}  // namespace
