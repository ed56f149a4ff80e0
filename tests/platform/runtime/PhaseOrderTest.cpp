// The installed subsystems do their work in the frame in the listed order: within the input phase audio
// moves on before the UI routes the pointer, within the update phase the service answers come before the
// animators, tweens after every Update and before LateUpdate, and at teardown the services end before
// the tweens are forgotten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/runtime/PlatformRuntime.h"
#include "platform/services/ServicePump.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIPlatform.h"

using namespace Qent;

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Probe : public Component {
public:
    void Update() override { Journal().push_back("Update"); }
    void LateUpdate() override { Journal().push_back("LateUpdate"); }
};

EngineOptions FixedStep() {
    EngineOptions o;
    o.fixedDt = 0.02f;
    o.savePrefsOnExit = false;
    return o;
}

class PhaseOrderTest : public ::testing::Test {
protected:
    PhaseOrderTest() {
        Input::ResetForTests();
        InputFeed::Clear();
        Screen::ResetForTests();
        Journal().clear();
        PlatformRuntime::Install(engine);
    }
    ~PhaseOrderTest() override {
        Input::ResetForTests();
        Screen::ResetForTests();
    }

    // A button filling the middle of a fresh canvas; pressed and released before the first frame, it
    // clicks in the second.
    Button* PressedButton() {
        auto* canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
        canvas->Refresh();
        GameObject* go = GameObject::CreateUI("Button", canvas->transform());
        static_cast<RectTransform*>(go->transform())->SetSizeDelta(Vector2(400, 400));
        go->AddComponent<Image>();
        auto* button = go->AddComponent<Button>();
        const float x = UIPlatform::screenWidth() * 0.5f, y = UIPlatform::screenHeight() * 0.5f;
        InputFeed::PointerDown(x, y);
        InputFeed::PointerUp(x, y);
        return button;
    }

    Engine engine{FixedStep()};
};

TEST_F(PhaseOrderTest, OneFrameRunsEverySubsystemInItsPhaseInTheListedOrder) {
    GameObject::Create("Probe")->AddComponent<Probe>();

    auto* speaker = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    speaker->clip = AudioClip::Create("tone", 10000, 1, 1000);
    speaker->Play();

    auto controller = AnimatorController::Create("Figure");
    controller->AddState("Wave", [](AnimatorPose&, const MotionContext&) { Journal().push_back("animation"); });
    auto* animator = GameObject::Create("Figure")->AddComponent<Animator>();
    animator->runtimeAnimatorController = controller;

    Tween::Float(0, 1, 100, [](float) { Journal().push_back("tween"); });

    float audioSeenByUI = -1, animationSeenByServices = -1;
    PressedButton()->onClick.Add([&] {
        audioSeenByUI = speaker->time();
        Journal().push_back("ui");
    });
    ServicePump::After(2, [&] {
        animationSeenByServices = animator->currentStateTime();
        Journal().push_back("services");
    });

    engine.Step();
    Journal().clear();
    const float animationBefore = animator->currentStateTime();
    engine.Step();

    const std::vector<std::string> expected = {"ui", "Update", "services", "animation", "tween", "LateUpdate"};
    EXPECT_EQ(Journal(), expected);
    // Audio had already moved on by this frame's step when the click came.
    EXPECT_GT(audioSeenByUI, 0.0f);
    EXPECT_EQ(audioSeenByUI, speaker->time());
    // The animator had not yet moved on when the answer came.
    EXPECT_EQ(animationSeenByServices, animationBefore);
    EXPECT_GT(animator->currentStateTime(), animationBefore);
}

TEST(PhaseOrderTeardown, TheServicesEndBeforeTheTweensAreForgotten) {
    static bool armed = false;
    static int tweensAtServiceTeardown = -1;
    ServicePump::OnTeardown([] {
        if (armed) tweensAtServiceTeardown = Tween::ActiveCount();
    });
    {
        Engine engine{FixedStep()};
        PlatformRuntime::Install(engine);
        Tween::Float(0, 1, 100, [](float) {});
        engine.Step();
        armed = true;
    }
    armed = false;
    EXPECT_EQ(tweensAtServiceTeardown, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
