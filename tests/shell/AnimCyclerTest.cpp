// The animation cycler: taps walk through the states in order and wrap; the key "2" replays the
// current state, and does nothing before the first tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/runtime/PlatformRuntime.h"
#include "shell/IconController.h"

namespace QentGame::Testing {
namespace {

using namespace Qent;

// Feeds taps and key presses to an engine stepped by hand at 60 frames a second and compares the
// cycler's index with the state the animator is in. SetUp builds a model with three named states
// and links it to the cycler, whose stateNames must match the names in the controller. The input
// feed is static, so it is reset before the engine is made and after it is gone.
class AnimCyclerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::ResetForTests();
        EngineOptions options;
        options.fixedDt = 1.0f / 60.0f;
        engine = std::make_unique<Engine>(options);
        PlatformRuntime::Install(*engine);
        GameObject* model = GameObject::Create("Model");
        animator = model->AddComponent<Animator>();
        auto controller = std::make_shared<AnimatorController>();
        for (const char* name : {"Idle", "Walk", "Wave"}) {
            controller->AddState(
                name, [](AnimatorPose&, const MotionContext&) {}, 2.0f);
        }
        animator->runtimeAnimatorController = controller;
        cycler = GameObject::Create("Cycler")->AddComponent<IconController>();
        cycler->model = Ref<GameObject>(model);
        cycler->stateNames = {"Idle", "Walk", "Wave"};
        // One step before any input, so the new components have been through a frame when the
        // first tap comes.
        engine->Step();
    }

    void TearDown() override {
        engine.reset();
        Input::ResetForTests();
    }

    void Tap() {
        InputFeed::PointerDown(100, 100);
        // Press and release each get their own step; fed within one frame, the two could not be
        // seen as separate changes.
        engine->Step();
        InputFeed::PointerUp(100, 100);
        engine->Step();
    }

    void PressTwo() {
        InputFeed::Key(KeyCode::Alpha2, true);
        engine->Step();
        InputFeed::Key(KeyCode::Alpha2, false);
        engine->Step();
    }

    std::unique_ptr<Engine> engine;
    Animator* animator = nullptr;
    IconController* cycler = nullptr;
};

TEST_F(AnimCyclerTest, TapsShowTheStatesInOrderAndWrap) {
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        Tap();
        shown.push_back(animator->currentStateName());
    }
    // The index starts at -1 and moves before the state is shown: five taps give 0, 1, 2, 0, 1.
    EXPECT_EQ(shown, (std::vector<std::string>{"Idle", "Walk", "Wave", "Idle", "Walk"}));
    EXPECT_EQ(cycler->stateIndex, 1);
    EXPECT_FALSE(animator->IsInTransition()) << "a switch without a fade";
}

TEST_F(AnimCyclerTest, TheKeyReplaysTheCurrentStateFromItsStart) {
    Tap();
    Tap();
    // 30 steps of 1/60 second make half a second, clearly past the 0.3 checked next.
    for (int i = 0; i < 30; ++i) engine->Step();
    ASSERT_GT(animator->currentStateTime(), 0.3f);
    PressTwo();
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_EQ(cycler->stateIndex, 1);
    // PressTwo itself steps two frames, so the replayed state is slightly past 0, but far below
    // the half second it had reached.
    EXPECT_LT(animator->currentStateTime(), 0.1f);
}

TEST_F(AnimCyclerTest, TheKeyBeforeTheFirstTapDoesNothing) {
    const std::string before = animator->currentStateName();
    PressTwo();
    EXPECT_EQ(cycler->stateIndex, -1);
    EXPECT_EQ(animator->currentStateName(), before);
}

}  // namespace
}  // namespace QentGame::Testing
