/*
 * Steps tween chains and the channels of BriskTransformTween through an engine with a fixed time
 * step, so each expected position follows from a number of frames. A test builds its chain or
 * gives the mover a target, runs frames, and then reads the transform. A chain spends its first
 * frame on a starter step before any tween moves, whereas a mover's channel already moves in the
 * first frame after the call. The mover needs one frame after it is added to pick up its target,
 * and the last test leaves that frame out on purpose.
 */
#include "shell/TweenChain.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/PlatformRuntime.h"
#include "platform/tween/Tween.h"
#include "shell/BriskTransformTween.h"

namespace QentGame {
namespace {

Qent::EngineOptions FixedStep(float dt) {
    Qent::EngineOptions options;
    options.fixedDt = dt;
    return options;
}

using Qent::Vector3;

class TweenChainTest : public ::testing::Test {
protected:
    // With 0.05 s per frame, a tween of 0.25 s takes 5 frames and one of 0.5 s takes 10. The
    // engine is a member, so it exists before the constructor body installs the runtime on it.
    Qent::Engine engine{FixedStep(0.05f)};
    TweenChainTest() { Qent::PlatformRuntime::Install(engine); }
};

TEST_F(TweenChainTest, StepsRunInOrderWithTheActionAfterItsTween) {
    Qent::GameObject* go = Qent::GameObject::Create("ball");
    Qent::Transform* t = go->transform();
    const Vector3 s(0.5f, 0.5f, 0.5f), p(0, 4, 0), q(-3, 1, 0);
    std::vector<int> actionFrames;
    Vector3 positionAtAction;
    TweenChain chain;
    // The callback belongs to the step added just before it and runs when that step ends. With the
    // starter frame the whole chain takes 1 + 5 + 5 + 5 = 16 frames.
    chain.Then(Qent::Tween::Scale(t, s, 0.25f))
        .Then(Qent::Tween::LocalMove(t, p, 0.25f))
        .AddCallback([&] {
            actionFrames.push_back(Qent::Time::frameCount());
            positionAtAction = t->localPosition();
        })
        .Then(Qent::Tween::LocalMove(t, q, 0.25f));

    engine.Step();  // the starter completes; nothing has moved yet
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(t->localPosition(), Vector3());
    engine.RunFrames(5);  // the scale runs its 0.25 s
    EXPECT_EQ(t->localScale(), s);
    EXPECT_EQ(t->localPosition(), Vector3());
    EXPECT_TRUE(actionFrames.empty());
    engine.RunFrames(5);  // the first move
    // Fatal because positionAtAction means nothing until the action has run. Exactly one entry
    // also shows that the action did not fire during the scale.
    ASSERT_EQ(actionFrames.size(), 1u);
    EXPECT_EQ(positionAtAction, p);  // the action ran as the first move ended, before the second moved
    engine.RunFrames(5);
    EXPECT_EQ(t->localPosition(), q);
    EXPECT_EQ(actionFrames.size(), 1u);
}

TEST_F(TweenChainTest, OneTweenStartsAfterTheStarterAndAnEarlyCallbackRunsWithIt) {
    Qent::GameObject* go = Qent::GameObject::Create("o");
    int calls = 0;
    TweenChain chain;
    // With no tween in the chain yet, the callback joins the starter step. It adds no step of its
    // own, so stepCount is 2: the starter and the move.
    chain.AddCallback([&] { ++calls; });
    chain.Then(Qent::Tween::LocalMove(go->transform(), Vector3(10, 0, 0), 0.5f).SetEase(Qent::Ease::Linear));
    EXPECT_EQ(chain.stepCount(), 2);
    engine.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.0f);
    // The second frame is the first one in which the move runs: 0.05 of 0.5 s is a tenth, so x is
    // 1 of 10. That share holds only with the linear ease.
    engine.Step();
    EXPECT_NEAR(go->transform()->localPosition().x, 1.0f, 1e-4f);
}

TEST_F(TweenChainTest, ArgumentActionsRunAfterPlainOnesInKindOrder) {
    Qent::GameObject* go = Qent::GameObject::Create("o");
    std::vector<std::string> order;
    TweenChain chain;
    // The actions are added in exactly the reverse of the order expected below, so running them as
    // they were added would fail. All five join the starter step, and a single frame runs them.
    chain.AddCallback(
        [&](Qent::Object* o, float f) { order.push_back("of:" + o->name + std::to_string(int(f))); }, go,
        2.0f);
    chain.AddCallback([&](int i) { order.push_back("i" + std::to_string(i)); }, 7);
    chain.AddCallback([&](float f) { order.push_back("f" + std::to_string(int(f))); }, 3.0f);
    chain.AddCallback([&](Qent::Object* o) { order.push_back("o:" + o->name); }, go);
    chain.AddCallback([&] { order.push_back("a"); });
    engine.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "o:o", "f3", "i7", "of:o2"}));
}

TEST_F(TweenChainTest, KillingTheLastTweenStopsTheChainAndCompletingItRunsTheNextStep) {
    Qent::GameObject* go = Qent::GameObject::Create("o");
    int calls = 0;
    {
        TweenChain chain;
        chain.Then(Qent::Tween::LocalMove(go->transform(), Vector3(1, 0, 0), 1.0f)).AddCallback([&] {
            ++calls;
        });
        chain.Kill(false);
    }
    // 30 frames are 1.5 s, longer than the starter and the 1 s move together, so a callback that
    // was merely delayed would show up here.
    engine.RunFrames(30);
    EXPECT_EQ(calls, 0);

    TweenChain chain;
    chain.Then(Qent::Tween::LocalMove(go->transform(), Vector3(5, 0, 0), 1.0f)).AddCallback([&] { ++calls; });
    // No frame is run after this call, so Kill(true) itself must put the object on its target and
    // run the callback before it returns.
    chain.Kill(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(5, 0, 0));
}

TEST_F(TweenChainTest, ObjectActionGetsNullOnceItsObjectIsGone) {
    Qent::GameObject* go = Qent::GameObject::Create("o");
    bool called = false;
    // Starts out as the live object, so null at the end can only have come from the action. The
    // called flag tells that apart from an action that never ran.
    Qent::Object* seen = go;
    TweenChain chain;
    chain.Then(Qent::Tween::Float(0, 1, 0.1f, [](float) {}))
        .AddCallback(
            [&](Qent::Object* o) {
                called = true;
                seen = o;
            },
            go);
    // The object goes before the chain's first frame. The chain's tween drives a plain float and
    // not this object, so the chain still finishes: one starter frame and two for the 0.1 s,
    // within the five run here.
    Qent::Destroy(go);
    engine.RunFrames(5);
    EXPECT_TRUE(called);
    EXPECT_EQ(seen, nullptr);
}

// The transform channels of BriskTransformTween.
class TransformTweenTest : public TweenChainTest {
protected:
    void SetUp() override {
        go = Qent::GameObject::Create("mover");
        mover = go->AddComponent<BriskTransformTween>();
        engine.Step();  // Start takes the own transform as target
    }
    Qent::GameObject* go = nullptr;
    BriskTransformTween* mover = nullptr;
};

TEST_F(TransformTweenTest, ChannelMovesInAStraightLineAndLandsOnTheTarget) {
    mover->LocalMoveTo(Vector3(10, 0, -5), 0.5f);
    // One frame is a tenth of 0.5 s, so every axis covers a tenth of its way at once: 1 of 10 and
    // -0.5 of -5. After nine more frames the position must be exactly the target and the channel
    // must switch itself off.
    engine.Step();
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 0, -0.5f));
    engine.RunFrames(9);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(10, 0, -5));
    EXPECT_FALSE(mover->active[BriskTransformTween::kLocalPosition]);
}

TEST_F(TransformTweenTest, ASecondTargetAddsItsTimeToWhatIsLeft) {
    mover->ScaleTo(Vector3(2, 2, 2), 1.0f);
    engine.RunFrames(4);  // 0.2 s used, 0.8 s left
    // The 0.8 s left and the new 1.0 s make 1.8 s, which is the 36 frames run at the end.
    // Repeating the same target must not add time again, or the remaining time would become 2.8 s.
    mover->ScaleTo(Vector3(3, 3, 3), 1.0f);
    EXPECT_NEAR(mover->remaining[BriskTransformTween::kLocalScale], 1.8f, 1e-5f);
    EXPECT_EQ(mover->targets[BriskTransformTween::kLocalScale], Vector3(3, 3, 3));
    // The same target again changes nothing.
    mover->ScaleTo(Vector3(3, 3, 3), 1.0f);
    EXPECT_NEAR(mover->remaining[BriskTransformTween::kLocalScale], 1.8f, 1e-5f);
    engine.RunFrames(36);
    EXPECT_EQ(go->transform()->localScale(), Vector3(3, 3, 3));
}

TEST_F(TransformTweenTest, RotationFrom10To350GoesThroughZero) {
    go->transform()->SetLocalEulerAngles(Vector3(0, 10, 0));
    // From 10 to 350 the short way is 20 degrees down, so the channel stores -10 as its target in
    // place of 350. The last check uses DeltaAngle because -10 and 350 are the same direction.
    mover->LocalRotateTo(Vector3(0, 350, 0), 0.2f);
    engine.Step();
    EXPECT_FLOAT_EQ(mover->targets[BriskTransformTween::kLocalAngles].y, -10.0f);
    const float y = go->transform()->localEulerAngles().y;
    EXPECT_NEAR(y, 5.0f, 1e-3f);  // a quarter of the way from 10 down to -10
    engine.RunFrames(3);
    EXPECT_NEAR(Qent::Mathf::DeltaAngle(go->transform()->localEulerAngles().y, 350.0f), 0.0f, 1e-3f);
}

TEST_F(TransformTweenTest, CompleteAllJumpsEveryChannelOnTheNextFrame) {
    mover->MoveTo(Vector3(4, 4, 4), 10.0f);
    mover->LocalRotateTo(Vector3(0, 90, 0), 10.0f);
    // Only marks the channels to finish, and the jump comes with the next frame. Without it, one
    // frame would cover just 0.05 of the 10 s.
    mover->CompleteAll();
    engine.Step();
    EXPECT_EQ(go->transform()->position(), Vector3(4, 4, 4));
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(mover->active[BriskTransformTween::kWorldPosition]);
}

TEST(TransformTweenWithoutTarget, IgnoresTweenTo) {
    Qent::Engine engine{FixedStep(0.05f)};
    Qent::PlatformRuntime::Install(engine);
    Qent::GameObject* go = Qent::GameObject::Create("mover");
    auto* mover = go->AddComponent<BriskTransformTween>();  // not started yet: no target
    // A call made before the mover has a target is dropped and not kept for later: the channel
    // stays inactive and gains no time.
    mover->MoveTo(Vector3(1, 2, 3), 1.0f);
    EXPECT_FALSE(mover->active[BriskTransformTween::kWorldPosition]);
    EXPECT_FLOAT_EQ(mover->remaining[BriskTransformTween::kWorldPosition], 0.0f);
}

}  // namespace
}  // namespace QentGame
