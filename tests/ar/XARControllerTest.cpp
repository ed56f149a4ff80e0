/*
 * Takes the AR controller through a whole scene: entering AR, choosing surface or image mode,
 * placing the board and starting a round. Mode 1 hangs the board on an anchor at a surface hit,
 * and mode 0 hangs it on a target built from the camera picture. A placement request is made first
 * and carried out over the following frames, so the tests aim the simulated camera, press, and
 * then run frames. The controller shares the round state with the flow object and the board scale
 * with the play object. Simulated faults cover refused anchors and devices without surface
 * support.
 */
#include <gtest/gtest.h>

#include "ARSceneFixture.h"
#include "ar/ARTargetShake.h"
#include "platform/ar/AnchorBehaviour.h"
#include "platform/ar/DataSet.h"
#include "platform/ar/ImageTargetBehaviour.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/PositionalDeviceTracker.h"
#include "platform/ar/Trackable.h"
#include "platform/ar/TrackerManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "flow/BtnManager.h"
#include "shell/I18N.h"

using namespace Qent;

namespace QentGame::Testing {
namespace {

class XARControllerTest : public ARSceneTest {
protected:
    // Surface mode with a surface under the view; the place button, then the frames of the placement.
    void PlaceOnDesk() {
        LookAtDesk();
        Frames(1);
        ar->ConfirmPlacement();
        // The round's start clears startEnabled, which makes it the sign that the whole placement
        // went through. A fatal failure here leaves this helper but not the test that called it.
        ASSERT_TRUE(RunUntil([&] { return flow->startEnabled == 0; }, 20)) << "no round started";
    }
    // The order matters: image mode first, then a view of the picture, then a wait for quality 2.
    // A press at quality 0 would do nothing.
    void PlaceOnPicture() {
        ar->SwitchMode(0);
        LookAtWholePicture();
        ASSERT_TRUE(RunUntil([&] { return ar->frameQualityLevel == 2; }, 10));
        ar->ConfirmPlacement();
        ASSERT_TRUE(RunUntil([&] { return flow->startEnabled == 0; }, 20)) << "no round started";
    }
    // Expected texts go through the same translation as the shown ones, so the checks do not
    // depend on the wording of a language.
    static std::string Tr(const char* key) { return I18N::Instance()->Translate(key); }
};

TEST_F(XARControllerTest, SceneStartKeepsTheCameraViewOffAndTheFinderHidden) {
    Frames(5);
    EXPECT_EQ(ARSession::state(), ARSessionState::Off);
    EXPECT_FALSE(ar->planeFinder->gameObject()->activeSelf());
    EXPECT_EQ(ar->callbackState, 0);
    EXPECT_EQ(ar->fovOriginal, ar->fovAdjusted);  // no fitting with fovTarget at -1
}

TEST_F(XARControllerTest, EnterARStartsThePackageAndSwitchesToSurfaceMode) {
    // A plain object put on the hideInAR list, to show that entering AR switches off what the list
    // holds.
    Ref<GameObject> menuOnly(GameObject::Create("MenuOnly"));
    ar->hideInAR.push_back(menuOnly);
    ar->EnterAR();
    // Read before any frame runs: EnterAR itself moves the state from 0 to -1 and prepares the
    // objects, while the AR package comes up later.
    EXPECT_EQ(ar->callbackState, -1);
    EXPECT_FALSE(ar->board->gameObject()->activeSelf());
    EXPECT_TRUE(ar->arControls->activeSelf());
    EXPECT_FALSE(menuOnly->activeSelf());
    EXPECT_EQ(ar->contentRoot->position(), Vector3::zero);
    EXPECT_EQ(ar->board->parent(), ar->contentRoot.Get());
    ASSERT_TRUE(RunUntil([&] { return ar->arStarted; }, 10));
    EXPECT_TRUE(ar->surfaceSupported);
    EXPECT_TRUE(play->arFlag);
    // Surface mode is entered shortly after the start is reported, so it gets two more frames.
    Frames(2);
    EXPECT_EQ(ar->arMode, 1);
    EXPECT_TRUE(ar->helpPanel->activeSelf());
    EXPECT_TRUE(ar->planeFinder->gameObject()->activeInHierarchy());
    EXPECT_EQ(ar->modeIcon->sprite, ar->modeSprites[1]);
}

TEST_F(XARControllerTest, StatusColourAndHelpFollowTheSurfaceUnderTheView) {
    EnterAndWait();
    LookAtDesk();
    Frames(1);
    // Colour 2 stands for a surface under the view and colour 0 for none. Help text and hint must
    // change in the same frame.
    EXPECT_EQ(ar->statusImage->color, ar->statusColors[2]);
    EXPECT_EQ(ar->helpText->text, Tr("^ar_help_0_finded"));
    EXPECT_FALSE(ar->surfaceHint->activeSelf());
    LookAtSky();
    Frames(1);
    EXPECT_EQ(ar->statusImage->color, ar->statusColors[0]);
    EXPECT_EQ(ar->helpText->text, Tr("^ar_help_1_find"));
    EXPECT_TRUE(ar->surfaceHint->activeSelf());
}

TEST_F(XARControllerTest, ThePlaceButtonWithoutASurfaceIsForgottenAfterOneFrame) {
    EnterAndWait();
    LookAtSky();
    Frames(1);
    ar->ConfirmPlacement();
    EXPECT_TRUE(ar->tapPending);
    Frames(1);
    EXPECT_FALSE(ar->tapPending);
    LookAtDesk();
    // The view now has a surface, so a press still remembered would place the board during these
    // frames.
    Frames(3);
    EXPECT_FALSE(ar->boardPlaced);  // the old press does not place the board now
    EXPECT_EQ(ARSession::anchorCount(), 0);
}

TEST_F(XARControllerTest, SurfacePlacementAnchorsTheBoardScalesItAndStartsARound) {
    EnterAndWait();
    PlaceOnDesk();
    ASSERT_TRUE(ar->surfaceAnchor);
    EXPECT_EQ(ar->surfaceAnchor->name, "SurfaceAnchor");
    EXPECT_EQ(ar->anchorCounter, 1);
    EXPECT_EQ(ar->surfaceAnchor->GetComponent<AnchorBehaviour>()->TrackableName(), "MyPlacementAnchor_1");
    EXPECT_TRUE(ar->boardPlaced);
    EXPECT_EQ(ar->contentRoot->parent(), ar->surfaceAnchor->transform());
    // Index 1 of the mode scales belongs to surface mode, and the play object must be told the
    // same value.
    EXPECT_NEAR(ar->contentRoot->localScale().x, ar->modeScales[1], 1e-6f);
    EXPECT_EQ(play->boardScale, ar->modeScales[1]);
    EXPECT_TRUE(ar->board->gameObject()->activeSelf());
    EXPECT_FALSE(ar->helpPanel->activeSelf());
    EXPECT_FALSE(ar->planeFinder->gameObject()->activeSelf());
    // Turned to face the camera: the root's forward points at the device, flattened on the desk.
    Vector3 toCamera = ar->arCamera->transform()->position() - ar->contentRoot->position();
    // Height is dropped because the board turns on the desk without tilting. The dot product of
    // two unit vectors is 1 when they point the same way.
    toCamera.y = 0;
    EXPECT_NEAR(Vector3::Dot(ar->contentRoot->forward(), toCamera.normalized()), 1.0f, 1e-4f);
    EXPECT_EQ(play->placementPoint, play->playRoot->transform()->position());
    // The indicator is checked well after the placement, since it need not be up at once.
    Frames(40);
    EXPECT_TRUE(ar->placedIndicator->activeSelf());
}

TEST_F(XARControllerTest, ATapWhilePlacedDoesNothingUntilSurfaceModeIsEnteredAgain) {
    EnterAndWait();
    PlaceOnDesk();
    Ref<GameObject> first = ar->surfaceAnchor;
    // A hit made by hand and passed straight to the controller, so neither the view nor a pending
    // press plays a part.
    const HitTestResult elsewhere{{5, 0, 5}, Quaternion::identity};
    ar->ARSurfaceConfrim(elsewhere);
    EXPECT_EQ(ar->anchorCounter, 1);

    LogCapture log;
    ar->SwitchMode(1);
    EXPECT_TRUE(log.Contains("ResetTrackers() called."));
    EXPECT_FALSE(ar->boardPlaced);
    // Puts the flow back to the state between rounds, so the second placement can start one.
    flow->playPhase = kRoundOver;
    flow->startEnabled = 1;
    ar->ARSurfaceConfrim(elsewhere);
    EXPECT_EQ(ar->anchorCounter, 2);
    // The old anchor needs a few frames to go, so the count of one is checked only after them.
    Frames(3);
    // The earlier anchor is gone with its object, the board rides on the new one.
    EXPECT_FALSE(first);
    EXPECT_EQ(ARSession::anchorCount(), 1);
    EXPECT_TRUE(log.Contains("Destroying: \nGObj Name: SurfaceAnchor\nTrackable Name: MyPlacementAnchor_1"));
    EXPECT_EQ(ar->contentRoot->parent(), ar->surfaceAnchor->transform());
    EXPECT_EQ(ar->surfaceAnchor->transform()->position(), Vector3(5, 0, 5));
}

TEST_F(XARControllerTest, ARefusedAnchorLeavesTheBoardUnplacedAndTheNextHitTriesAgain) {
    EnterAndWait();
    ARSimulation::faults().anchorFails = true;
    LookAtDesk();
    Frames(1);
    // The press meets a surface but the anchor is refused, and the controller must keep neither a
    // placed flag nor a reference to an anchor.
    ar->ConfirmPlacement();
    Frames(2);
    EXPECT_FALSE(ar->boardPlaced);
    EXPECT_FALSE(ar->surfaceAnchor);
    ARSimulation::faults().anchorFails = false;
    ar->ConfirmPlacement();
    Frames(3);
    EXPECT_TRUE(ar->boardPlaced);
}

TEST_F(XARControllerTest, WithoutSurfaceSupportEveryModeRequestGivesImageMode) {
    // Has to be set before entering, because support is established while AR starts.
    ARSimulation::faults().noSurfaceSupport = true;
    EnterAndWait();
    EXPECT_FALSE(ar->surfaceSupported);
    EXPECT_EQ(ar->arMode, 0);
    // Cleared so that the sprite found below must have been set by the SwitchMode call.
    ar->modeIcon->sprite = nullptr;
    ar->SwitchMode(-1);
    EXPECT_EQ(ar->arMode, 0);
    EXPECT_EQ(ar->modeIcon->sprite, ar->modeSprites[0]);
    EXPECT_FALSE(ar->planeFinder->gameObject()->activeSelf());
    EXPECT_TRUE(ar->imageModeControls->activeSelf());
}

TEST_F(XARControllerTest, FrameQualityCountsInBothModesAndShowsInImageMode) {
    EnterAndWait();
    ASSERT_EQ(ar->arMode, 1);
    Frames(1);
    const Color light = ar->statusImage->color;
    const std::string line = ar->helpText->text;
    // Picks a level that differs from the current one, 0 if it is 2 and otherwise 2, so the report
    // is a real change.
    const int next = ar->frameQualityLevel == 2 ? 0 : 2;
    ar->OnFrameQuality(next);
    EXPECT_EQ(ar->frameQualityLevel, next);    // kept for the picture
    EXPECT_EQ(ar->statusImage->color, light);  // the light and the line still speak of the desk
    EXPECT_EQ(ar->helpText->text, line);
    // Switching to image mode must show the stored quality at once, without waiting for a new
    // report.
    ar->SwitchMode(0);
    EXPECT_EQ(ar->statusImage->color, ar->statusColors[static_cast<size_t>(next)]);
    EXPECT_EQ(ar->helpText->text, Tr(next > 0 ? "^ar_help_0_finded" : "^ar_help_0_find"));
    struct Case {
        int quality, level;
    };
    // Levels 0 to 2 are taken as they are. Values outside that range, here -1 and 7, count as 0,
    // which also keeps the colour index valid.
    for (const Case& c : {Case{2, 2}, Case{1, 1}, Case{0, 0}, Case{-1, 0}, Case{7, 0}}) {
        ar->OnFrameQuality(c.quality);
        EXPECT_EQ(ar->frameQualityLevel, c.level) << c.quality;
        EXPECT_EQ(ar->statusImage->color, ar->statusColors[static_cast<size_t>(c.level)]) << c.quality;
        EXPECT_EQ(ar->helpText->text, Tr(c.level > 0 ? "^ar_help_0_finded" : "^ar_help_0_find")) << c.quality;
    }
    ar->ConfirmPlacement();  // quality 0: nothing happens
    EXPECT_TRUE(ar->helpPanel->activeSelf());
}

TEST_F(XARControllerTest, ImagePlacementHangsTheBoardOnANewUserTarget) {
    EnterAndWait();
    PlaceOnPicture();
    ImageTargetBehaviour* target = ar->currentTarget.Get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->gameObject()->name, "UserDefinedTarget-1");
    EXPECT_EQ(target->TrackableName(), "UserTarget-0");
    // The board hangs on the target's first child and not on the target itself. That child carries
    // the configured rotation.
    Transform* child = target->transform()->GetChild(0);
    EXPECT_EQ(ar->contentRoot->parent(), child);
    EXPECT_NEAR(ar->contentRoot->localScale().x, ar->modeScales[0], 1e-6f);
    EXPECT_EQ(play->boardScale, ar->modeScales[0]);
    EXPECT_NEAR(child->localEulerAngles().y, ar->targetChildRotation.y, 1e-3f);
    EXPECT_TRUE(ar->udtHandler->objectTracker()->persistExtendedTracking());
    auto* shake = target->GetComponent<ARTargetShake>();
    ASSERT_NE(shake, nullptr);
    // Smoothing is off just after the placement and comes on during the frames that follow.
    EXPECT_FALSE(shake->smoothing);
    Frames(40);
    EXPECT_TRUE(shake->smoothing);
}

TEST_F(XARControllerTest, ALostTargetHidesTheBoardAndFindingItShowsItAgain) {
    EnterAndWait();
    PlaceOnPicture();
    Frames(2);
    const auto renderers = ar->board->gameObject()->GetComponentsInChildren<Renderer>(true);
    // An empty list would let both loops below pass without checking anything.
    ASSERT_FALSE(renderers.empty());
    // Extended tracking (on for the first target) would keep the board in place out of view.
    ar->currentTarget->trackable()->StopExtendedTracking();
    LookAway();
    Frames(1);
    for (Renderer* r : renderers) EXPECT_FALSE(r->enabled());
    LookAtWholePicture();
    Frames(1);
    for (Renderer* r : renderers) EXPECT_TRUE(r->enabled());
}

TEST_F(XARControllerTest, ASecondPlacementReplacesTheTargetAndASecondPressReusesIt) {
    EnterAndWait();
    PlaceOnPicture();
    // Keeps hold of the first target so that its destruction can be seen later, when currentTarget
    // already points to the second.
    Ref<ImageTargetBehaviour> first = ar->currentTarget;
    // A second press right away proceeds with the existing target.
    flow->playPhase = kRoundOver;
    flow->startEnabled = 1;
    // A target already exists, so the round can start without waiting for the new one that this
    // press also requests.
    ar->ConfirmPlacement();
    Frames(1);
    ASSERT_TRUE(RunUntil([&] { return flow->startEnabled == 0; }, 20));
    Frames(2);
    EXPECT_NE(ar->currentTarget, first);  // the press also built a new one, which replaced the first
    EXPECT_FALSE(first);
    EXPECT_EQ(ar->udtHandler->targetDataSet->GetTrackables().size(), 1u);
    EXPECT_EQ(ar->currentTarget->gameObject()->name, "UserDefinedTarget-2");
}

TEST_F(XARControllerTest, NoNewTargetWithinAHundredFramesReloadsTheScene) {
    EnterAndWait();
    ar->SwitchMode(0);
    ar->udtHandler = Ref<UDTEventHandler>(nullptr);  // nothing will ever be built
    ar->OnFrameQuality(2);
    ar->ConfirmPlacement();
    Ref<XARController> before(ar);
    // The controller survives 99 frames and is gone after 103, which brackets the limit of a
    // hundred with a little room for the reload.
    Frames(99);
    EXPECT_TRUE(before);
    Frames(4);
    // The old controller is destroyed with its scene, so from here on the new one is reached
    // through Instance and not through ar.
    EXPECT_FALSE(before);  // the scene was loaded anew
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainScene");
    EXPECT_NE(XARController::Instance.Get(), nullptr);
}

TEST_F(XARControllerTest, TheModeScalesTakeTheFieldOfViewRatioOnce) {
    ar->fovOriginal = 60.0f;
    ar->fovAdjusted = 40.0f;
    // This is a copy, so it keeps the scales from before the start. The factor is the original
    // angle over the fitted one, 60 / 40 = 1.5.
    const auto before = ar->modeScales;
    ar->OnARStarted();
    EXPECT_FLOAT_EQ(ar->modeScales[0], before[0] * 1.5f);
    EXPECT_FLOAT_EQ(ar->modeScales[1], before[1] * 1.5f);
    // A second start (the package restarting after a pause) leaves the board's size alone.
    ar->OnARStarted();
    EXPECT_FLOAT_EQ(ar->modeScales[0], before[0] * 1.5f);
    EXPECT_FLOAT_EQ(ar->modeScales[1], before[1] * 1.5f);
}

TEST_F(XARControllerTest, WithoutACameraFieldOfViewTheModeScalesStayAsSet) {
    // The fitted angle is the divisor of the scale factor, so zero must leave the scales
    // untouched.
    ar->fovAdjusted = 0.0f;
    const auto before = ar->modeScales;
    ar->OnARStarted();
    EXPECT_EQ(ar->modeScales, before);
}

TEST_F(XARControllerTest, ASecondEnterRegistersNothingMoreAndRecentresTheRoot) {
    EnterAndWait();
    PlaceOnDesk();
    LogCapture log;
    ar->EnterAR();
    // The placement had put the root under the anchor. Entering again must detach it before it is
    // moved back to the origin.
    EXPECT_EQ(ar->contentRoot->parent(), nullptr);
    EXPECT_EQ(ar->contentRoot->position(), Vector3::zero);
    EXPECT_FALSE(ar->board->gameObject()->activeSelf());
    // Pausing and resuming each write one line with the same beginning. Callbacks registered twice
    // would give four lines instead of two.
    engine->SetPaused(true);
    engine->SetPaused(false);
    int pauseLines = 0;
    for (const auto& e : log.Entries())
        if (e.message.rfind("OnARPaused() called", 0) == 0) ++pauseLines;
    EXPECT_EQ(pauseLines, 2);  // one pause, one resume: the callbacks are registered once
    EXPECT_TRUE(log.Contains("ResetScene() called."));
    Frames(3);
    EXPECT_EQ(ar->arMode, 1);
    EXPECT_FALSE(ar->boardPlaced);
}

TEST_F(XARControllerTest, ButtonActionsReachTheController) {
    // Action 90 enters AR, 92 switches between the modes and 91 is the place button.
    PressAction(90);
    EXPECT_EQ(ar->callbackState, -1);
    ASSERT_TRUE(RunUntil([&] { return ar->arMode == 1; }, 10));
    PressAction(92);
    EXPECT_EQ(ar->arMode, 0);
    PressAction(92);
    EXPECT_EQ(ar->arMode, 1);
    PressAction(91);
    // Checked without running a frame, because the next frame would use up the press.
    EXPECT_TRUE(ar->tapPending);
}

TEST_F(XARControllerTest, EnteringDuringARoundEndsItAndFadesTheHelpIn) {
    // Sets up a running round by hand, so that entering has something to end.
    flow->playPhase = kRoundPlaying;
    flow->startEnabled = 0;
    LogCapture log;
    EnterAndWait();
    EXPECT_EQ(flow->playPhase, kRoundOver);
    EXPECT_EQ(flow->startEnabled, 1);
    EXPECT_TRUE(log.Contains("OnDevicePoseStatusChanged(TRACKED)"));
    EXPECT_EQ(ar->devicePoseStatus, TrackingStatus::NoPose);  // the help routine forgets the last status
    auto* group = ar->helpPanel->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.0f);
    Frames(40);  // the fade waits a second
    EXPECT_LT(group->alpha, 0.5f);
    // After 100 frames in total both the wait and the fade are over, and the alpha must have
    // reached exactly 1.
    Frames(60);
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(XARControllerTest, AnExtendedTrackedTargetKeepsTheBoardShownOutOfView) {
    EnterAndWait();
    PlaceOnPicture();
    Frames(2);
    // The counterpart of the lost target: extended tracking is left on here, so the status changes
    // but the board stays visible.
    LookAway();
    Frames(1);
    EXPECT_EQ(ar->currentTarget->currentStatus(), TrackingStatus::ExtendedTracked);
    for (Renderer* r : ar->board->gameObject()->GetComponentsInChildren<Renderer>(true))
        EXPECT_TRUE(r->enabled());
}

TEST_F(PlayTest, AFieldOfViewTargetFitsTheCameraAndScalesTheBoardBack) {
    // The scene is registered under its own name because the fitting target must be set before the
    // controller wakes. The plain PlayTest fixture leaves the loading to this test.
    SceneManager::Register("ARFitScene", [] {
        BuildMainScene();
        // Awake has not run yet, so the scene's controller is found, not read from Instance.
        FindObjectOfType<XARController>(true)->fovTarget = 0.0f;  // fit to the screen's proportions
    });
    SceneManager::LoadScene("ARFitScene");
    Frames(3);
    XARController* c = XARController::Instance.Get();
    ASSERT_NE(c, nullptr);
    // With an original angle of 60 on a screen 800 wide and 1200 high this gives 60 * 1200 * 0.75
    // / 800 = 67.5. The board scales would then be multiplied by 60 / 67.5, about 0.89.
    EXPECT_NEAR(c->fovAdjusted, c->fovOriginal * Screen::height() * 0.75f / Screen::width(), 1e-3f);
    EXPECT_EQ(Camera::main()->fieldOfView, c->fovAdjusted);
    const auto before = c->modeScales;
    c->OnARStarted();
    EXPECT_NEAR(c->modeScales[0], before[0] * c->fovOriginal / c->fovAdjusted, 1e-6f);
}

}  // namespace
}  // namespace QentGame::Testing

namespace QentGame::Testing {
namespace {

// The AR buttons find the controller of the loaded scene; once it is gone they change nothing.
TEST_F(XARControllerTest, ButtonActionsDoNothingOnceTheControllerIsGone) {
    // The frame after the call lets the destruction take effect, and the assertion confirms that
    // Instance no longer leads to the old controller.
    Qent::Destroy(ar->gameObject());
    Frames(1);
    ASSERT_EQ(XARController::Instance.Get(), nullptr);
    flow->ShowPanel(1);
    std::vector<bool> shown;
    // An empty panel slot is recorded as not shown instead of being dereferenced.
    for (const auto& panel : flow->panels) shown.push_back(panel && panel->activeSelf());
    for (const int action : {90, 91, 92}) PressAction(action);
    Frames(2);
    std::vector<bool> after;
    for (const auto& panel : flow->panels) after.push_back(panel && panel->activeSelf());
    EXPECT_EQ(after, shown);  // entering the AR view would have hidden panel 1
}

}  // namespace
}  // namespace QentGame::Testing
