/*
 * Checks how a view or a tap on the desk becomes a hit, and how a hit becomes an anchor. The
 * finder raises automatic hits from the view centre and interactive hits from taps, and the
 * fixture collects both in lists. Hits need the positional and the surface tracker running, and
 * both exist only once the session has started. Anchors come from the positional tracker and are
 * removed through the state manager.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ARFixture.h"
#include "platform/ar/AnchorBehaviour.h"
#include "platform/ar/PositionalDeviceTracker.h"
#include "platform/ar/StateManager.h"
#include "platform/ar/SurfaceFinder.h"
#include "platform/ar/SurfaceTracker.h"
#include "platform/ar/Trackable.h"
#include "platform/ar/TrackerManager.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

using namespace Qent;
using namespace QentTest;

namespace {

class ARSurfaceTest : public ::testing::Test, public ARFixture {
protected:
    // The order matters: the step inside StartAR creates the trackers, and before it the lookups
    // would have nothing to start.
    void StartWithTrackers() {
        StartAR();
        TrackerManager::Instance().GetPositionalDeviceTracker()->Start();
        TrackerManager::Instance().GetSurfaceTracker()->Start();
    }
    // Both events append to the fixture's lists, so a test can count the hits and read their
    // positions.
    SurfaceFinder* MakeFinder() {
        finder = GameObject::Create("Finder")->AddComponent<SurfaceFinder>();
        finder->onAutomaticHitTest.Add([this](const HitTestResult& h) { automatic.push_back(h); });
        finder->onInteractiveHitTest.Add([this](const HitTestResult& h) { interactive.push_back(h); });
        return finder;
    }
    SurfaceFinder* finder = nullptr;
    std::vector<HitTestResult> automatic, interactive;
};

TEST_F(ARSurfaceTest, AutomaticHitsComeEveryFrameTheViewCentreIsOnTheDesk) {
    // The view is aimed at the desk point (2, 0, 3), which is where the hits must lie.
    ARSimulation::LookFrom({0, 10, -10}, {2, 0, 3});
    MakeFinder();
    StartWithTrackers();
    engine.RunFrames(3);
    // One hit per frame for three frames. The step inside StartAR adds none, because the trackers
    // were started after it.
    ASSERT_EQ(automatic.size(), 3u);
    EXPECT_NEAR(automatic[0].position.x, 2, 1e-3f);
    EXPECT_NEAR(automatic[0].position.y, 0, 1e-5f);
    EXPECT_NEAR(automatic[0].position.z, 3, 1e-3f);
    LookAtSky();
    engine.Step();
    // With the view turned upwards its ray misses the desk, so the count stays at three.
    EXPECT_EQ(automatic.size(), 3u);
}

TEST_F(ARSurfaceTest, NoHitsWithoutBothTrackersOrWhileTheFinderIsHidden) {
    MakeFinder();
    StartAR();  // trackers not started
    engine.Step();
    EXPECT_TRUE(automatic.empty());
    TrackerManager::Instance().GetPositionalDeviceTracker()->Start();
    TrackerManager::Instance().GetSurfaceTracker()->Start();
    // Both trackers now run, so the hidden finder is the one reason left for getting no hit.
    finder->gameObject()->SetActive(false);
    engine.Step();
    EXPECT_TRUE(automatic.empty());
    finder->gameObject()->SetActive(true);
    engine.Step();
    // One step gives one hit; the frames spent hidden are not made up for.
    EXPECT_EQ(automatic.size(), 1u);
}

TEST_F(ARSurfaceTest, ATapOnTheDeskIsAnInteractiveHit) {
    MakeFinder();
    StartWithTrackers();
    const float cx = Screen::width() / 2.0f, cy = Screen::height() / 2.0f;
    InputFeed::PointerDown(cx, cy);
    engine.Step();
    // The press alone is no tap; the hit comes with the release.
    EXPECT_TRUE(interactive.empty());
    InputFeed::PointerUp(cx, cy);
    engine.Step();
    ASSERT_EQ(interactive.size(), 1u);
    // The tap was at the screen centre, the point the automatic hits use, so both must find the
    // same place on the desk.
    EXPECT_NEAR(interactive[0].position.x, automatic.back().position.x, 1e-3f);
    EXPECT_NEAR(interactive[0].position.z, automatic.back().position.z, 1e-3f);
}

TEST_F(ARSurfaceTest, ATapOnTheInterfaceIsNoTapOnTheDesk) {
    MakeFinder();
    // Screen y grows upwards from the bottom edge, so 100 lies on the bar and 900 above it.
    finder->pointerOverUI = [](const Vector2& p) { return p.y < 300; };  // a button bar at the bottom
    StartWithTrackers();
    for (float y : {100.0f, 900.0f}) {
        InputFeed::PointerDown(540, y);
        engine.Step();
        InputFeed::PointerUp(540, y);
        engine.Step();
        // The list is not cleared between rounds: the tap on the bar leaves it empty, and the one
        // above adds the first entry.
        EXPECT_EQ(interactive.size(), y < 300 ? 0u : 1u) << y;
    }
}

TEST_F(ARSurfaceTest, AReleaseWhosePressCameBeforeTheFinderLookedIsNoTap) {
    MakeFinder();
    finder->gameObject()->SetActive(false);
    StartWithTrackers();
    const float cx = Screen::width() / 2.0f, cy = Screen::height() / 2.0f;
    InputFeed::PointerDown(cx, cy);  // the press on the button that turns the search on
    engine.Step();
    // The finder becomes active between press and release, so it sees a release without having
    // seen its press.
    finder->gameObject()->SetActive(true);
    InputFeed::PointerUp(cx, cy);
    engine.Step();
    EXPECT_TRUE(interactive.empty());
    // A full press and release afterwards counts, so the ignored release leaves nothing behind
    // that blocks the next tap.
    InputFeed::PointerDown(cx, cy);
    engine.Step();
    InputFeed::PointerUp(cx, cy);
    engine.Step();
    EXPECT_EQ(interactive.size(), 1u);
}

TEST_F(ARSurfaceTest, PlaneAnchorsSitAtTheHitAndAreRefusedWhenTheTrackerCannot) {
    StartWithTrackers();
    PositionalDeviceTracker* t = TrackerManager::Instance().GetPositionalDeviceTracker();
    AnchorBehaviour* a = t->CreatePlaneAnchor("MyAnchor_1", HitTestResult{{1, 0, 2}, Quaternion::identity});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name, "MyAnchor_1");
    EXPECT_EQ(a->TrackableName(), "MyAnchor_1");
    EXPECT_EQ(a->transform()->position(), Vector3(1, 0, 2));
    EXPECT_EQ(a->currentStatus(), TrackingStatus::Tracked);
    // An anchor needs a name, even while the tracker is running.
    EXPECT_EQ(t->CreatePlaneAnchor("", HitTestResult{}), nullptr);
    ARSimulation::faults().anchorFails = true;
    EXPECT_EQ(t->CreatePlaneAnchor("MyAnchor_2", HitTestResult{}), nullptr);
    // The fault is cleared first, so the next refusal is due to the stopped tracker.
    ARSimulation::faults().anchorFails = false;
    t->Stop();
    EXPECT_EQ(t->CreatePlaneAnchor("MyAnchor_3", HitTestResult{}), nullptr);
    engine.Step();
    EXPECT_EQ(a->currentStatus(), TrackingStatus::Limited);  // still known, without a fresh pose
}

TEST_F(ARSurfaceTest, DestroyingAnAnchorsBehavioursTakesItsObjectAndTheTrackable) {
    StartWithTrackers();
    auto* a =
        TrackerManager::Instance().GetPositionalDeviceTracker()->CreatePlaneAnchor("A", HitTestResult{});
    // A Ref tests false once its object is destroyed, which the last check relies on; a raw
    // pointer could not show that.
    Ref<GameObject> object(a->gameObject());
    StateManager* sm = TrackerManager::Instance().GetStateManager();
    EXPECT_EQ(sm->GetActiveTrackableBehaviours().size(), 1u);
    EXPECT_EQ(ARSession::anchorCount(), 1);
    sm->DestroyTrackableBehavioursForTrackable(a->trackable(), true);
    EXPECT_TRUE(sm->GetTrackableBehaviours().empty());
    // The trackable and its behaviour are gone as soon as the call returns, while the game object
    // is checked after the next step.
    EXPECT_EQ(ARSession::anchorCount(), 0);
    engine.Step();
    EXPECT_FALSE(object);
}

}  // namespace
