/*
 * Points a simulated camera at, half at or away from one picture and checks how the AR layer
 * reacts: frame quality and builds from the target builder, tracking status and pose from image
 * targets, and the lists kept by data sets and the state manager. The tests share one pattern: set
 * the view, start AR, make or load a target, then step the engine so that the change shows up in a
 * status or a log. The view, the tracker and the simulation settings are reached through static
 * calls, so the order of these calls decides what the next step sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "ARFixture.h"
#include "platform/ar/DataSet.h"
#include "platform/ar/ImageTargetBehaviour.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/StateManager.h"
#include "platform/ar/Trackable.h"
#include "platform/ar/TrackerManager.h"
#include "platform/ar/UserDefinedTargetBuilder.h"
#include "platform/engine/Transform.h"

using namespace Qent;
using namespace QentTest;

namespace {

// Keeps the transitions in order as (previous, next) pairs, so a test can compare the whole
// history. A missed, repeated or extra notification then fails, which a check of the final status
// would not notice.
struct StatusLog : ITrackableEventHandler {
    std::vector<std::pair<TrackingStatus, TrackingStatus>> changes;
    void OnTrackableStateChanged(TrackingStatus previous, TrackingStatus next) override {
        changes.emplace_back(previous, next);
    }
};

// Stores what the builder reports, in order of arrival. The sources are kept by value, so they can
// still be read after the callback's reference has gone.
struct BuilderLog : IUserDefinedTargetEventHandler {
    int initialised = 0;
    std::vector<FrameQuality> qualities;
    std::vector<TrackableSource> sources;
    void OnInitialized() override { ++initialised; }
    void OnFrameQualityChanged(FrameQuality q) override { qualities.push_back(q); }
    void OnNewTrackableSource(const TrackableSource& s) override { sources.push_back(s); }
};

class ARTargetTrackingTest : public ::testing::Test, public ARFixture {
protected:
    // Builds a target named Desk-0, 10 units wide, in a new set and returns its behaviour. It uses
    // the running object tracker, so callers run StartAR first. The set is activated last because
    // an active set refuses new trackables, and the handler is registered before that so that the
    // first transition is logged.
    ImageTargetBehaviour* MakeTarget(StatusLog& log) {
        ObjectTracker* tracker = TrackerManager::Instance().GetObjectTracker();
        set = tracker->CreateDataSet();
        TrackableSource source{"Desk-0", 10.0f, 1.0f};
        auto* b = set->CreateTrackable(&source, GameObject::Create("Target"));
        b->RegisterTrackableEventHandler(&log);
        tracker->ActivateDataSet(set);
        // The cast is unchecked: it relies on a trackable made from a TrackableSource getting an
        // image target behaviour.
        return static_cast<ImageTargetBehaviour*>(b);
    }
    // Empty until MakeTarget runs, and replaced if it runs again. Tests use it to activate,
    // deactivate or fill the set behind the target.
    std::shared_ptr<DataSet> set;
};

// A row pairs a camera pose with the quality it must give. The pose is a plain function pointer,
// so it can be called without a fixture object, and just static functions fit.
struct ShareCase {
    const char* name;
    void (*pose)();
    FrameQuality quality;
};

// GoogleTest finds this by argument lookup and prints the case name in its output instead of the
// raw bytes of the struct.
void PrintTo(const ShareCase& c, std::ostream* os) {
    *os << c.name;
}

class ARFrameQuality : public ::testing::TestWithParam<ShareCase>, public ARFixture {};

TEST_P(ARFrameQuality, QualityFollowsHowMuchOfThePictureIsInView) {
    // The pose is set before AR starts, so no earlier view can add a quality report of its own.
    GetParam().pose();
    BuilderLog log;
    auto* builder = GameObject::Create("Builder")->AddComponent<UserDefinedTargetBuilder>();
    builder->RegisterEventHandler(&log);
    StartAR();
    // Three frames with an unchanged view: a builder that reported on each frame would leave three
    // entries, and the comparison below allows one.
    engine.RunFrames(3);
    EXPECT_EQ(log.initialised, 1);
    EXPECT_EQ(log.qualities, std::vector<FrameQuality>{GetParam().quality});  // reported once, on change
}

// The case name becomes the end of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Poses, ARFrameQuality,
    ::testing::Values(ShareCase{"Whole", &ARFixture::LookAtWholePicture, FrameQuality::High},
                      ShareCase{"Half", &ARFixture::LookAtHalfPicture, FrameQuality::Medium},
                      ShareCase{"Away", &ARFixture::LookAway, FrameQuality::Low}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one build through its life: refused before AR runs, accepted, delivered by the next
// step, and then scanning again on request.
TEST_F(ARTargetTrackingTest, ABuildDeliversItsSourceAtTheNextStepAndStopsScanning) {
    LookAtWholePicture();
    BuilderLog log;
    auto* builder = GameObject::Create("Builder")->AddComponent<UserDefinedTargetBuilder>();
    builder->RegisterEventHandler(&log);
    EXPECT_FALSE(builder->BuildNewTarget("early", 10));  // not ready before AR starts
    StartAR();
    // Accepted with no step since StartAR, so the builder already has a usable frame quality when
    // StartAR returns.
    ASSERT_TRUE(builder->BuildNewTarget("Desk-0", 8));
    EXPECT_FALSE(builder->BuildNewTarget("Desk-1", 8));  // one build at a time
    // Accepting a build does not call the handler from inside BuildNewTarget; the source arrives
    // with the step below.
    EXPECT_TRUE(log.sources.empty());
    engine.Step();
    ASSERT_EQ(log.sources.size(), 1u);
    EXPECT_EQ(log.sources[0].name, "Desk-0");
    EXPECT_EQ(log.sources[0].width, 8.0f);
    // Delivery has ended the scan by itself, so another scan needs an explicit StartScanning.
    EXPECT_FALSE(builder->isScanning());
    EXPECT_TRUE(builder->StartScanning());
    engine.Step();
    // One High comes from each of the two scans. The view never changed, so the second entry shows
    // that a restart reports the quality afresh instead of comparing it with the last scan.
    EXPECT_EQ(log.qualities, (std::vector<FrameQuality>{FrameQuality::High, FrameQuality::High}));
}

// The builder is running and idle here, so the refusal comes from the quality and not from the
// other two causes, a late start or a build in progress.
TEST_F(ARTargetTrackingTest, ALowQualityFrameBuildsNothing) {
    LookAway();
    auto* builder = GameObject::Create("Builder")->AddComponent<UserDefinedTargetBuilder>();
    StartAR();
    EXPECT_EQ(builder->frameQuality(), FrameQuality::Low);
    EXPECT_FALSE(builder->BuildNewTarget("Desk-0", 8));
}

TEST_F(ARTargetTrackingTest, ATargetIsTrackedWhileInViewAndLostOutOfIt) {
    LookAtWholePicture();
    StartAR();
    StatusLog log;
    ImageTargetBehaviour* b = MakeTarget(log);
    // Moves the target well away from the picture first, so the position check below can pass only
    // if tracking has written the pose.
    b->transform()->SetPosition({5, 5, 5});
    engine.Step();
    EXPECT_EQ(b->currentStatus(), TrackingStatus::Tracked);
    // On the picture, give or take the tracker's noise.
    EXPECT_LT((b->transform()->position() - ARSimulation::world().pictureCenter).magnitude(), 0.1f);
    // The width is the one given in the source. The height follows from the picture's shape: 10
    // wide at 4:3 gives 10 * 3 / 4 = 7.5.
    EXPECT_EQ(b->TargetSize().x, 10.0f);
    EXPECT_EQ(b->TargetSize().y, 7.5f);  // the picture's proportions
    LookAway();
    engine.Step();
    EXPECT_EQ(b->currentStatus(), TrackingStatus::NoPose);
    using P = std::pair<TrackingStatus, TrackingStatus>;
    // The history must hold exactly these two transitions, one for finding the target and one for
    // losing it.
    EXPECT_EQ(log.changes, (std::vector<P>{{TrackingStatus::NoPose, TrackingStatus::Tracked},
                                           {TrackingStatus::Tracked, TrackingStatus::NoPose}}));
}

// A real tracker's pose is a little off, with a fresh error each frame; without noise it is exact.
TEST_F(ARTargetTrackingTest, ASeenTargetsPoseCarriesSmallFreshNoise) {
    LookAtWholePicture();
    StartAR();
    StatusLog log;
    ImageTargetBehaviour* b = MakeTarget(log);
    const ARWorldSettings& w = ARSimulation::world();
    // The checks below need noise to measure: with zero jitter the target would stand still and
    // the count of moves would fail with a less helpful message.
    ASSERT_GT(w.trackingJitter, 0.0f);
    ASSERT_GT(w.trackingJitterDegrees, 0.0f);
    Vector3 last = b->transform()->position();
    int moved = 0;
    for (int i = 0; i < 30; ++i) {
        engine.Step();
        const Vector3 p = b->transform()->position();
        const Vector3 off = p - w.pictureCenter;
        // Takes the worst of the three axes, so the limit holds for each axis by itself and not
        // for the length of the offset.
        EXPECT_LE(std::max({std::fabs(off.x), std::fabs(off.y), std::fabs(off.z)}), w.trackingJitter);
        EXPECT_LE(Quaternion::Angle(b->transform()->rotation(), Quaternion::identity),
                  w.trackingJitterDegrees * 1.8f);
        // A move counts when it exceeds a twentieth of the jitter. Two fresh errors can happen to
        // land close together, so the test asks for 25 moves in 30 frames, not all 30.
        if ((p - last).magnitude() > w.trackingJitter * 0.05f) ++moved;
        last = p;
    }
    EXPECT_GE(moved, 25);  // it shakes, frame after frame
    // The settings are changed in the running world, and the next step must already use them. With
    // no noise left, the pose can be compared exactly instead of within a tolerance.
    ARSimulation::world().trackingJitter = 0.0f;
    ARSimulation::world().trackingJitterDegrees = 0.0f;
    engine.Step();
    EXPECT_EQ(b->transform()->position(), w.pictureCenter);
    EXPECT_EQ(b->transform()->rotation(), Quaternion::identity);
}

TEST_F(ARTargetTrackingTest, ExtendedTrackingKeepsALostTargetUntilReset) {
    LookAtWholePicture();
    StartAR();
    StatusLog log;
    ImageTargetBehaviour* b = MakeTarget(log);
    // Extended tracking is requested per trackable, before the target is first seen.
    ASSERT_TRUE(b->trackable()->StartExtendedTracking());
    // This step finds the target while it is in view, so the check after LookAway is about keeping
    // a target and not about finding one.
    engine.Step();
    LookAway();
    engine.Step();
    EXPECT_EQ(b->currentStatus(), TrackingStatus::ExtendedTracked);
    // The camera still looks away, so once the extended state is dropped nothing else can hold the
    // target and it falls back to NoPose.
    TrackerManager::Instance().GetObjectTracker()->ResetExtendedTracking();
    engine.Step();
    EXPECT_EQ(b->currentStatus(), TrackingStatus::NoPose);
}

// The camera stays on the picture throughout, so a missing pose can come only from the set or the
// tracker. Each of the two is switched off in turn while the other is on, and then both are on.
TEST_F(ARTargetTrackingTest, OnlyActiveSetsOfARunningTrackerTrack) {
    LookAtWholePicture();
    StartAR();
    StatusLog log;
    ImageTargetBehaviour* b = MakeTarget(log);
    ObjectTracker* tracker = TrackerManager::Instance().GetObjectTracker();
    // No step has run since the target was made, so it has not been tracked yet. The first two
    // checks show that it is never picked up, not that it is lost.
    tracker->DeactivateDataSet(set);
    engine.Step();
    EXPECT_EQ(b->currentStatus(), TrackingStatus::NoPose);
    tracker->ActivateDataSet(set);
    tracker->Stop();
    engine.Step();
    EXPECT_EQ(b->currentStatus(), TrackingStatus::NoPose);
    EXPECT_TRUE(tracker->Start());
    engine.Step();
    EXPECT_EQ(b->currentStatus(), TrackingStatus::Tracked);
}

TEST_F(ARTargetTrackingTest, DataSetsRefuseChangesWhileActiveAndDestroyTakesTheObject) {
    StartAR();
    StatusLog log;
    ImageTargetBehaviour* b = MakeTarget(log);
    TrackableSource source{"Desk-1", 10.0f, 1.0f};
    EXPECT_EQ(set->CreateTrackable(&source, GameObject::Create("Other")), nullptr);  // set is active
    // From here on the set is inactive, so activity no longer explains a refusal.
    TrackerManager::Instance().GetObjectTracker()->DeactivateDataSet(set);
    Trackable* t = b->trackable();
    // A Ref turns false once its object is destroyed, so it can be tested after the step, when the
    // raw pointers b and t must no longer be used.
    Ref<GameObject> object(b->gameObject());
    // The second argument asks for the game object to go along with the trackable.
    EXPECT_TRUE(set->Destroy(t, true));
    EXPECT_TRUE(set->GetTrackables().empty());
    engine.Step();
    EXPECT_FALSE(object);
    // The set was just emptied, so this loop brings it exactly to the limit. The refusal below is
    // then due to the limit, as the set is still inactive.
    for (int i = 0; i < DataSet::kTrackableLimit; ++i) set->AddImageTarget("T" + std::to_string(i), 1);
    EXPECT_TRUE(set->HasReachedTrackableLimit());
    EXPECT_EQ(set->CreateTrackable(&source, GameObject::Create("Other")), nullptr);
}

TEST_F(ARTargetTrackingTest, TrackableIdsGrowAndTheStateManagerListsBoundBehavioursOldestFirst) {
    LookAtWholePicture();
    StartAR();
    StatusLog log;
    ImageTargetBehaviour* first = MakeTarget(log);
    ObjectTracker* tracker = TrackerManager::Instance().GetObjectTracker();
    auto second = tracker->CreateDataSet();
    TrackableSource source{"Desk-1", 10.0f, 1.0f};
    auto* b2 = second->CreateTrackable(&source, GameObject::Create("Second"));
    // Has no trackable behind it, so it must be missing from the state manager's list below.
    GameObject::Create("Unbound")->AddComponent<ImageTargetBehaviour>();
    // The two trackables live in different sets, so the ids must grow across sets and not start
    // again in each one.
    EXPECT_LT(first->trackable()->id(), b2->trackable()->id());
    StateManager* sm = TrackerManager::Instance().GetStateManager();
    // An exact comparison: it fixes the order, and it counts the second target although its set
    // has not been activated.
    EXPECT_EQ(sm->GetTrackableBehaviours(), (std::vector<TrackableBehaviour*>{first, b2}));
    engine.Step();
    EXPECT_EQ(sm->GetActiveTrackableBehaviours(),
              std::vector<TrackableBehaviour*>{first});  // second set inactive
}

TEST_F(ARTargetTrackingTest, ShippedDataSetsAreFoundByPathAndReassociatedByName) {
    LookAtWholePicture();
    StartAR();
    ObjectTracker* tracker = TrackerManager::Instance().GetObjectTracker();
    auto shipped = tracker->LoadDataSet("Qent/DeskPicture.xml");
    ASSERT_EQ(shipped->GetTrackables().size(), 1u);
    EXPECT_EQ(shipped->GetTrackables()[0]->name(), "DeskPicture");
    auto* b = GameObject::Create("Picture")->AddComponent<ImageTargetBehaviour>();
    // This behaviour is made by hand and has just a name. ReassociateTrackables uses the name to
    // find the trackable in the loaded set, so it must be set before that call.
    b->trackableName = "DeskPicture";
    tracker->ActivateDataSet(shipped);
    TrackerManager::Instance().GetStateManager()->ReassociateTrackables();
    // Asserted rather than expected, since a behaviour with no trackable would make the tracking
    // check below meaningless.
    ASSERT_NE(b->trackable(), nullptr);
    engine.Step();
    EXPECT_EQ(b->currentStatus(), TrackingStatus::Tracked);
}

}  // namespace
