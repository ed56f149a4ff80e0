/*
 * Runs the camera, tracker and frame rate settings against the simulated AR device. A test usually
 * creates the component, sets simulation faults or recommendations, starts a session with StartAR,
 * then compares three views of the outcome: what the settings report, what the device or tracker
 * really does, and what was logged. Faults have to be in place before the step that should meet
 * them. Time passes in fixed steps of 0.02 s, so delays are counted in frames.
 */
#include "ar/CameraSettings.h"

#include <gtest/gtest.h>

#include "ARUnitFixture.h"
#include "ar/FrameRateSettings.h"
#include "ar/TrackableSettings.h"
#include "platform/ar/ARCameraDevice.h"
#include "platform/ar/ARSimulation.h"
#include "platform/ar/DataSet.h"
#include "platform/ar/ImageTargetBehaviour.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/Trackable.h"
#include "platform/ar/TrackerManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"

using namespace Qent;

namespace QentGame::Testing {
namespace {

// The settings object is created before any session exists, so it is already there when StartAR
// steps the engine. Tests can still set faults between SetUp and StartAR.
class CameraSettingsTest : public ARUnitTest {
protected:
    void SetUp() override { settings = GameObject::Create("Settings")->AddComponent<CameraSettings>(); }
    ARCameraDevice& device() { return ARCameraDevice::Instance(); }
    CameraSettings* settings = nullptr;
};

TEST_F(CameraSettingsTest, ARStartTurnsContinuousAutofocusOn) {
    StartAR();
    EXPECT_TRUE(settings->arStarted);
    EXPECT_TRUE(settings->IsAutofocusEnabled());
    EXPECT_EQ(device().focusMode(), FocusMode::ContinuousAuto);
}

TEST_F(CameraSettingsTest, ARefusedContinuousFocusFallsBackToNormal) {
    // The fault table is indexed by focus mode, so only continuous focus is refused and the
    // fallback to normal can still succeed.
    ARSimulation::faults().focusRefused[static_cast<size_t>(FocusMode::ContinuousAuto)] = true;
    LogCapture log;
    StartAR();
    EXPECT_FALSE(settings->IsAutofocusEnabled());
    EXPECT_EQ(device().focusMode(), FocusMode::Normal);
    EXPECT_TRUE(log.Contains("Failed to enable continuous autofocus, switching to normal focus mode"));
    // Normal focus is already active here, yet switching off is still carried out and logged.
    settings->SwitchAutofocus(false);
    EXPECT_TRUE(log.Contains("Disabling continuous autofocus (enabling normal focus mode)."));
}

// Each trigger schedules its own restore, and a later trigger neither cancels nor delays an
// earlier one. The first, at 0 s, is restored by 1.52 s although the second, made at 1.0 s, is
// only 0.52 s old by then.
TEST_F(CameraSettingsTest, EachTriggeredFocusIsRestoredOneAndAHalfSecondsLater) {
    StartAR();
    settings->TriggerAutofocus();
    EXPECT_EQ(device().focusMode(), FocusMode::TriggerAuto);
    Frames(50);  // 1.0 s
    settings->TriggerAutofocus();
    Frames(26);  // 1.52 s after the first
    EXPECT_EQ(device().focusMode(), FocusMode::ContinuousAuto);
    // The flag is written directly, without SwitchAutofocus, so the device is not touched. Normal
    // focus at the end can only come from a restore that read the flag. The third trigger comes at
    // 1.52 s and its restore is due at 3.02 s; 76 frames reach 3.04 s.
    settings->autofocusEnabled = false;
    settings->TriggerAutofocus();
    Frames(76);  // both pending restores have run; the last one picks normal focus
    EXPECT_EQ(device().focusMode(), FocusMode::Normal);
}

TEST_F(CameraSettingsTest, PausingPutsTheTorchOutAndResumingReappliesTheFocusMode) {
    StartAR();
    settings->SwitchFlashTorch(true);
    EXPECT_TRUE(settings->IsFlashTorchEnabled());
    // Changes the device behind the settings' back, so that finding continuous focus after the
    // pause proves it was applied again.
    device().SetFocusMode(FocusMode::Normal);
    engine.SetPaused(true);
    EXPECT_FALSE(settings->IsFlashTorchEnabled());
    engine.SetPaused(false);
    EXPECT_EQ(device().focusMode(), FocusMode::ContinuousAuto);
    EXPECT_FALSE(settings->IsFlashTorchEnabled());  // the torch stays out
}

TEST_F(CameraSettingsTest, TheFrontCameraRefusesTheTorch) {
    StartAR();
    settings->SelectCamera(CameraDirection::Front);
    EXPECT_TRUE(settings->IsFrontCameraActive());
    LogCapture log;
    settings->SwitchFlashTorch(true);
    EXPECT_FALSE(settings->IsFlashTorchEnabled());
    EXPECT_TRUE(log.Contains("Failed to set the flash torch True"));
    settings->SelectCamera(CameraDirection::Back);
    settings->SwitchFlashTorch(true);
    EXPECT_TRUE(log.Contains("Successfully turned flash True"));
    // Each change of direction restarts the camera, and the tracker has to be running again after
    // both.
    EXPECT_TRUE(TrackerManager::Instance().GetObjectTracker()->isActive());
}

// One way for a camera restart to fail. Each case sets exactly one of the three flags, and logLine
// is the message expected for that step.
struct RestartCase {
    const char* name;
    bool initFails, startFails, trackerFails;
    const char* logLine;
};

void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraRestartFailure : public CameraSettingsTest, public ::testing::WithParamInterface<RestartCase> {};

// A refused restart keeps the direction; the stop before it put the torch out, and the settings say so.
// When only the new direction is refused, the camera that ran comes back.
TEST_P(CameraRestartFailure, KeepsTheDirectionAndSaysTheTorchIsOut) {
    const RestartCase& c = GetParam();
    StartAR();
    settings->SwitchFlashTorch(true);
    ASSERT_TRUE(device().torchOn());
    // The faults are set after the first start, so that the session comes up and only the restart
    // meets them. This one hits the front camera alone, which leaves the default direction free to
    // be initialised again.
    ARSimulation::faults().cameraInitFailsFront = c.initFails;
    // This fault does not depend on the direction: going back to the old camera fails as well, and
    // the device stays stopped.
    ARSimulation::faults().cameraStartFails = c.startFails;
    ARSimulation::faults().trackerStartFails = c.trackerFails;
    LogCapture log;
    settings->SelectCamera(CameraDirection::Front);
    // The settings must keep the direction that was active before, not the one that was asked for.
    EXPECT_EQ(settings->activeDirection, CameraDirection::Default);
    EXPECT_FALSE(device().torchOn());
    EXPECT_FALSE(settings->IsFlashTorchEnabled());
    EXPECT_TRUE(log.Contains(c.logLine));
    EXPECT_EQ(device().isRunning(), !c.startFails);
    EXPECT_EQ(device().direction(), CameraDirection::Default);
    // The line about returning to the default camera belongs to the refused init only; the other
    // two cases must not log it.
    EXPECT_EQ(log.Contains("Restarted the camera for direction: CAMERA_DEFAULT"), c.initFails);
}

INSTANTIATE_TEST_SUITE_P(Steps, CameraRestartFailure,
                         ::testing::Values(RestartCase{"Init", true, false, false,
                                                       "Failed to init camera for direction: CAMERA_FRONT"},
                                           RestartCase{"Start", false, true, false,
                                                       "Failed to start camera for direction: CAMERA_FRONT"},
                                           RestartCase{"Tracker", false, false, true,
                                                       "Failed to restart the Tracker."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the session starts first, because the tests load data sets into the running session's
// object tracker.
class TrackableSettingsTest : public ARUnitTest {
protected:
    void SetUp() override {
        StartAR();
        tracker = TrackerManager::Instance().GetObjectTracker();
        settings = GameObject::Create("Settings")->AddComponent<TrackableSettings>();
    }
    ObjectTracker* tracker = nullptr;
    TrackableSettings* settings = nullptr;
};

TEST_F(TrackableSettingsTest, ActivateDataSetKeepsOnlyTheMatchingPathsActive) {
    auto desk = tracker->LoadDataSet("Qent/Desk.xml");
    auto poster = tracker->LoadDataSet("Qent/Poster.xml");
    tracker->ActivateDataSet(desk);
    // The argument is only part of a path: "Poster" selects "Qent/Poster.xml" and switches off the
    // desk set that was active.
    settings->ActivateDataSet("Poster");
    EXPECT_FALSE(desk->active());
    EXPECT_TRUE(poster->active());
    // A name that matches no path is not ignored: every set is deactivated.
    settings->ActivateDataSet("Nothing");
    EXPECT_TRUE(tracker->GetActiveDataSets().empty());
    EXPECT_TRUE(tracker->isActive());  // restarted all the same
}

// Asking for extended tracking with no targets at all counts as a success, so the flag turns true
// before any data set exists. Once a target exists, the switch must also reach its trackable, in
// both directions.
TEST_F(TrackableSettingsTest, ExtendedTrackingReflectsTheLastStartAndOffAlwaysReadsOff) {
    EXPECT_FALSE(settings->IsExtendedTrackingEnabled());
    settings->SwitchExtendedTracking(true);
    EXPECT_TRUE(settings->IsExtendedTrackingEnabled());  // no target qualified: still a success
    auto set = tracker->CreateDataSet();
    TrackableSource source{"Desk-0", 10.0f, 1.0f};
    auto* b = set->CreateTrackable(&source, GameObject::Create("Target"));
    LogCapture log;
    settings->SwitchExtendedTracking(true);
    EXPECT_TRUE(b->trackable()->extendedTracking());
    EXPECT_TRUE(log.Contains("Successfully started Extended Tracking on Target: Desk-0"));
    settings->SwitchExtendedTracking(false);
    EXPECT_FALSE(b->trackable()->extendedTracking());
    EXPECT_FALSE(settings->IsExtendedTrackingEnabled());
}

TEST_F(ARUnitTest, FrameRateFollowsTheRecommendationOnceARStarts) {
    GameObject::Create("Rate")->AddComponent<FrameRateSettings>();
    // Starts from a different rate, so the 60 at the end can only come from the recommendation
    // read when AR starts.
    Application::SetTargetFrameRate(30);
    ARSimulation::world().recommendedFps = 60;
    LogCapture log;
    StartAR();
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_TRUE(log.Contains("Setting frame rate to 60fps"));
}

}  // namespace
}  // namespace QentGame::Testing
