// The AR view as a player meets it in the real main scene: the AR button, a tap on the desk or the
// place button, a whole round on the placed board, the board-size slider and leaving the AR view.
#include <gtest/gtest.h>

#include "ARSceneFixture.h"
#include "ar/CameraSettings.h"
#include "ar/MenuAnimator.h"
#include "ar/MenuOptions.h"
#include "ar/TapHandler.h"
#include "content/Autoplay.h"
#include "gameplay/PlayerGameManager.h"
#include "platform/ar/ARCameraDevice.h"
#include "platform/ar/AnchorBehaviour.h"
#include "platform/ar/ImageTargetBehaviour.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/PositionalDeviceTracker.h"
#include "platform/ar/Trackable.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/render/BloomEffect.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "shell/FlowNames.h"
#include "shell/GlobalGameHelper.h"

using namespace Qent;

namespace QentGame::Testing {
namespace {

// Adds to the AR scene fixture a pour that should score and a short way to the object behind the
// board-size slider.
class ARInMainSceneTest : public ARSceneTest {
protected:
    // One pour held at the middle of the screen for as long as the ball needs to land in its window.
    void PourWell() {
        // Aims halfway between the target and a full glass, which leaves room for error on both
        // sides: a target of 60 gives 60 + 40 * 0.5 = 80.
        const float wanted = play->targetPercent + (100.0f - play->targetPercent) * 0.5f;
        const int frames = AutoplayBot::HoldFrames(wanted, play->fillAmount, play->capacity,
                                                   play->fillPerLength, play->streamSpeed, Time::deltaTime());
        // A failed ASSERT leaves only this helper, so the calling test runs on and reports its own
        // failures as well.
        ASSERT_GT(frames, 0);
        Pour(frames);
    }

    // Despite its name this returns the manager that owns the slider panel; the UI control itself
    // is its slider member.
    PlayerGameManager* slider() const { return play->gameManager.Get(); }
};

TEST_F(ARInMainSceneTest, TheSceneHasOneControllerAndOneARCanvas) {
    EXPECT_EQ(FindObjectsOfType<XARController>(true).size(), 1u);
    int canvases = 0;
    for (Canvas* c : FindObjectsOfType<Canvas>(true))
        if (c->gameObject()->name == "ARCanvas") ++canvases;
    EXPECT_EQ(canvases, 1);
    // Before the AR view is entered, the button that leads there is on show and the AR controls
    // are not.
    EXPECT_TRUE(GameObject::Find("ARButton")->activeInHierarchy());
    EXPECT_FALSE(ar->arControls->activeSelf());
}

TEST_F(ARInMainSceneTest, ButtonTapOnTheDeskAndAWholeRoundOnThePlacedBoard) {
    EnterByButton();
    EXPECT_TRUE(ar->inAR);
    EXPECT_TRUE(ar->arControls->activeInHierarchy());
    EXPECT_TRUE(GameObject::Find("ARKeyHint")->activeInHierarchy());
    TapDesk();
    ASSERT_TRUE(ar->boardPlaced);
    // The content root hangs under the anchor made by the tap, so the board goes wherever that
    // anchor goes.
    EXPECT_EQ(ar->contentRoot->parent(), ar->surfaceAnchor->transform());
    // The board stands where the tap met the desk.
    const Vector3 aim = ARSimulation::RaycastDesk(ARSimulation::ViewRay({0.5f, 0.5f}))->position;
    EXPECT_LT((ar->contentRoot->position() - aim).magnitude(), 1e-3f);

    auto* taps = FindObjectOfType<TapHandler>(true);
    ASSERT_NE(taps, nullptr);
    for (int ball = 1; ball <= 5; ++ball) {
        WaitForBall();
        // The score is read anew for each ball, so the check below asks for exactly one more point
        // per pour.
        const int before = Score();
        PourWell();
        // The wait also ends when the round stops playing, so a round that ends without a point
        // fails at the score check instead of using up the whole limit.
        ASSERT_TRUE(RunUntil([&] { return Score() > before || flow->playPhase != kRoundPlaying; }, 600))
            << "ball " << ball;
        EXPECT_EQ(Score(), before + 1) << "ball " << ball;
        // Pours are the game's presses: none of them counted as a tap of the AR view.
        EXPECT_EQ(taps->tapCount, 0) << "ball " << ball;
        EXPECT_FALSE(taps->menuAnimator->IsVisible()) << "ball " << ball;
    }
    // The result state comes some time after the last point, so it gets a wait of its own.
    ASSERT_TRUE(RunUntil([&] { return flow->state == kStateResult; }, 300));
    EXPECT_TRUE(play->roundWon);
}

// The round the placement starts plays with the chosen stick, shown on the board hung on the desk.
TEST_F(ARInMainSceneTest, ThePlacedBoardShowsTheChosenStick) {
    // The stick has to be stored before the desk is tapped, because the placement starts the round
    // that uses it.
    PlayerPrefs::SetInt("StickId", 1);
    EnterByButton();
    TapDesk();
    ASSERT_TRUE(ar->boardPlaced);
    WaitForBall();
    EXPECT_EQ(play->stickId, 1);
    EXPECT_EQ(BoardStickModel(*play), "Stick 1");
    EXPECT_TRUE(play->stick->IsChildOf(ar->contentRoot.Get()));
}

TEST_F(ARInMainSceneTest, TwoQuickPoursOpenNoMenu) {
    EnterByButton();
    TapDesk();
    WaitForBall();
    auto* taps = FindObjectOfType<TapHandler>(true);
    const Vector2 c(Screen::width() * 0.5f, Screen::height() * 0.5f);
    // Two taps on one spot in quick succession would be a double tap to the AR view. With a ball
    // waiting they belong to the game, so the tap handler must not count them.
    TapAt(c);
    Frames(2);
    TapAt(c);
    Frames(30);
    EXPECT_EQ(play->pourIndex, 2);  // both were pours
    EXPECT_FALSE(taps->menuAnimator->IsVisible());
    EXPECT_EQ(taps->tapCount, 0);
}

TEST_F(ARInMainSceneTest, ADoubleTapOnTheDeskOpensTheMenuButTapsOnButtonsDoNot) {
    EnterByButton();
    auto* taps = FindObjectOfType<TapHandler>(true);
    LookAtSky();  // no surface: the taps place nothing
    Frames(1);
    // Two taps on one button make the same quick pair as a double tap, but the button takes them,
    // so the menu must stay shut.
    TapAt(ScreenCentreOf("Mode"));
    TapAt(ScreenCentreOf("Mode"));
    Frames(2);
    EXPECT_FALSE(taps->menuAnimator->IsVisible());
    const Vector2 c(Screen::width() * 0.5f, Screen::height() * 0.5f);
    // The same pair on a free spot does open the menu. With no surface in view and no board
    // placed, nothing else claims these taps.
    TapAt(c);
    TapAt(c);
    Frames(20);
    EXPECT_TRUE(taps->menuAnimator->IsVisible());
}

TEST_F(ARInMainSceneTest, OutsideTheARViewTapsAndTheBackKeyAreTheGames) {
    auto* taps = FindObjectOfType<TapHandler>(true);
    const Vector2 c(Screen::width() * 0.5f, Screen::height() * 0.5f);
    TapAt(c);
    TapAt(c);
    InputFeed::Back();
    // These are the same 20 frames after which a double tap inside the AR view has opened the
    // menu, so a closed menu here is not just a matter of looking too early.
    Frames(20);
    EXPECT_EQ(taps->tapCount, 0);
    EXPECT_FALSE(taps->menuAnimator->IsVisible());
    // The back key did not take the player out of the main scene either.
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainScene");
}

TEST_F(ARInMainSceneTest, ImageModeBuildsTheTargetFromThePictureAndTheBoardFollowsIt) {
    EnterByButton();
    ASSERT_TRUE(TapObject("Mode"));  // action 92
    // Mode 0 is the picture mode and mode 1 the surface mode; the same numbers index modeScales.
    EXPECT_EQ(ar->arMode, 0);
    LookAtWholePicture();
    // The target is built from what the camera sees, so Place is pressed only once the frame
    // quality has reached 2.
    ASSERT_TRUE(RunUntil([&] { return ar->frameQualityLevel == 2; }, 10));
    ASSERT_TRUE(TapObject("Place"));  // action 91
    // Building the target takes some frames. startEnabled dropping to 0 shows that the placement
    // has gone through and started the round.
    ASSERT_TRUE(RunUntil([&] { return flow->startEnabled == 0; }, 30));
    ImageTargetBehaviour* target = ar->currentTarget.Get();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(ar->board->IsChildOf(target->transform()));
    // The offset is taken before the picture moves, so the last check can tell a board that rides
    // along from one that stays behind.
    const Vector3 offset = ar->board->position() - target->transform()->position();
    // The picture slides over the desk: the tracker moves the target, and the board rides along.
    ARSimulation::world().pictureCenter = Vector3(1.5f, 0, -1.0f);
    Frames(60);
    // The tracker gets 60 frames to follow, and the tolerance allows for a small remaining
    // difference.
    EXPECT_LT((target->transform()->position() - Vector3(1.5f, 0, -1.0f)).magnitude(), 0.05f);
    EXPECT_LT((ar->board->position() - target->transform()->position() - offset).magnitude(), 0.05f);
}

TEST_F(ARInMainSceneTest, ReplacingOnThePictureKeepsTheBoardAndHangsItOnTheNewTarget) {
    EnterByButton();
    ar->SwitchMode(0);
    ASSERT_TRUE(RunUntil([&] { return ar->frameQualityLevel == 2; }, 10));
    ASSERT_TRUE(TapObject("Place"));
    ASSERT_TRUE(RunUntil([&] { return flow->startEnabled == 0; }, 30));
    // Both are weak references, so they turn false once their object is destroyed. The checks
    // below rely on that.
    Ref<ImageTargetBehaviour> first = ar->currentTarget;
    Ref<Transform> board = ar->board;
    WaitForBall();  // the mission card over the view goes first
    // Puts the flow by hand into the state after a finished round, in which Place is accepted
    // again, without having to play one.
    flow->playPhase = kRoundOver;
    flow->startEnabled = 1;
    ASSERT_TRUE(TapObject("Place"));
    // Waits for both halves of the swap: a new target is current and the old one has been
    // destroyed.
    ASSERT_TRUE(RunUntil([&] { return ar->currentTarget != first && !first; }, 30));
    // A few more frames give a board that was still tied to the old target time to disappear with
    // it.
    Frames(3);
    ASSERT_TRUE(board) << "the board went with the old target";
    EXPECT_TRUE(board->IsChildOf(ar->currentTarget->transform()));
    EXPECT_TRUE(board->gameObject()->activeInHierarchy());
}

TEST_F(ARInMainSceneTest, PlacementsDoNotPileUp) {
    EnterByButton();
    ar->SwitchMode(0);
    ASSERT_TRUE(RunUntil([&] { return ar->frameQualityLevel == 2; }, 10));
    LogCapture log;
    // The two confirmations come with no frame between them, so the second arrives while the first
    // is still under way.
    ar->ConfirmPlacement();
    ar->ConfirmPlacement();
    Frames(40);
    int placements = 0;
    // Each placement in picture mode logs this line, so counting the lines counts the placements.
    for (const auto& e : log.Entries())
        if (e.message == "armode 0") ++placements;
    EXPECT_EQ(placements, 1);
}

TEST_F(ARInMainSceneTest, EnteringKeepsTheBoardsOwnScaleAndTheCamerasFit) {
    // The board's scale is its own; resizing for the AR view happens on the content root above it,
    // as the last check shows.
    const Vector3 ownScale = ar->board->localScale();
    Camera* cam = ar->arCamera.Get();
    cam->fieldOfView = 52.0f;  // as a fitting would leave it
    EnterByButton();
    EXPECT_EQ(ar->board->localScale(), ownScale);
    // The field of view must pass through unchanged, hence the exact comparison.
    EXPECT_EQ(cam->fieldOfView, 52.0f);
    // The simulated device films through that lens, in the screen's shape.
    EXPECT_EQ(ARSimulation::world().cameraFieldOfView, 52.0f);
    EXPECT_FLOAT_EQ(ARSimulation::world().cameraAspect, cam->aspect());
    TapDesk();
    EXPECT_EQ(ar->board->localScale(), ownScale);
    // Placing on a surface gives the content root the scale stored for mode 1.
    EXPECT_NEAR(ar->contentRoot->localScale().x, ar->modeScales[1], 1e-6f);
}

TEST_F(ARInMainSceneTest, AClickLandsOnTheDeskPointDrawnUnderThePointerAtAnyWindowShape) {
    struct Case {
        int w, h;
        float x, y;  // share of the screen
    };
    for (const Case& c :
         {Case{540, 960, 0.3f, 0.6f}, Case{1280, 720, 0.8f, 0.3f}, Case{800, 800, 0.5f, 0.2f}}) {
        Screen::SetResolution(c.w, c.h);
        // The view is entered once, on the first pass. The later shapes are set while it is open,
        // so resizing in the middle of AR is covered too.
        if (!ar->inAR) EnterByButton();
        LookAtDesk();
        Frames(2);
        // The shares become pixels of this window: 540x960 with 0.3 and 0.6 gives the point (162,
        // 576).
        const Vector2 p(c.w * c.x, c.h * c.y);
        HitTestResult hit{};
        bool got = false;
        // The listener writes to locals of this pass, so it is removed below before they go out of
        // scope.
        const int id = ar->planeFinder->onInteractiveHitTest.Add([&](const HitTestResult& h) {
            hit = h;
            got = true;
        });
        ar->planeFinder->PerformHitTest(p);
        ar->planeFinder->onInteractiveHitTest.Remove(id);
        // No frame runs between the hit test and this check, so the listener has to be called from
        // within PerformHitTest.
        ASSERT_TRUE(got) << c.w << "x" << c.h;
        // Projecting the hit back through the camera must return to the clicked pixel, to within
        // half a pixel on each axis.
        const Vector3 drawn = ar->arCamera->WorldToScreenPoint(hit.position);
        EXPECT_NEAR(drawn.x, p.x, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(drawn.y, p.y, 0.5f) << c.w << "x" << c.h;
    }
    // The resolution is shared by the whole program, so it is put back for the tests that follow.
    Screen::ResetForTests();
}

TEST_F(ARInMainSceneTest, TheSliderScalesTheBoardAndHoldsItsTapsBack) {
    EnterByButton();
    TapDesk();
    WaitForBall();
    PlayerGameManager* s = slider();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(TapObject("ScaleButton"));
    ASSERT_TRUE(s->sliderPanel->activeInHierarchy());
    // boardInput is -1 while the panel holds the board's presses back and 1 when the board takes
    // them.
    EXPECT_EQ(s->boardInput, -1);
    EXPECT_EQ(play->pourIndex, 0);  // the press on the button was the button's, not a pour
    const float mode = ar->modeScales[1];
    // The range follows the scale of the current mode, from 0.2 to 3 times that value.
    EXPECT_FLOAT_EQ(s->sliderMin, 0.2f * mode);
    EXPECT_FLOAT_EQ(s->sliderMax, 3.0f * mode);
    s->slider->SetNormalizedValue(1.0f);
    Frames(1);
    // The end of the slider must reach both the content root on show and the scale that the game
    // itself works with.
    EXPECT_NEAR(ar->contentRoot->localScale().x, 3.0f * mode, 1e-5f);
    EXPECT_NEAR(play->boardScale, 3.0f * mode, 1e-5f);
    // A press on the board while the panel is open pours nothing.
    GlobalGameHelper::run.inputCooldown = 0;
    // The cooldown was cleared just above, so only the open panel can be what stops this pour.
    const int poured = play->pourIndex;
    Press();
    Frames(3);
    Release();
    Frames(1);
    EXPECT_EQ(play->pourIndex, poured);
    // The tap that closes the panel does not pour either: the cooldown outlasts it.
    s->CloseSlider();
    // The board takes input again at once, which leaves the cooldown alone to hold back the press
    // that follows.
    EXPECT_EQ(s->boardInput, 1);
    Press();
    Frames(1);
    EXPECT_EQ(play->pourState, kPourReady);
    Release();
    // These frames let the cooldown run out before the next press.
    Frames(3);
    Press();
    Frames(1);
    EXPECT_EQ(play->pourState, kPourPressing);  // once the cooldown has run out, taps pour again
    Release();
    EXPECT_FALSE(s->sliderPanel->activeInHierarchy());
    EXPECT_NEAR(ar->contentRoot->localScale().x, 3.0f * mode, 1e-5f);  // closing keeps the last scale
}

TEST_F(ARInMainSceneTest, TheSliderOpensWhereTheScaleStandsAndSpansItsRange) {
    EnterByButton();
    PlayerGameManager* s = slider();
    // A mode scale of 2 makes the slider's range 0.4 to 6, the numbers used in the checks below.
    ar->modeScales = {2.0f, 2.0f};
    ar->scaledCamera->scale = 2.0f;
    s->SliderARScaledClick();
    // The handle has to stand at the current scale: (2 - 0.4) / 5.6 is about 0.286.
    EXPECT_NEAR(s->slider->normalizedValue(), (2.0f - 0.4f) / (6.0f - 0.4f), 1e-5f);
    // SliderUpdater takes the position from 0 to 1, not a scale, so 1 gives 6 and 0 gives 0.4.
    s->SliderUpdater(1.0f);
    EXPECT_FLOAT_EQ(ar->scaledCamera->scale, 6.0f);
    s->SliderUpdater(0.0f);
    EXPECT_FLOAT_EQ(ar->scaledCamera->scale, 0.4f);
    s->SliderARScaledClick();  // pressed again: closes and keeps the scale
    EXPECT_FALSE(s->sliderPanel->activeSelf());
    EXPECT_FLOAT_EQ(ar->scaledCamera->scale, 0.4f);
    // In another mode the slider only moves.
    s->OpenSlider(1, 0.5f, 0.0f, 1.0f);
    // The slider's own value changes to 0.9 while the camera scale keeps the 0.4 from before.
    s->SliderUpdater(0.9f);
    EXPECT_FLOAT_EQ(ar->scaledCamera->scale, 0.4f);
    EXPECT_FLOAT_EQ(s->sliderValue, 0.9f);
}

TEST_F(ARInMainSceneTest, WithoutAnARControllerTheScaleButtonDoesNothing) {
    PlayerGameManager* s = slider();
    // Both references are cleared, so the button has neither a controller nor a scaled camera to
    // work on.
    s->arController = Ref<XARController>(nullptr);
    s->scaledCamera = Ref<ARScaledCamera>(nullptr);
    s->SliderARScaledClick();
    EXPECT_FALSE(s->sliderPanel->activeSelf());
    // The board must not be left blocked by a panel that did not open.
    EXPECT_EQ(s->boardInput, 1);
}

TEST_F(ARInMainSceneTest, LeavingRestoresTheFramingAndARoundGoesOn) {
    Camera* cam = ar->arCamera.Get();
    // The framing is recorded before the AR view is entered, as the device pose moves the camera
    // from then on.
    const Vector3 camPos = cam->transform()->position();
    const Quaternion camRot = cam->transform()->rotation();
    const float fov = cam->fieldOfView;
    Transform* board = ar->board.Get();
    Transform* parent = board->parent();
    // World position and world scale are compared because the board changes parents on the way in
    // and out, so local values could match by chance or differ without harm.
    const Vector3 pos = board->position(), scale = board->lossyScale();
    EnterByButton();
    TapDesk();
    WaitForBall();
    ASSERT_TRUE(TapObject("ScaleButton"));  // left open on purpose
    ASSERT_TRUE(TapObject("LeaveARButton"));
    EXPECT_FALSE(ar->inAR);
    EXPECT_EQ(board->parent(), parent);
    EXPECT_EQ(board->position(), pos);
    EXPECT_EQ(board->lossyScale(), scale);
    EXPECT_TRUE(board->gameObject()->activeInHierarchy());
    // The camera must stay put over several frames, which shows that the device pose has stopped
    // driving it.
    Frames(5);
    EXPECT_EQ(cam->transform()->position(), camPos);
    EXPECT_EQ(cam->transform()->rotation(), camRot);
    EXPECT_EQ(cam->fieldOfView, fov);
    EXPECT_FALSE(ar->arControls->activeSelf());
    EXPECT_FALSE(play->arFlag);
    // The panel was still open when the view was left, so leaving has to give the board its input
    // back.
    EXPECT_EQ(slider()->boardInput, 1);
    EXPECT_EQ(flow->playPhase, kRoundPlaying);  // the round was not ended
    // The board takes pours as before.
    GlobalGameHelper::run.inputCooldown = 0;
    Frames(1);
    Press();
    Frames(1);
    EXPECT_EQ(play->pourState, kPourPressing);
    Release();
    Frames(1);
    // And the AR view can be entered again.
    ar->EnterAR();
    // Entering again comes up in surface mode, so the wait asks for mode 1 as well as for the view
    // itself.
    ASSERT_TRUE(RunUntil([&] { return ar->arMode == 1 && ar->inAR; }, 10));
    Frames(2);
    EXPECT_NE(cam->transform()->position(), camPos);  // the device pose drives the camera again
}

TEST_F(ARInMainSceneTest, LeavingWhileTheTargetIsLostShowsTheBoardAgain) {
    EnterByButton();
    ar->SwitchMode(0);
    ASSERT_TRUE(RunUntil([&] { return ar->frameQualityLevel == 2; }, 10));
    ar->ConfirmPlacement();
    ASSERT_TRUE(RunUntil([&] { return flow->startEnabled == 0; }, 30));
    // Extended tracking would keep following the target outside the picture, so it is stopped to
    // make looking away lose the target.
    ar->currentTarget->trackable()->StopExtendedTracking();
    LookAway();
    Frames(2);
    // The list is taken while the board is hidden, so the same renderers can be checked after
    // leaving.
    const auto renderers = ar->board->GetComponentsInChildren<Renderer>(true);
    ASSERT_FALSE(renderers.empty());
    // Makes sure that the board really is hidden at this point; without it the last check would
    // pass with nothing to restore.
    ASSERT_FALSE(renderers.front()->enabled());
    ar->LeaveAR();
    // No frame runs after LeaveAR, so it has to switch the renderers back on itself.
    for (Renderer* r : renderers) EXPECT_TRUE(r->enabled());
}

TEST_F(ARInMainSceneTest, BloomGoesOffOnEnteringAndComesBackWithTheBoard) {
    auto* bloom = ar->arCamera->gameObject()->AddComponent<BloomEffect>();
    // The controller is handed the new component directly, so that it has a bloom to switch.
    ar->bloom = Ref<BloomEffect>(bloom);
    LogCapture log;
    EnterByButton();
    EXPECT_TRUE(log.Contains("has bloom"));
    // Bloom stays off from entering until the board is placed.
    EXPECT_FALSE(bloom->enabled());
    TapDesk();
    EXPECT_TRUE(bloom->enabled());
}

TEST_F(ARInMainSceneTest, TheFrontCameraIsNotAskedForTheTorch) {
    EnterByButton();
    auto* options = FindObjectOfType<MenuOptions>(true);
    Toggle* flash = options->FindToggle("Flash");
    ASSERT_NE(flash, nullptr);
    // The toggle is set without its listeners hearing of it, so the torch is switched by the
    // explicit call below.
    flash->SetIsOnWithoutNotify(true);
    options->ToggleTorch();
    ASSERT_TRUE(ARCameraDevice::Instance().torchOn());
    // Capturing starts after the torch is on, so only messages caused by the camera switch are
    // seen.
    LogCapture log;
    options->SwitchCamera();
    EXPECT_EQ(ARCameraDevice::Instance().direction(), CameraDirection::Front);
    EXPECT_FALSE(log.Contains("flash"));
    EXPECT_FALSE(log.Contains("torch"));
    // The toggle in the menu and the stored setting must both go back to off, or the menu would
    // show a torch that the front camera is not using.
    EXPECT_FALSE(flash->isOn());
    EXPECT_FALSE(options->cameraSettings->IsFlashTorchEnabled());
}

TEST_F(ARInMainSceneTest, TheDataSetButtonActivatesTheUserTargets) {
    EnterByButton();
    ar->SwitchMode(0);
    ObjectTracker* tracker = ar->udtHandler->objectTracker();
    ASSERT_NE(tracker, nullptr);
    // All sets are switched off first, so the single active one found later can only come from the
    // button.
    for (const auto& set : tracker->GetActiveDataSets()) tracker->DeactivateDataSet(set);
    ASSERT_TRUE(tracker->GetActiveDataSets().empty());
    FindObjectOfType<MenuAnimator>(true)->Show();  // the menu's rows are there while it shows
    Frames(2);
    auto* button = GameObject::Find("UserDefinedTargets");
    ASSERT_NE(button, nullptr);
    button->GetComponent<Button>()->onClick.Invoke();
    ASSERT_EQ(tracker->GetActiveDataSets().size(), 1u);
    // It must be the set that holds the user's own targets, not just any set.
    EXPECT_EQ(tracker->GetActiveDataSets().front(), ar->udtHandler->targetDataSet);
}

TEST_F(ARInMainSceneTest, OnlyThePlacementAnchorsAreDestroyed) {
    // Only the prefix counts, with a number of one or more digits after it. Surface anchors and
    // picture targets have other names and are left alone.
    EXPECT_TRUE(XARController::IsPlacementAnchorName("MyPlacementAnchor_1"));
    EXPECT_TRUE(XARController::IsPlacementAnchorName("MyPlacementAnchor_12"));
    EXPECT_FALSE(XARController::IsPlacementAnchorName("SurfaceAnchor"));
    EXPECT_FALSE(XARController::IsPlacementAnchorName("UserTarget-0"));
    EnterByButton();
    TapDesk();
    // An anchor someone else made survives the next placement.
    HitTestResult where{{4, 0, 4}, Quaternion::identity};
    AnchorBehaviour* other = ar->devicePoseTracker()->CreatePlaneAnchor("OtherAnchor", where);
    ASSERT_NE(other, nullptr);
    Ref<GameObject> otherObject(other->gameObject());
    // This reference is kept aside because the next placement puts a new anchor into
    // surfaceAnchor.
    Ref<GameObject> firstAnchor = ar->surfaceAnchor;
    ar->SwitchMode(1);
    ar->ARSurfaceConfrim(HitTestResult{{-3, 0, 2}, Quaternion::identity});
    // The frames give the removal of the old anchor time to take effect before the weak references
    // are read.
    Frames(3);
    EXPECT_FALSE(firstAnchor);
    EXPECT_TRUE(otherObject);
    EXPECT_TRUE(ar->surfaceAnchor);
}

}  // namespace
}  // namespace QentGame::Testing
