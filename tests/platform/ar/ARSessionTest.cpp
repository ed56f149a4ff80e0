/*
 * Checks the life of an AR session against a simulated device: a behaviour is enabled, the next
 * engine step starts the package, and listeners hear the result. Events are collected in local
 * lists and compared whole, which checks their order and number together. Listeners are added
 * before the step or call that should raise them. Other tests move the simulated pose or feed
 * input, then step the engine so that the camera, the aim point and the camera image follow.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ARFixture.h"
#include "platform/ar/ARCameraDevice.h"
#include "platform/ar/ARRenderer.h"
#include "platform/ar/CameraImage.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/PositionalDeviceTracker.h"
#include "platform/ar/TrackerManager.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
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
    // Created disabled, so the step below has nothing to start and the tracker lookup must give
    // null.
    ARSessionBehaviour* b = MakeARCamera(false);
    engine.Step();
    EXPECT_FALSE(ARSession::started());
    EXPECT_EQ(TrackerManager::Instance().GetObjectTracker(), nullptr);  // no trackers before AR starts

    b->SetEnabled(true);
    EXPECT_FALSE(ARSession::started());  // a listener registered right after enabling still hears the start
    engine.Step();
    EXPECT_TRUE(ARSession::started());
    // Comparing the whole list proves that "started" comes before "tracker" and that neither is
    // raised twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"started", "tracker"}));
    EXPECT_TRUE(ARCameraDevice::Instance().isRunning());
    ASSERT_NE(TrackerManager::Instance().GetObjectTracker(), nullptr);
    EXPECT_TRUE(TrackerManager::Instance().GetObjectTracker()->isActive());
    EXPECT_NE(TrackerManager::Instance().GetStateManager(), nullptr);
}

TEST_F(ARSessionTest, ABehaviourDisabledBeforeTheStepDoesNotStartThePackage) {
    ARSessionBehaviour* b = MakeARCamera(true);
    b->SetEnabled(false);
    // Three frames rule out a start that is merely late.
    engine.RunFrames(3);
    EXPECT_EQ(ARSession::state(), ARSessionState::Off);
}

// One way for the start to fail. The error code and the two camera faults go into the simulation,
// and reported is the code the listener must receive.
struct InitCase {
    const char* name;
    int injectedError;
    bool cameraInitFails;
    bool cameraStartFails;
    int reported;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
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
    // Four frames have run if StartAR and RunFrames are counted, less none skipped, yet the list
    // holds a single code: a failed start is reported once and not repeated on later frames.
    EXPECT_EQ(codes, std::vector<int>{c.reported});
    EXPECT_FALSE(started);
    EXPECT_EQ(ARSession::state(), ARSessionState::Failed);
    EXPECT_EQ(TrackerManager::Instance().GetObjectTracker(), nullptr);
}

// An injected code is reported unchanged, as with -3. With no injected code, a camera that fails
// in init or in start is reported as -1. The lambda turns each name into part of the test name, so
// names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Codes, ARInitErrors,
                         ::testing::Values(InitCase{"NoCameraAccess", -3, false, false, -3},
                                           InitCase{"NotSupported", -2, false, false, -2},
                                           InitCase{"ExternalDevice", -10, false, false, -10},
                                           InitCase{"CameraInit", 0, true, false, -1},
                                           InitCase{"CameraStart", 0, false, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two faults remove their own trackers without failing the start, so code that asks for a
// tracker must expect null even in a running session.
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
    // The pose is set after the start, so it reaches the camera's transform at the following step.
    ARSimulation::LookFrom({3, 5, -7}, {0, 0, 0});
    engine.Step();
    const Vector3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_NEAR(p.y, 5, 1e-4f);
    EXPECT_NEAR(p.z, -7, 1e-4f);
    const Vector3 f = b->transform()->forward();
    // Looking from (3, 5, -7) to the origin gives the direction (-3, -5, 7). Both vectors have
    // length one, so a dot product near 1 means they point the same way.
    const Vector3 want = Vector3(-3, -5, 7).normalized();
    EXPECT_NEAR(Vector3::Dot(f, want), 1.0f, 1e-4f);
    ASSERT_NE(b->background(), nullptr);  // the camera image hangs behind the scene
    EXPECT_TRUE(b->background()->activeInHierarchy());
}

TEST_F(ARSessionTest, TheFrameFilmsThroughTheCamerasLensInTheScreensShape) {
    ARSessionBehaviour* b = StartAR();
    auto* cam = b->GetComponent<Camera>();
    cam->fieldOfView = 47.0f;
    Screen::SetResolution(1200, 800);
    // The step carries the lens and the screen shape over to the simulation: 47 degrees stays as
    // set, and 1200 by 800 gives an aspect of 1.5.
    engine.Step();
    EXPECT_EQ(cam->fieldOfView, 47.0f);  // the game's fitting stands
    EXPECT_EQ(ARSimulation::world().cameraFieldOfView, 47.0f);
    EXPECT_FLOAT_EQ(ARSimulation::world().cameraAspect, 1.5f);
    // The resolution is shared static state, so it is put back for the tests that follow.
    Screen::ResetForTests();
}

struct KeyMove {
    KeyCode key;
    Vector3 direction;  // of the aim point over the desk, seen from the starting pose
};

class AimKeys : public ::testing::TestWithParam<KeyMove>, public ARFixture {};

TEST_P(AimKeys, MoveTheAimPointOverTheDeskAndTheDeviceWithIt) {
    ARSimulation::world().poseFromInput = true;
    StartAR();
    // Both starting points are kept, since the checks below compare movements and not absolute
    // positions.
    const Vector3 aim = ARSimulation::aimPoint(), device = ARSimulation::devicePosition();
    InputFeed::Key(GetParam().key, true);
    // The key is held for 30 fixed steps of 0.02 seconds, 0.6 seconds of simulated time.
    for (int i = 0; i < 30; ++i) engine.Step();
    InputFeed::Key(GetParam().key, false);
    engine.Step();
    const Vector3 moved = ARSimulation::aimPoint() - aim;
    EXPECT_GT(Vector3::Dot(moved, GetParam().direction), 1.0f);
    EXPECT_NEAR(Vector3::Dot(moved, Vector3::up), 0.0f, 1e-5f);  // it stays on the desk
    // The device must shift by the same vector as the aim point, which keeps its height and
    // viewing direction.
    EXPECT_LT((ARSimulation::devicePosition() - device - moved).magnitude(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Keys, AimKeys,
                         ::testing::Values(KeyMove{KeyCode::W, Vector3::forward},
                                           KeyMove{KeyCode::S, Vector3::back},
                                           KeyMove{KeyCode::A, Vector3::left},
                                           KeyMove{KeyCode::D, Vector3::right}));

TEST_F(ARSessionTest, DraggingWithTheRightButtonPullsTheDeskAlong) {
    ARSimulation::world().poseFromInput = true;
    StartAR();
    const Vector3 aim = ARSimulation::aimPoint();
    InputFeed::PointerDown(500, 900, 1);
    engine.Step();
    // Twenty moves of 10 pixels take the pointer from 500 to 700, with a step after each so that
    // the drag is seen as gradual movement.
    for (int i = 1; i <= 20; ++i) {
        InputFeed::PointerMove(500 + 10.0f * i, 900);
        engine.Step();
    }
    InputFeed::PointerUp(700, 900, 1);
    engine.Step();
    // The pointer went right, so the view went left over the desk.
    EXPECT_LT(ARSimulation::aimPoint().x, aim.x - 1.0f);
    // The drag is purely horizontal, so the aim point must not drift in depth.
    EXPECT_NEAR(ARSimulation::aimPoint().z, aim.z, 1e-4f);
}

TEST_F(ARSessionTest, DevicePoseStatusFollowsThePositionalTracker) {
    std::vector<TrackingStatus> seen;
    ARSession::onDevicePoseStatusChanged().Add([&](TrackingStatus s) { seen.push_back(s); });
    StartAR();
    PositionalDeviceTracker* t = TrackerManager::Instance().GetPositionalDeviceTracker();
    ASSERT_NE(t, nullptr);
    // The positional tracker is not started by StartAR; the test starts it itself.
    t->Start();
    engine.RunFrames(2);
    t->Stop();
    engine.Step();
    // Two tracked frames yield one entry, because the event reports a change of status and not the
    // status of each frame.
    EXPECT_EQ(seen, (std::vector<TrackingStatus>{TrackingStatus::Tracked, TrackingStatus::NoPose}));
}

TEST_F(ARSessionTest, PauseStopsTheCameraAndResumeRestartsIt) {
    std::vector<bool> seen;
    ARSession::onPaused().Add([&](bool p) { seen.push_back(p); });
    StartAR();
    engine.SetPaused(true);
    // No step lies between the pause and this check, so the camera must already be stopped when
    // SetPaused returns.
    EXPECT_FALSE(ARCameraDevice::Instance().isRunning());
    engine.SetPaused(false);
    EXPECT_TRUE(ARCameraDevice::Instance().isRunning());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ARSessionTest, DestroyingTheBehaviourEndsTheSessionSoTheNextSceneStartsAfresh) {
    ARSessionBehaviour* b = StartAR();
    Destroy(b->gameObject());
    // The session's end is checked after a step, which lets the destruction take effect.
    engine.Step();
    EXPECT_EQ(ARSession::state(), ARSessionState::Off);
    EXPECT_EQ(TrackerManager::Instance().GetObjectTracker(), nullptr);
    int starts = 0;
    // Added after the first session has ended, so the count covers the second start alone.
    ARSession::onStarted().Add([&] { ++starts; });
    StartAR();
    EXPECT_EQ(starts, 1);
}

TEST_F(ARSessionTest, CameraImageShowsThePictureInTheMiddleOfTheView) {
    // The pose is set before the start, so the first camera image already shows the picture.
    LookAtWholePicture();
    StartAR();
    const auto& tex = CameraImage::texture();
    const Color centre = tex->GetPixel(tex->width() / 2, tex->height() / 2);
    // The middle of the picture, at (0.5, 0.5), should land in the middle of the texture; the
    // tolerance of 0.02 leaves room for rounding.
    const Color want = CameraImage::PictureColor(0.5f, 0.5f);
    EXPECT_NEAR(centre.r, want.r, 0.02f);
    EXPECT_NEAR(centre.g, want.g, 0.02f);
    EXPECT_NEAR(centre.b, want.b, 0.02f);
    const Color corner = tex->GetPixel(0, 0);  // desk beyond the picture
    // The corner passes if either red or green differs by at least 0.02; it need not differ in
    // both.
    EXPECT_FALSE(std::abs(corner.r - centre.r) < 0.02f && std::abs(corner.g - centre.g) < 0.02f);

    ARCameraDevice::Instance().Stop();
    engine.Step();
    const Color dark = tex->GetPixel(tex->width() / 2, tex->height() / 2);
    // Without a running camera the centre turns black, so the sum of the three channels is zero.
    EXPECT_EQ(dark.r + dark.g + dark.b, 0.0f);
}

TEST_F(ARSessionTest, RecommendedFrameRateIsTheSimulatedOne) {
    ARSimulation::world().recommendedFps = 30;
    EXPECT_EQ(ARRenderer::GetRecommendedFps(0), 30);
}

}  // namespace
