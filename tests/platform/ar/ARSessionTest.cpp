#include <gtest/gtest.h>

#include <vector>

#include "ARFixture.h"
#include "platform/ar/ARCameraDevice.h"
#include "platform/ar/ARRenderer.h"
#include "platform/ar/CameraImage.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/PositionalDeviceTracker.h"
#include "platform/ar/TrackerManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Texture2D.h"

using namespace Qent;
using namespace QentTest;

namespace {

class ARSessionTest : public ::testing::Test, public ARFixture {};

TEST_F(ARSessionTest, StartsAtTheStepAfterTheBehaviourIsEnabledAndTellsTheListenersInOrder) {
    std::vector<std::string> calls;
    ARSession::onStarted().Add([&] { calls.push_back("started"); });
    ARSession::onTrackerStarted().Add([&] { calls.push_back("tracker"); });
    ARSessionBehaviour* b = MakeARCamera(false);
    engine.Step();
    EXPECT_FALSE(ARSession::started());
    EXPECT_EQ(TrackerManager::Instance().GetObjectTracker(), nullptr);  // no trackers before AR starts

    b->SetEnabled(true);
    EXPECT_FALSE(ARSession::started());  // a listener registered right after enabling still hears the start
    engine.Step();
    EXPECT_TRUE(ARSession::started());
    EXPECT_EQ(calls, (std::vector<std::string>{"started", "tracker"}));
    EXPECT_TRUE(ARCameraDevice::Instance().isRunning());
    ASSERT_NE(TrackerManager::Instance().GetObjectTracker(), nullptr);
    EXPECT_TRUE(TrackerManager::Instance().GetObjectTracker()->isActive());
    EXPECT_NE(TrackerManager::Instance().GetStateManager(), nullptr);
}

TEST_F(ARSessionTest, ABehaviourDisabledBeforeTheStepDoesNotStartThePackage) {
    ARSessionBehaviour* b = MakeARCamera(true);
    b->SetEnabled(false);
    engine.RunFrames(3);
    EXPECT_EQ(ARSession::state(), ARSessionState::Off);
}

struct InitCase {
    const char* name;
    int injectedError;
    bool cameraInitFails;
    bool cameraStartFails;
    int reported;
};

void PrintTo(const InitCase& c, std::ostream* os) {
    *os << c.name;
}

class ARInitErrors : public ::testing::TestWithParam<InitCase>, public ARFixture {};

TEST_P(ARInitErrors, AFailedStartReportsItsCodeAndStartsNothing) {
    const InitCase& c = GetParam();
    ARSimulation::faults().initError = c.injectedError;
    ARSimulation::faults().cameraInitFails = c.cameraInitFails;
    ARSimulation::faults().cameraStartFails = c.cameraStartFails;
    std::vector<int> codes;
    bool started = false;
    ARSession::onInitError().Add([&](int code) { codes.push_back(code); });
    ARSession::onStarted().Add([&] { started = true; });
    StartAR();
    engine.RunFrames(2);
    EXPECT_EQ(codes, std::vector<int>{c.reported});
    EXPECT_FALSE(started);
    EXPECT_EQ(ARSession::state(), ARSessionState::Failed);
    EXPECT_EQ(TrackerManager::Instance().GetObjectTracker(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Codes, ARInitErrors,
                         ::testing::Values(InitCase{"NoCameraAccess", -3, false, false, -3},
                                           InitCase{"NotSupported", -2, false, false, -2},
                                           InitCase{"ExternalDevice", -10, false, false, -10},
                                           InitCase{"CameraInit", 0, true, false, -1},
                                           InitCase{"CameraStart", 0, false, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ARSessionTest, MissingTrackersAreInjectable) {
    ARSimulation::faults().noSurfaceSupport = true;
    ARSimulation::faults().noPositionalTracker = true;
    StartAR();
    EXPECT_EQ(TrackerManager::Instance().GetSurfaceTracker(), nullptr);
    EXPECT_EQ(TrackerManager::Instance().GetPositionalDeviceTracker(), nullptr);
    EXPECT_NE(TrackerManager::Instance().GetObjectTracker(), nullptr);
}

TEST_F(ARSessionTest, TheCameraFollowsTheDevicePose) {
    ARSessionBehaviour* b = StartAR();
    ARSimulation::LookFrom({3, 5, -7}, {0, 0, 0});
    engine.Step();
    const Vector3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_NEAR(p.y, 5, 1e-4f);
    EXPECT_NEAR(p.z, -7, 1e-4f);
    const Vector3 f = b->transform()->forward();
    const Vector3 want = Vector3(-3, -5, 7).normalized();
    EXPECT_NEAR(Vector3::Dot(f, want), 1.0f, 1e-4f);
    ASSERT_NE(b->background(), nullptr);  // the camera image hangs behind the scene
    EXPECT_TRUE(b->background()->activeInHierarchy());
}

TEST_F(ARSessionTest, DevicePoseStatusFollowsThePositionalTracker) {
    std::vector<TrackingStatus> seen;
    ARSession::onDevicePoseStatusChanged().Add([&](TrackingStatus s) { seen.push_back(s); });
    StartAR();
    PositionalDeviceTracker* t = TrackerManager::Instance().GetPositionalDeviceTracker();
    ASSERT_NE(t, nullptr);
    t->Start();
    engine.RunFrames(2);
    t->Stop();
    engine.Step();
    EXPECT_EQ(seen, (std::vector<TrackingStatus>{TrackingStatus::Tracked, TrackingStatus::NoPose}));
}

TEST_F(ARSessionTest, PauseStopsTheCameraAndResumeRestartsIt) {
    std::vector<bool> seen;
    ARSession::onPaused().Add([&](bool p) { seen.push_back(p); });
    StartAR();
    engine.SetPaused(true);
    EXPECT_FALSE(ARCameraDevice::Instance().isRunning());
    engine.SetPaused(false);
    EXPECT_TRUE(ARCameraDevice::Instance().isRunning());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ARSessionTest, DestroyingTheBehaviourEndsTheSessionSoTheNextSceneStartsAfresh) {
    ARSessionBehaviour* b = StartAR();
    Destroy(b->gameObject());
    engine.Step();
    EXPECT_EQ(ARSession::state(), ARSessionState::Off);
    EXPECT_EQ(TrackerManager::Instance().GetObjectTracker(), nullptr);
    int starts = 0;
    ARSession::onStarted().Add([&] { ++starts; });
    StartAR();
    EXPECT_EQ(starts, 1);
}

TEST_F(ARSessionTest, CameraImageShowsThePictureInTheMiddleOfTheView) {
    LookAtWholePicture();
    StartAR();
    const auto& tex = CameraImage::texture();
    const Color centre = tex->GetPixel(tex->width() / 2, tex->height() / 2);
    const Color want = CameraImage::PictureColor(0.5f, 0.5f);
    EXPECT_NEAR(centre.r, want.r, 0.02f);
    EXPECT_NEAR(centre.g, want.g, 0.02f);
    EXPECT_NEAR(centre.b, want.b, 0.02f);
    const Color corner = tex->GetPixel(0, 0);  // desk beyond the picture
    EXPECT_FALSE(std::abs(corner.r - centre.r) < 0.02f && std::abs(corner.g - centre.g) < 0.02f);

    ARCameraDevice::Instance().Stop();
    engine.Step();
    const Color dark = tex->GetPixel(tex->width() / 2, tex->height() / 2);
    EXPECT_EQ(dark.r + dark.g + dark.b, 0.0f);
}

TEST_F(ARSessionTest, RecommendedFrameRateIsTheSimulatedOne) {
    ARSimulation::world().recommendedFps = 30;
    EXPECT_EQ(ARRenderer::GetRecommendedFps(0), 30);
}

}  // namespace
