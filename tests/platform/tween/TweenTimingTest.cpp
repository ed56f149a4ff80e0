/*
 * Drives tweens frame by frame through a stepped engine and checks values, completion callbacks
 * and handle state after exact numbers of frames. One fixture frame advances 0.1 s, so a duration
 * of 1 s means ten frames, and the expected values follow from that. Tweens are made by static
 * calls and then advance inside the engine step, where setters and callbacks write to locals
 * captured by reference. The last test builds its own engines to check that the shared set of
 * tweens does not outlive the engine it ran in.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/engine/Time.h"
#include "platform/runtime/PlatformRuntime.h"
#include "platform/tween/TweenManager.h"

using namespace Qent;
using QentTest::TweenTest;

namespace {

TEST_F(TweenTest, LandsExactlyOnTheEndValueInTheFrameItIsDueAndCallsBackOnce) {
    struct Case {
        float duration;
        int framesToEnd;
        Ease ease;
    };
    // Frames are the duration divided by 0.1 s, rounded up: 0.25 s ends in frame 3, not 2. A zero
    // duration still needs one frame, as nothing is written at creation.
    const Case cases[] = {
        {1.0f, 10, Ease::Linear},    {0.5f, 5, Ease::OutQuad},   {0.25f, 3, Ease::OutBack},
        {2.0f, 20, Ease::OutBounce}, {0.0f, 1, Ease::InOutExpo},
    };
    for (const Case& c : cases) {
        Transform* t = MakeObject();
        t->SetLocalPosition(Vector3(1, 2, 3));
        int completions = 0;
        Tween::LocalMove(t, Vector3(-4, 5.5f, 0.25f), c.duration).SetEase(c.ease).OnComplete([&] {
            ++completions;
        });
        Steps(c.framesToEnd - 1);
        EXPECT_EQ(completions, 0) << c.duration;
        if (c.duration > 0) {
            EXPECT_NE(t->localPosition(), Vector3(-4, 5.5f, 0.25f)) << c.duration;
        }
        Steps(1);
        EXPECT_EQ(completions, 1) << c.duration;
        Vector3 p = t->localPosition();
        // Exact comparison on purpose: the last write has to be the end value itself, not an
        // interpolation that rounds close to it. OutBack and OutBounce would show a leftover from
        // the curve here.
        EXPECT_EQ(p.x, -4.0f) << c.duration;
        EXPECT_EQ(p.y, 5.5f) << c.duration;
        EXPECT_EQ(p.z, 0.25f) << c.duration;
        Steps(5);
        EXPECT_EQ(completions, 1) << c.duration;
    }
}

TEST_F(TweenTest, ValueFollowsTheEaseOnTheWay) {
    float v = 0.0f;
    // Linear after 3 of 10 frames gives 0.3 * 10 = 3.
    Tween::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 10.0f, 1.0f).SetEase(Ease::Linear);
    Steps(3);
    EXPECT_NEAR(v, 3.0f, 1e-4f);
    float w = 0.0f;
    Tween::To<float>([&] { return w; }, [&](const float& x) { w = x; }, 10.0f, 1.0f);  // default out-quad
    // Half way, out-quad gives 1 - (1 - 0.5)^2 = 0.75, hence 7.5. A linear default would give 5.
    Steps(5);
    EXPECT_NEAR(w, 7.5f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsReadAtTheFirstUpdateSoSettingsRightAfterCreationCount) {
    Transform* t = MakeObject();
    auto h = Tween::LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
    t->SetLocalPosition(Vector3(5, 0, 0));  // after the tween was made
    // The start is read as 5 in the first update, after both the move and this setting, so the
    // relative end is 5 + 10 = 15. Reading it at creation would give 10.
    h.SetRelative();
    Steps(10);
    EXPECT_EQ(t->localPosition().x, 15.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndShiftsTheEnd) {
    Transform* t = MakeObject();
    int done = 0;
    // The delay takes 5 frames and the tween 10, so it ends in frame 15. At frame 10 it is half
    // way from 1 to 3, which is 2.
    Tween::Scale(t, 3.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Steps(5);
    EXPECT_EQ(t->localScale(), Vector3::one);
    Steps(5);
    EXPECT_NEAR(t->localScale().x, 2.0f, 1e-4f);
    Steps(4);
    EXPECT_EQ(done, 0);
    Steps(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t->localScale().x, 3.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
    struct Case {
        int loops;
        LoopType type;
        int frames;
        bool completed;
        float value;  // of a linear 0 -> 1 float over 1 s
    };
    // Whole seconds count finished loops and the rest is the place in the current one. Yoyo runs
    // odd loops backwards: 1013 frames are 101.3 loops, loop 101 is odd, so the value is 1 - 0.3 =
    // 0.7. Two yoyo loops therefore end at 0 and three at 1.
    const Case cases[] = {
        {3, LoopType::Restart, 29, false, 0.9f}, {3, LoopType::Restart, 30, true, 1.0f},
        {2, LoopType::Yoyo, 15, false, 0.5f},    {2, LoopType::Yoyo, 20, true, 0.0f},
        {3, LoopType::Yoyo, 30, true, 1.0f},     {-1, LoopType::Restart, 1005, false, 0.5f},
        {-1, LoopType::Yoyo, 1013, false, 0.7f},
    };
    for (const Case& c : cases) {
        float v = 0.0f;
        int done = 0;
        auto h = Tween::Float(0.0f, 1.0f, 1.0f, [&](float x) { v = x; })
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type)
                     .OnComplete([&] { ++done; });
        Steps(c.frames);
        EXPECT_EQ(done, c.completed ? 1 : 0) << c.loops << " " << c.frames;
        EXPECT_EQ(h.IsActive(), !c.completed) << c.loops << " " << c.frames;
        // The tolerance is wider than elsewhere because the endless cases add up a thousand float
        // time steps.
        EXPECT_NEAR(v, c.value, 1e-3f) << c.loops << " " << c.frames;
        // The endless tweens would go on writing to v and done, which die with this iteration, so
        // they must be ended here. For a completed one the handle is already inert.
        h.Kill();
    }
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndCallsBackWithoutLeavesItWhereItIs) {
    struct Case {
        bool complete;
        bool byTarget;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        Transform* t = MakeObject();
        int done = 0;
        auto h =
            Tween::LocalMove(t, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
        Steps(4);
        if (c.byTarget) {
            // The by-target call returns how many tweens it ended.
            EXPECT_EQ(Tween::Kill(t, c.complete), 1);
        } else {
            h.Kill(c.complete);
        }
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(done, c.complete ? 1 : 0);
        EXPECT_NEAR(t->localPosition().x, c.complete ? 10.0f : 4.0f, 1e-4f);
        // Ten more frames would carry a surviving tween past its end, so a late write or a second
        // callback would show up.
        Steps(10);
        EXPECT_EQ(done, c.complete ? 1 : 0);
        EXPECT_NEAR(t->localPosition().x, c.complete ? 10.0f : 4.0f, 1e-4f);
    }
}

TEST_F(TweenTest, CompletingATweenThatNeverRanStillReachesItsEnd) {
    Transform* t = MakeObject();
    t->SetLocalPosition(Vector3(1, 0, 0));
    int done = 0;
    // No frame has run, so completing must read the start value itself before adding the relative
    // offset: 1 + 2 = 3. The 3 s delay is skipped.
    Tween::LocalMove(t, Vector3(2, 0, 0), 1.0f).SetRelative().SetDelay(3).OnComplete([&] { ++done; });
    EXPECT_EQ(Tween::Complete(t), 1);
    EXPECT_EQ(t->localPosition().x, 3.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillByTargetLeavesOtherTargetsRunning) {
    Transform* a = MakeObject("a");
    Transform* b = MakeObject("b");
    auto ha = Tween::LocalMoveX(a, 1, 1);
    auto ha2 = Tween::Scale(a, 2, 1);
    auto hb = Tween::LocalMoveX(b, 1, 1);
    // Both tweens of a go, whatever property they move, while b keeps its own.
    EXPECT_EQ(Tween::Kill(a), 2);
    EXPECT_FALSE(ha.IsActive());
    EXPECT_FALSE(ha2.IsActive());
    EXPECT_TRUE(hb.IsActive());
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b));
    Steps(10);
    EXPECT_EQ(b->localPosition().x, 1.0f);
    EXPECT_EQ(a->localPosition().x, 0.0f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumesFromTheNextFrame) {
    Transform* t = MakeObject();
    int done = 0;
    auto h = Tween::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    h.Pause();  // right after creation: it never moved
    Steps(5);
    EXPECT_EQ(t->localPosition().x, 0.0f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    Steps(3);
    EXPECT_NEAR(t->localPosition().x, 3.0f, 1e-4f);
    // Paused frames do not count towards the duration: 3 frames before the pause and 7 after it
    // make up the 10.
    EXPECT_EQ(Tween::Pause(t), 1);
    Steps(20);
    EXPECT_NEAR(t->localPosition().x, 3.0f, 1e-4f);
    EXPECT_EQ(Tween::Play(t), 1);
    Steps(6);
    EXPECT_EQ(done, 0);
    Steps(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t->localPosition().x, 10.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    struct Case {
        bool immediate;
        bool destroyComponentOnly;
    };
    // A deferred and an immediate destroy must end alike: the tween is dropped without its
    // callback, even though 20 frames are well past its end.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        GameObject* go = GameObject::Create("doomed");
        Transform* t = go->transform();
        int done = 0;
        auto h = Tween::LocalMoveX(t, 5, 1).OnComplete([&] { ++done; });
        Steps(3);
        if (c.immediate)
            DestroyImmediate(go);
        else
            Destroy(go);
        Steps(20);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(done, 0);
        // The handle and by-target calls on a dead target are harmless.
        h.Kill(true);
        h.Complete();
        EXPECT_EQ(done, 0);
        EXPECT_EQ(Tween::ActiveCount(), 0);
    }
}

TEST_F(TweenTest, TargetWhoseDestructionWasRequestedIsNeverWrittenAgain) {
    GameObject* go = GameObject::Create("doomed");
    int writes = 0;
    int done = 0;
    float v = 0;
    // A zero duration would write and complete in the very next frame, so that single step shows
    // whether the pending destroy is noticed first. The setter never touches the object; only
    // SetTarget ties the two together.
    Tween::To<float>([&] { return v; }, [&](const float&) { ++writes; }, 9.0f, 0.0f)
        .SetTarget(go)
        .OnComplete([&] { ++done; });
    Destroy(go);  // requested before the tween phase of the next frame
    engine.Step();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, HandleOfAnEndedTweenIsInertAndDefaultHandleIsEmpty) {
    TweenHandle empty;
    EXPECT_FALSE(empty.IsActive());
    // Setters return a handle even when there is no tween behind it, so a chain on an empty one
    // runs through without effect.
    empty.SetEase(Ease::InQuad).SetDelay(1).Kill(true);
    float v = 0;
    auto h = Tween::Float(0, 1, 0.2f, [&](float x) { v = x; });
    Steps(2);
    EXPECT_FALSE(h);
    EXPECT_EQ(v, 1.0f);
    // Asking for endless loops after the end must not bring the tween back.
    h.SetLoops(-1).Play();
    Steps(3);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, CompletionCallbackCanChainTheNextTween) {
    Transform* t = MakeObject();
    std::vector<int> order;
    Tween::LocalMoveX(t, 1, 0.2f).OnComplete([&] {
        order.push_back(1);
        // Made inside the callback in frame 2, this tween first advances in frame 3. That is why x
        // is still 1 after two frames, then half way from 1 to 3, then 3.
        Tween::LocalMoveX(t, 3, 0.2f).SetEase(Ease::Linear).OnComplete([&] { order.push_back(2); });
    });
    Steps(2);
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_EQ(t->localPosition().x, 1.0f);
    Steps(1);
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-4f);
    Steps(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(t->localPosition().x, 3.0f);
}

TEST_F(TweenTest, PausedTweenPlayedByAnotherTweensCallbackRunsAfterIt) {
    // How scale-then-move chains are built: the second tween is made paused and played on completion.
    Transform* t = MakeObject();
    auto second = Tween::LocalMoveY(t, 4, 0.2f).SetEase(Ease::Linear);
    second.Pause();
    // The handle is captured by copy and still refers to the same tween; mutable makes that copy
    // non-const for Play. Playing takes effect from the following frame, so y is still 0 when the
    // scale lands.
    Tween::Scale(t, 2, 0.2f).OnComplete([second]() mutable { second.Play(); });
    Steps(2);
    EXPECT_EQ(t->localScale().x, 2.0f);
    EXPECT_EQ(t->localPosition().y, 0.0f);
    Steps(2);
    EXPECT_EQ(t->localPosition().y, 4.0f);
}

TEST_F(TweenTest, TimeScaleStopsScaledTweensButNotUnscaledOnes) {
    float a = 0, b = 0;
    Tween::Float(0, 1, 0.5f, [&](float x) { a = x; });
    Tween::Float(0, 1, 0.5f, [&](float x) { b = x; }).SetIgnoreTimeScale();
    Time::SetTimeScale(0);
    Steps(5);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 1.0f);
    // The scale is set by a static call and is not owned by a tween, so it is put back to 1 here.
    Time::SetTimeScale(1);
}

TEST(TweenEngines, ANewEngineStartsWithoutTheOldEnginesTweens) {
    EngineOptions o;
    o.fixedDt = 0.1f;
    o.savePrefsOnExit = false;
    int calls = 0;
    {
        // The inner scope destroys the first engine before the second one exists. Its tween is
        // endless, so only the change of engine can end it.
        Engine first(o);
        PlatformRuntime::Install(first);
        Tween::Float(0, 1, 100, [&](float) { ++calls; }).SetLoops(-1);
        first.Step();
        EXPECT_EQ(Tween::ActiveCount(), 1);
    }
    Engine second(o);
    PlatformRuntime::Install(second);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // A tween carried over would raise calls during the next three frames.
    int before = calls;
    second.RunFrames(3);
    EXPECT_EQ(calls, before);
    float v = 0;
    Tween::Float(0, 1, 0.2f, [&](float x) { v = x; });
    second.RunFrames(2);
    EXPECT_EQ(v, 1.0f);
}

}  // namespace
