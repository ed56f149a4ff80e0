/*
 * Drives an Animator through named states on a two-object figure and reads the results back from
 * transforms. The fixture registers three states, two of them with callbacks that write into a
 * pose; once the engine steps, the pose shows up in the body's local position or, for root motion,
 * in the position of the animated object itself. Ten frames are 0.2 s, so one step is 0.02 s, and
 * the expected numbers rest on that.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animator.h"

using namespace Qent;

namespace {

class AnimatorTest : public RenderTesting::EngineTest {
protected:
    AnimatorTest() {
        auto* root = GameObject::Create("Figure");
        body = GameObject::Create("Body", root->transform())->transform();
        body->SetLocalPosition({0, 1, 0});
        animator = root->AddComponent<Animator>();
        controller = AnimatorController::Create("Figure");
        // "Idle" leaves the body at rest; "Jump" lifts it by the state time; "Walk" moves the whole figure
        // forward at the "Speed_f" parameter.
        controller->AddState("Idle", nullptr);
        // The callback adds the state time to the rest height, which it must find afresh each
        // frame: after ten frames y is 1 + 0.2, where adding onto the previous result would give
        // 2.1. The last two arguments are the length of 2 s and no looping.
        controller->AddState(
            "Jump",
            [](AnimatorPose& pose, const MotionContext& c) { pose.At("Body").localPosition.y += c.time; },
            2.0f, false);
        controller->AddState("Walk", [](AnimatorPose& pose, const MotionContext& c) {
            pose.rootDeltaPosition = Vector3::forward * (c.animator.GetFloat("Speed_f") * c.deltaTime);
        });
        animator->runtimeAnimatorController = controller;
    }

    Transform* body;
    Animator* animator;
    std::shared_ptr<AnimatorController> controller;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlaysNamedStates) {
    engine.Step();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->Play("Jump");
    engine.RunFrames(10);  // 0.2 s
    EXPECT_EQ(animator->currentStateName(), "Jump");
    EXPECT_NEAR(body->localPosition().y, 1.2f, 1e-4f);
    EXPECT_NEAR(animator->currentNormalizedTime(), 0.1f, 1e-4f);
    // These 4 s run past the 2 s length, so the time stops at 2 and y at 1 + 2 = 3.
    engine.RunFrames(200);  // holds the last moment: Jump does not loop
    EXPECT_NEAR(body->localPosition().y, 3.0f, 1e-4f);

    LogCapture log;
    animator->Play("Fly");
    EXPECT_EQ(animator->currentStateName(), "Jump");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fly"));
    EXPECT_FALSE(animator->HasState("Fly"));
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheOldStateAndZeroSwitchesAtOnce) {
    // The start is a fraction of the length: 0.5 of 2 s is 1.0 s, and the step below adds 0.02 s,
    // hence 2.02.
    animator->Play("Jump", 0.5f);  // body 1 above rest
    engine.Step();
    const float start = body->localPosition().y;
    EXPECT_NEAR(start, 2.02f, 1e-4f);
    animator->CrossFade("Idle", 0.2f);
    EXPECT_TRUE(animator->IsInTransition());
    engine.RunFrames(5);  // half way: between the rising jump and rest
    EXPECT_NEAR(animator->transitionWeight(), 0.5f, 1e-4f);
    // The old state keeps running while it fades: 2.02 rises to 2.12 in five frames, and half of
    // the 1.12 above rest gives y = 1.56.
    EXPECT_NEAR(body->localPosition().y, 1.0f + (start + 0.1f - 1.0f) * 0.5f, 1e-3f);
    engine.RunFrames(5);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-4f);

    animator->CrossFade("Jump", 0.0f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->currentStateName(), "Jump");
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOnlyWhenApplied) {
    animator->SetFloat("Speed_f", 5.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed_f"), 5.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Other"), 0.0f);
    animator->Play("Walk");
    engine.RunFrames(10);
    // 5 units per second for 0.2 s is 1 unit along z. The flag is not set before this, so root
    // motion has to be on by default.
    EXPECT_NEAR(animator->transform()->position().z, 1.0f, 1e-4f);
    animator->applyRootMotion = false;
    engine.RunFrames(10);
    EXPECT_NEAR(animator->transform()->position().z, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, AnotherControllerRestartsAtItsDefaultUnlessTheStateExists) {
    animator->Play("Jump");
    engine.Step();
    auto other = AnimatorController::Create("Wave");
    other->AddState("Wave", nullptr);
    animator->runtimeAnimatorController = other;
    engine.Step();
    EXPECT_EQ(animator->currentStateName(), "Wave");
    auto shared = AnimatorController::Create("Same");
    // Idle is added first, so a restart at the default would show Idle; staying in Wave proves
    // that the state was kept by name.
    shared->AddState("Idle", nullptr);
    shared->AddState("Wave", nullptr);
    animator->runtimeAnimatorController = shared;
    engine.Step();
    EXPECT_EQ(animator->currentStateName(), "Wave");
}

TEST_F(AnimatorTest, DisabledAnimatorsHoldStill) {
    animator->Play("Jump");
    engine.RunFrames(5);
    const float y = body->localPosition().y;
    animator->SetEnabled(false);
    engine.RunFrames(5);
    EXPECT_FLOAT_EQ(body->localPosition().y, y);
}

}  // namespace
