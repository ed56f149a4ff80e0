/*
 * Runs the tween shortcuts for transforms and UI elements on an engine that advances 0.1 s a step,
 * so a 0.5 s tween is due to finish on the fifth step. Each test starts a tween, steps to a chosen
 * moment, then compares the live property. End values are mostly compared exactly, since a tween
 * must land on its target and not merely near it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Qent;
using QentTest::TweenTest;

namespace {

TEST_F(TweenTest, JumpArcsUpAndLandsOnItsEndOffset) {
    struct Case {
        Vector3 start;
        Vector3 end;
        bool relative;
        float power;
        int count;
        Vector3 landing;
    };
    // A relative end is added to the start, so (5, 1, 0) plus (2, 0, 0) lands on (7, 1, 0). An
    // absolute end is the landing point itself. The first row jumps on the spot.
    const Case cases[] = {
        {Vector3(0, 0, 0), Vector3(0, 0, 0), true, 30, 1, Vector3(0, 0, 0)},
        {Vector3(5, 1, 0), Vector3(2, 0, 0), true, 2, 3, Vector3(7, 1, 0)},
        {Vector3(5, 1, 0), Vector3(-1, -1, 4), false, 1, 2, Vector3(-1, -1, 4)},
    };
    for (const Case& c : cases) {
        Transform* t = MakeObject();
        t->SetLocalPosition(c.start);
        Tween::LocalJump(t, c.end, c.power, c.count, 1.0f).SetRelative(c.relative).SetEase(Ease::Linear);
        float highest = -1e9f;
        for (int i = 0; i < 9; ++i) {
            engine.Step();
            // Height of the straight line from start to landing, taken off so that only the arc is
            // measured. In the third case at i = 4 it is 1 + (-2) * 0.5 = 0. The linear ease keeps
            // this line in step with the tween.
            float base = c.start.y + (c.landing.y - c.start.y) * (i + 1) / 10.0f;
            highest = std::max(highest, t->localPosition().y - base);
        }
        // Asks for half the power only, because frames 0.1 s apart can miss the peak of a short
        // jump.
        EXPECT_GT(highest, c.power * 0.5f);
        engine.Step();
        EXPECT_EQ(t->localPosition(), c.landing);
        // Compares the float itself, so the landing height is exact whatever tolerance vector
        // equality may have.
        EXPECT_EQ(t->localPosition().y, c.landing.y);
    }
}

TEST_F(TweenTest, ForeverJumpKeepsReturningToItsStart) {
    Transform* t = MakeObject();
    t->SetLocalPosition(Vector3(3, 4, 0));
    Tween::LocalJump(t, Vector3::zero, 30, 1, 1.0f).SetRelative().SetLoops(-1);
    Steps(5);
    EXPECT_GT(t->localPosition().y, 20.0f);
    // Together with the first 5 this makes 30 steps, or three whole loops of 1 s, so the object is
    // back at its start. The tolerance covers rounding in the summed time.
    Steps(25);
    EXPECT_NEAR(t->localPosition().y, 4.0f, 1e-3f);
    EXPECT_TRUE(Tween::IsTweening(t));
    // An endless tween has no end of its own; killed with true, it must still leave the object
    // exactly on its start.
    Tween::Kill(t, true);
    EXPECT_EQ(t->localPosition(), Vector3(3, 4, 0));
}

TEST_F(TweenTest, ShakesMoveAroundAndEndExactlyAtTheirStartValue) {
    struct Case {
        bool scale;
        bool fadeOut;
        bool snapping;
        float randomness;
    };
    // Covers position and scale, each with and without fading. The last row adds snapping to whole
    // numbers.
    const Case cases[] = {{false, true, false, 90},
                          {false, false, false, 90},
                          {true, true, false, 90},
                          {true, false, false, 0},
                          {false, true, true, 180}};
    for (const Case& c : cases) {
        Transform* t = MakeObject();
        Vector3 start(1.25f, -2.5f, 0.75f);
        if (c.scale)
            t->SetLocalScale(start);
        else
            t->SetLocalPosition(start);
        auto read = [&] { return c.scale ? t->localScale() : t->localPosition(); };
        if (c.scale)
            Tween::ShakeScale(t, 0.5f, 3.0f, 10, c.randomness, c.fadeOut);
        else
            Tween::ShakePosition(t, 0.5f, 3.0f, 10, c.randomness, c.snapping, c.fadeOut);
        float largest = 0;
        // Four of the five steps are watched while the shake runs; the fifth, after the loop, ends
        // it.
        for (int i = 0; i < 4; ++i) {
            engine.Step();
            largest = std::max(largest, (read() - start).magnitude());
            // The start x of 1.25 is not whole, so snapping must apply during the shake but not to
            // the final value.
            if (c.snapping) {
                EXPECT_EQ(read().x, std::round(read().x));
            }
        }
        EXPECT_GT(largest, 0.3f);
        engine.Step();
        Vector3 end = read();
        // Each component is compared exactly, since any leftover offset would add up over repeated
        // shakes.
        EXPECT_EQ(end.x, start.x);
        EXPECT_EQ(end.y, start.y);
        EXPECT_EQ(end.z, start.z);
        EXPECT_FALSE(Tween::IsTweening(t));
    }
}

TEST_F(TweenTest, FadingShakeShrinksTowardsItsEnd) {
    Transform* t = MakeObject();
    Tween::ShakePosition(t, 2.0f, 1.0f, 10, 90, false, true);
    float early = 0, late = 0;
    // The object starts at the origin, so its distance from there is the shake offset. The
    // twentieth step is left out because the shake ends on it.
    for (int i = 0; i < 19; ++i) {
        engine.Step();
        float m = t->localPosition().magnitude();
        // Compares the peak of the first 0.5 s with the peak from 1.6 to 1.9 s; single frames
        // would be too random to compare.
        if (i < 5) early = std::max(early, m);
        if (i >= 15) late = std::max(late, m);
    }
    EXPECT_GT(early, late * 2.0f);
}

TEST_F(TweenTest, RotationsTakeTheShortestWay) {
    Transform* t = MakeObject();
    t->SetLocalEulerAngles(Vector3(0, 10, 0));
    Tween::LocalRotate(t, Vector3(0, 350, 0), 1.0f).SetEase(Ease::Linear);
    Steps(5);
    // Halfway through a 20 degree turn across 0, never the 340 degree way round through 180.
    EXPECT_LT(Quaternion::Angle(t->localRotation(), Quaternion::identity), 0.5f);
    Steps(5);
    EXPECT_LT(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 350, 0)), 1e-3f);

    Transform* w = MakeObject();
    // This overload takes a quaternion and turns in world space; 0.3 s is three steps.
    Tween::Rotate(w, Quaternion::Euler(0, 0, 90), 0.3f);
    Steps(3);
    EXPECT_LT(Quaternion::Angle(w->rotation(), Quaternion::Euler(0, 0, 90)), 1e-3f);
}

TEST_F(TweenTest, LookAtTurnsForwardTowardsThePoint) {
    Transform* t = MakeObject();
    t->SetPosition(Vector3(1, 0, 1));
    // From (1, 0, 1) the point lies 5 units along x, so forward has to become (1, 0, 0).
    Tween::LookAt(t, Vector3(6, 0, 1), 0.5f);
    Steps(5);
    Vector3 f = t->forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-4f);
    EXPECT_NEAR(f.z, 0.0f, 1e-4f);
}

TEST_F(TweenTest, WorldMoveAndPerAxisLocalMoves) {
    Transform* parent = MakeObject("parent");
    parent->SetPosition(Vector3(10, 0, 0));
    Transform* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition(Vector3(1, 2, 3));
    // The target is in world space: with the parent at x = 10, reaching the world origin means a
    // local x of -10.
    Tween::Move(child, Vector3(0, 0, 0), 0.2f);
    Steps(2);
    EXPECT_EQ(child->position(), Vector3::zero);
    EXPECT_EQ(child->localPosition(), Vector3(-10, 0, 0));

    Transform* t = MakeObject();
    t->SetLocalPosition(Vector3(1, 2, 3));
    // Three tweens run on one transform with different lengths, so each may write its own axis
    // only; writing the whole position would undo the others. The relative y ends at 2 + 2 = 4.
    Tween::LocalMoveX(t, 7, 0.3f);
    Tween::LocalMoveZ(t, -1, 0.2f);
    Tween::LocalMoveY(t, 2, 0.1f).SetRelative();
    Steps(3);
    EXPECT_EQ(t->localPosition(), Vector3(7, 4, -1));
}

TEST_F(TweenTest, UiShortcutsReachTheirEnds) {
    GameObject* go = GameObject::CreateUI("ui");
    auto* image = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    ASSERT_NE(rt, nullptr);
    GameObject* textGo = GameObject::CreateUI("label", rt);
    auto* text = textGo->AddComponent<Text>();
    image->type = ImageType::Filled;
    int done = 0;
    auto count = [&] { ++done; };
    // All five share one counter, so a total of 5 after five steps shows they finished together.
    // Two of them drive the same image without replacing each other.
    Tween::FillAmount(image, 0.0f, 0.5f).OnComplete(count);
    Tween::Fade(group, 0.25f, 0.5f).OnComplete(count);
    Tween::Fade(text, 0.0f, 0.5f).OnComplete(count);
    Tween::ColorTo(image, Color(0.5f, 0.25f, 1.0f, 0.75f), 0.5f).OnComplete(count);
    // OutBack goes past the target on the way, so this also checks that the end is exact after an
    // overshoot.
    Tween::AnchorMove(rt, Vector2(1024, -30), 0.5f).SetEase(Ease::OutBack).OnComplete(count);
    Steps(5);
    EXPECT_EQ(done, 5);
    EXPECT_EQ(image->fillAmount, 0.0f);
    EXPECT_EQ(group->alpha, 0.25f);
    EXPECT_EQ(text->color.a, 0.0f);
    // Fading changes alpha alone and leaves the text's other colour channels as they were.
    EXPECT_EQ(text->color.r, 1.0f);
    EXPECT_EQ(image->color, Color(0.5f, 0.25f, 1.0f, 0.75f));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(1024, -30));
}

TEST_F(TweenTest, AnchoredTweenAndLocalTweenOfOneElementAgree) {
    // A panel put at local x -1024 and tweened back to 0 along local x ends centred.
    GameObject* canvasGo = GameObject::CreateUI("canvas");
    auto* canvasRt = static_cast<RectTransform*>(canvasGo->transform());
    canvasRt->SetSizeDelta(Vector2(1024, 1820));
    GameObject* panel = GameObject::CreateUI("panel", canvasRt);
    auto* rt = static_cast<RectTransform*>(panel->transform());
    // Moves the panel one full canvas width to the left through its local position. The tween then
    // writes local x, while the check reads the anchored position, so the two must stay in step.
    rt->SetLocalPosition(Vector3(-1024, 0, 0));
    Tween::LocalMoveX(rt, 0, 0.5f).SetEase(Ease::OutBack);
    Steps(5);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
}

}  // namespace
