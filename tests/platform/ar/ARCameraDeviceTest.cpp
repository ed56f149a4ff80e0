/*
 * Drives the camera device through init, start, stop, focus and torch, and uses the simulation's
 * fault switches to make single steps fail. The tests check both the returned bool and the state
 * left behind, since a refused call must not alter the current mode.
 */
#include <gtest/gtest.h>

#include "ARFixture.h"
#include "platform/ar/ARCameraDevice.h"

using namespace Qent;
using namespace QentTest;

namespace {

class ARCameraDeviceTest : public ::testing::Test, public ARFixture {};

TEST_F(ARCameraDeviceTest, FocusModesAreAcceptedUnlessRefused) {
    StartAR();
    ARCameraDevice& cam = ARCameraDevice::Instance();
    EXPECT_TRUE(cam.SetFocusMode(FocusMode::ContinuousAuto));
    EXPECT_EQ(cam.focusMode(), FocusMode::ContinuousAuto);
    ARSimulation::faults().focusRefused[static_cast<size_t>(FocusMode::TriggerAuto)] = true;
    EXPECT_FALSE(cam.SetFocusMode(FocusMode::TriggerAuto));
    EXPECT_EQ(cam.focusMode(), FocusMode::ContinuousAuto);  // a refusal changes nothing
    EXPECT_TRUE(cam.SetFocusMode(FocusMode::Normal));
}

TEST_F(ARCameraDeviceTest, TorchNeedsARunningBackCameraAndOffAlwaysWorks) {
    StartAR();
    ARCameraDevice& cam = ARCameraDevice::Instance();
    EXPECT_TRUE(cam.SetFlashTorchMode(true));
    EXPECT_TRUE(cam.torchOn());
    cam.Stop();
    EXPECT_FALSE(cam.torchOn());  // stopping the camera puts the torch out
    EXPECT_FALSE(cam.SetFlashTorchMode(true));
    // Choosing the other camera goes through Init and Start again after the Stop. The front camera
    // runs here, yet the torch is refused, while switching it off succeeds.
    ASSERT_TRUE(cam.Init(CameraDirection::Front));
    ASSERT_TRUE(cam.Start());
    EXPECT_FALSE(cam.SetFlashTorchMode(true));
    EXPECT_TRUE(cam.SetFlashTorchMode(false));
    ASSERT_TRUE(cam.Init(CameraDirection::Back));
    ASSERT_TRUE(cam.Start());
    // The back camera is running again, so the refusal below comes from this fault alone.
    ARSimulation::faults().torchRefused = true;
    EXPECT_FALSE(cam.SetFlashTorchMode(true));
}

TEST_F(ARCameraDeviceTest, InitAndStartFailuresAreInjectable) {
    // StartAR is left out, so no session has initialised the camera before the first Start.
    ARCameraDevice& cam = ARCameraDevice::Instance();
    EXPECT_FALSE(cam.Start());  // not initialised
    ARSimulation::faults().cameraInitFailsFront = true;
    EXPECT_FALSE(cam.Init(CameraDirection::Front));
    EXPECT_TRUE(cam.Init(CameraDirection::Back));
    ARSimulation::faults().cameraStartFails = true;
    EXPECT_FALSE(cam.Start());
    EXPECT_FALSE(cam.isRunning());
}

}  // namespace
