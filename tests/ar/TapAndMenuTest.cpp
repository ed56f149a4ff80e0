/*
 * Feeds pointer and key input to a small scene built in code and checks, frame by frame, how taps,
 * the sliding menu and its toggles act on the camera and tracker. A release raises the tap count,
 * which a later frame resolves into one focus request or an opened menu. Showing the menu
 * refreshes the toggles from the camera and tracking settings, and the option handlers write back
 * to them. Camera device, simulation, input and screen are reached through static calls, so they
 * are shared state. Frames last 0.02 s, which turns frame counts into the times the tests rely on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ARUnitFixture.h"
#include "ar/CameraSettings.h"
#include "ar/MenuAnimator.h"
#include "ar/MenuOptions.h"
#include "ar/TapHandler.h"
#include "ar/TrackableSettings.h"
#include "platform/ar/ARCameraDevice.h"
#include "platform/ar/ARSimulation.h"
#include "platform/ar/DataSet.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/TrackerManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace Qent;

namespace QentGame::Testing {
namespace {

class TapAndMenuTest : public ARUnitTest {
protected:
    // The AR start comes first because its camera object carries the settings and the tap handler.
    // The panel's children are built before MenuOptions and MenuAnimator are added, and the
    // closing frame lets the new components run once before a test touches them. The tap handler
    // is given its animator by hand.
    void SetUp() override {
        // The empty builder is enough for the back key test, which checks the active scene's name
        // and not its contents.
        SceneManager::Register("1-About", [] {});
        GameObject* cam = StartAR();
        camera = cam->AddComponent<CameraSettings>();
        camera->OnARStarted();
        trackables = cam->AddComponent<TrackableSettings>();
        taps = cam->AddComponent<TapHandler>();
        GameObject* panel = GameObject::CreateUI("Menu");
        GameObject* canvasObject = GameObject::CreateUI("MenuCanvas", panel->transform());
        canvas = canvasObject->AddComponent<Canvas>();
        // The same string names the toggle's object and fills the text of its Label child. The
        // tests later pass these strings to FindToggle.
        for (const char* label : {"Autofocus", "Flash", "FrontCamera", "Extended"}) {
            GameObject* t = GameObject::CreateUI(label, canvasObject->transform());
            toggles.push_back(t->AddComponent<Toggle>());
            GameObject::CreateUI("Label", t->transform())->AddComponent<Text>()->text = label;
        }
        options = panel->AddComponent<MenuOptions>();
        menu = panel->AddComponent<MenuAnimator>();
        taps->menuAnimator = Ref<MenuAnimator>(menu);
        Frames(1);
    }
    // Press and release each get a frame of their own, so the handler sees them as separate
    // events. The count goes up at the release, and one call takes two frames, 0.04 s.
    void Tap() {
        InputFeed::PointerDown(100, 100);
        Frames(1);
        InputFeed::PointerUp(100, 100);
        Frames(1);
    }
    FocusMode focus() const { return ARCameraDevice::Instance().focusMode(); }

    CameraSettings* camera = nullptr;
    TrackableSettings* trackables = nullptr;
    TapHandler* taps = nullptr;
    MenuOptions* options = nullptr;
    MenuAnimator* menu = nullptr;
    Canvas* canvas = nullptr;
    std::vector<Toggle*> toggles;
};

// A single tap can't be acted on at once, since a second one may still follow. The mode is
// therefore unchanged right after the tap, and 25 more frames of 0.02 s, 0.5 s in all, carry it
// past the window.
TEST_F(TapAndMenuTest, OneTapFocusesOnceAfterTheWindow) {
    Tap();
    EXPECT_EQ(focus(), FocusMode::ContinuousAuto);
    Frames(25);  // past 0.5 s
    EXPECT_EQ(focus(), FocusMode::TriggerAuto);
    EXPECT_EQ(taps->tapCount, 0);
    EXPECT_FALSE(menu->visible);
}

TEST_F(TapAndMenuTest, TwoTapsOpenTheMenuWithoutFocusing) {
    // Comparing the number of requests catches a focus that the current mode alone might not
    // reveal.
    const int before = ARCameraDevice::Instance().focusRequests();
    Tap();
    Tap();
    Frames(1);
    EXPECT_TRUE(menu->visible);
    // These 30 frames make 0.6 s, longer than the 0.5 s window, so a tap left over from the pair
    // would have focused by now.
    Frames(30);
    EXPECT_EQ(ARCameraDevice::Instance().focusRequests(), before);
    EXPECT_TRUE(menu->IsVisible());
}

TEST_F(TapAndMenuTest, ATapRightAfterTheDoubleTapStartsANewGesture) {
    Tap();
    InputFeed::PointerDown(100, 100);
    Frames(1);
    InputFeed::PointerUp(100, 100);
    Frames(1);  // two taps counted; they resolve at the next frame
    EXPECT_EQ(taps->tapCount, 2);
    // This press falls in the very frame that resolves the first two taps. The menu opens and the
    // count returns to 0, while the finger is still down for the next gesture.
    InputFeed::PointerDown(100, 100);
    Frames(1);
    EXPECT_TRUE(menu->visible);
    EXPECT_EQ(taps->tapCount, 0);
    menu->Hide();
    menu->progress = 0.0f;  // closed at once, so the next release counts
    InputFeed::PointerUp(100, 100);
    Frames(1);
    EXPECT_EQ(taps->tapCount, 1);
}

TEST_F(TapAndMenuTest, AnOpenMenuCountsNoTapsAndDropsAPendingOne) {
    Tap();
    menu->Show();
    // Three frames are 0.06 s, far inside the window, so the pending tap is dropped because the
    // menu is open and not because its time ran out.
    Frames(3);
    EXPECT_EQ(taps->tapCount, 0);
    Tap();
    Frames(30);
    EXPECT_EQ(taps->tapCount, 0);
    EXPECT_NE(focus(), FocusMode::TriggerAuto);
}

TEST_F(TapAndMenuTest, TheBackKeyLeavesForTheAboutScene) {
    InputFeed::Back();
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "1-About");
}

TEST_F(TapAndMenuTest, TheMenuSlidesInAndOutAndItsCanvasGoesOffOnceOut) {
    // Hidden means two screen widths to the left of the origin.
    EXPECT_EQ(menu->transform()->position().x, -2.0f * Screen::width());
    menu->Show();
    Frames(8);  // 0.16 s of 0.3
    EXPECT_NEAR(menu->progress, 0.16f / 0.3f, 1e-3f);
    // With the 8 frames before, this makes 0.36 s, more than the 0.3 s of the slide. Progress must
    // stop at exactly 1, hence the exact comparison.
    Frames(10);
    EXPECT_EQ(menu->progress, 1.0f);
    EXPECT_EQ(menu->transform()->position(), menu->shownPosition);
    menu->Hide();
    Frames(5);
    menu->Show();  // reverses from where it was
    // Progress has no frame to change between Show and this reading, so the next check measures a
    // single frame of movement. It can grow only if the five frames of hiding took it below 1.
    const float mid = menu->progress;
    Frames(1);
    EXPECT_GT(menu->progress, mid);
    menu->Hide();
    // Twenty frames are 0.4 s, enough for a full slide out from any point.
    Frames(20);
    EXPECT_EQ(menu->progress, 0.0f);
    EXPECT_FALSE(canvas->enabled());
    // The hidden position follows the screen: at a width of 800 it becomes -2 * 800 = -1600 after
    // one frame.
    Screen::SetResolution(800, 1200);
    Frames(1);
    EXPECT_EQ(menu->transform()->position().x, -1600.0f);
    // The resolution is static and would carry over into later tests. A failed EXPECT above does
    // not skip this line.
    Screen::ResetForTests();
}

TEST_F(TapAndMenuTest, ShowRefreshesTheTogglesFromTheSettings) {
    camera->flashTorchEnabled = true;
    camera->autofocusEnabled = false;
    trackables->extendedTrackingEnabled = true;
    // Clearing the toggles without notifying keeps their handlers from changing the settings under
    // test. The checks follow Show with no frame between, so the refresh has to happen inside the
    // call.
    for (Toggle* t : toggles) t->SetIsOnWithoutNotify(false);
    menu->Show();
    EXPECT_FALSE(options->FindToggle("Autofocus")->isOn());
    EXPECT_TRUE(options->FindToggle("Flash")->isOn());
    EXPECT_FALSE(options->FindToggle("FrontCamera")->isOn());
    EXPECT_TRUE(options->FindToggle("Extended")->isOn());
    EXPECT_EQ(options->FindToggle("Nothing"), nullptr);
}

TEST_F(TapAndMenuTest, ARefusedTorchTurnsItsToggleBackOff) {
    ARSimulation::faults().torchRefused = true;
    Toggle* flash = options->FindToggle("Flash");
    // Leaves the toggle as a press would, without running its handler, which is then called by
    // hand.
    flash->SetIsOnWithoutNotify(true);
    options->ToggleTorch();
    EXPECT_FALSE(flash->isOn());
    EXPECT_FALSE(camera->IsFlashTorchEnabled());
}

TEST_F(TapAndMenuTest, SwitchingToTheFrontCameraPutsTheTorchOut) {
    Toggle* flash = options->FindToggle("Flash");
    flash->SetIsOnWithoutNotify(true);
    options->ToggleTorch();
    ASSERT_TRUE(camera->IsFlashTorchEnabled());
    options->SwitchCamera();
    EXPECT_TRUE(camera->IsFrontCameraActive());
    EXPECT_FALSE(flash->isOn());
    options->SwitchCamera();  // flips whatever its own toggle says
    EXPECT_FALSE(camera->IsFrontCameraActive());
}

TEST_F(TapAndMenuTest, MissingPartsMakeTheHandlersDoNothing) {
    // Two data sets are loaded and one is active, so that a selection that still got through would
    // show as a swap.
    ObjectTracker* tracker = TrackerManager::Instance().GetObjectTracker();
    ASSERT_NE(tracker, nullptr);
    auto poster = tracker->LoadDataSet("Qent/Poster.xml");
    auto desk = tracker->LoadDataSet("Qent/Desk.xml");
    tracker->ActivateDataSet(poster);
    menu->Show();
    Frames(20);
    ASSERT_TRUE(menu->visible);
    // Every toggle against what the settings hold, so a handler that still reached them would act.
    options->FindToggle("Autofocus")->SetIsOnWithoutNotify(!camera->IsAutofocusEnabled());
    options->FindToggle("Flash")->SetIsOnWithoutNotify(!camera->IsFlashTorchEnabled());
    options->FindToggle("FrontCamera")->SetIsOnWithoutNotify(!camera->IsFrontCameraActive());
    options->FindToggle("Extended")->SetIsOnWithoutNotify(!trackables->IsExtendedTrackingEnabled());
    const ARCameraDevice& device = ARCameraDevice::Instance();
    const FocusMode focusBefore = device.focusMode();
    const int focusRequestsBefore = device.focusRequests();
    const bool torchBefore = device.torchOn();
    const CameraDirection directionBefore = device.direction();
    const bool autofocusBefore = camera->IsAutofocusEnabled();
    const bool flashBefore = camera->IsFlashTorchEnabled();
    const bool frontBefore = camera->IsFrontCameraActive();
    const bool extendedBefore = trackables->IsExtendedTrackingEnabled();
    std::vector<bool> togglesBefore;
    for (Toggle* t : toggles) togglesBefore.push_back(t->isOn());

    // Capture starts after the setup, so messages from loading and opening the menu do not count.
    LogCapture log;
    // Only the references held by the options are cleared. The components themselves live on,
    // which is why their state can still be compared below.
    options->cameraSettings = Ref<CameraSettings>(nullptr);
    options->trackableSettings = Ref<TrackableSettings>(nullptr);
    options->ToggleAutofocus();
    options->ToggleTorch();
    options->SwitchCamera();
    options->ToggleExtendedTracking();
    options->SelectDataSet("Desk");
    options->menuAnimator = Ref<MenuAnimator>(nullptr);
    options->CloseMenu();
    EXPECT_TRUE(menu->visible);  // nothing closed it
    menu->Show();  // refreshes the toggles from settings that are gone

    EXPECT_EQ(device.focusMode(), focusBefore);
    EXPECT_EQ(device.focusRequests(), focusRequestsBefore);
    EXPECT_EQ(device.torchOn(), torchBefore);
    EXPECT_EQ(device.direction(), directionBefore);
    EXPECT_EQ(camera->IsAutofocusEnabled(), autofocusBefore);
    EXPECT_EQ(camera->IsFlashTorchEnabled(), flashBefore);
    EXPECT_EQ(camera->IsFrontCameraActive(), frontBefore);
    EXPECT_EQ(trackables->IsExtendedTrackingEnabled(), extendedBefore);
    EXPECT_TRUE(poster->active());
    EXPECT_FALSE(desk->active());
    EXPECT_TRUE(tracker->isActive());
    std::vector<bool> togglesAfter;
    for (Toggle* t : toggles) togglesAfter.push_back(t->isOn());
    EXPECT_EQ(togglesAfter, togglesBefore);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

}  // namespace
}  // namespace QentGame::Testing
