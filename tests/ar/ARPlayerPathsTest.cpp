// The AR view off its plain paths, walked as a player walks them in the real main scene: looking away
// and switching modes, a picture lost before a desk placement, a picture after a desk, the scenery of
// the normal view, the options menu's torch and camera, the tracker's noise and a device that refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ARSceneFixture.h"
#include "ar/ARTargetShake.h"
#include "ar/DefaultInitializationErrorHandler.h"
#include "ar/MenuAnimator.h"
#include "ar/MenuOptions.h"
#include "platform/ar/ARCameraDevice.h"
#include "platform/ar/CameraImage.h"
#include "platform/ar/ImageTargetBehaviour.h"
#include "platform/ar/Trackable.h"
#include "platform/core/Log.h"
#include "platform/engine/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"
#include "platform/services/Adverts.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/GameLanguage.h"
#include "shell/GlobalHelper.h"
#include "shell/I18N.h"

using namespace Qent;

namespace QentGame::Testing {
namespace {

class ARPlayerPathsTest : public ARSceneTest {
protected:
    // The place button on the picture, with the frames of the placement.
    void PlaceOnPictureByButton() {
        LookAtWholePicture();
        ASSERT_TRUE(RunUntil([&] { return ar->frameQualityLevel == 2; }, 10));
        flow->startEnabled = 1;  // cleared again by the round this placement starts
        ASSERT_TRUE(TapObject("Place"));
        ASSERT_TRUE(RunUntil([&] { return flow->startEnabled == 0; }, 30)) << "no round started";
    }

    // How much of the board is switched off: renderers, 3D texts and colliders.
    int UndrawnBoardParts() const {
        int off = 0;
        for (Renderer* r : ar->board->GetComponentsInChildren<Renderer>(true)) off += r->enabled() ? 0 : 1;
        for (TextMesh* t : ar->board->GetComponentsInChildren<TextMesh>(true)) off += t->enabled() ? 0 : 1;
        for (Collider* c : ar->board->GetComponentsInChildren<Collider>(true)) off += c->enabled() ? 0 : 1;
        return off;
    }

    MenuOptions* OpenMenu() {
        OpenMenuByDoubleTap();
        return FindObjectOfType<MenuOptions>(true);
    }

    static bool TargetFound(const ImageTargetBehaviour* t) {
        const TrackingStatus s = t->currentStatus();
        return s == TrackingStatus::Tracked || s == TrackingStatus::ExtendedTracked;
    }

    static std::string Tr(const char* key) { return I18N::Instance()->Translate(key); }
};

// Looked away while on the desk, then the picture: the red light and OK doing nothing, not an OK that
// throws the help away and reloads the scene 100 frames later.
TEST_F(ARPlayerPathsTest, APoorFrameSeenInSurfaceModeStillHoldsThePlaceButtonOnThePicture) {
    EnterByButton();
    ASSERT_EQ(ar->frameQualityLevel, 2);  // the picture was in view when the camera came on
    LookAway();
    Frames(2);
    ASSERT_TRUE(TapObject("Mode"));
    ASSERT_EQ(ar->arMode, 0);
    EXPECT_EQ(ar->frameQualityLevel, 0);
    EXPECT_EQ(ar->statusImage->color, ar->statusColors[0]);
    EXPECT_EQ(ar->helpText->text, Tr("^ar_help_0_find"));
    LogCapture log;
    Ref<XARController> before(ar);
    ASSERT_TRUE(TapObject("Place"));
    Frames(120);
    EXPECT_FALSE(log.Contains("Cannot build new target, due to poor camera image quality"));
    ASSERT_TRUE(before) << "the main scene was loaded again";
    EXPECT_TRUE(ar->helpPanel->activeSelf());
    EXPECT_EQ(flow->startEnabled, 1);
}

// The other way round: the picture came back into view while on the desk; the green light that
// greets the picture mode means OK works.
TEST_F(ARPlayerPathsTest, APictureFoundInSurfaceModeLightsGreenAndPlacesOnThePicture) {
    EnterByButton();
    ASSERT_TRUE(TapObject("Mode"));
    LookAway();
    Frames(2);
    ASSERT_EQ(ar->frameQualityLevel, 0);
    ASSERT_TRUE(TapObject("Mode"));
    ASSERT_EQ(ar->arMode, 1);
    LookAtWholePicture();
    Frames(2);
    ASSERT_TRUE(TapObject("Mode"));
    ASSERT_EQ(ar->arMode, 0);
    EXPECT_EQ(ar->frameQualityLevel, 2);
    EXPECT_EQ(ar->statusImage->color, ar->statusColors[2]);
    EXPECT_EQ(ar->helpText->text, Tr("^ar_help_0_finded"));
    ASSERT_TRUE(TapObject("Place"));
    ASSERT_TRUE(RunUntil([&] { return flow->startEnabled == 0; }, 30)) << "OK placed nothing";
    EXPECT_TRUE(ar->board->IsChildOf(ar->currentTarget->transform()));
}

// Desk, picture, the picture lost, desk again: the new round runs on a whole board.
TEST_F(ARPlayerPathsTest, ADeskPlacementAfterALostPictureDrawsTheWholeBoard) {
    EnterByButton();
    TapDesk();
    WaitForBall();
    ASSERT_TRUE(TapObject("Mode"));
    PlaceOnPictureByButton();
    ImageTargetBehaviour* picture = ar->currentTarget.Get();
    // With extended tracking off (the menu's toggle) a look away loses the picture and the board on it.
    picture->trackable()->StopExtendedTracking();
    LookAway();
    Frames(2);
    ASSERT_FALSE(TargetFound(picture));
    ASSERT_GT(UndrawnBoardParts(), 0);
    WaitForBall();
    ASSERT_TRUE(TapObject("Mode"));
    ASSERT_EQ(ar->arMode, 1);
    TapDesk();
    EXPECT_EQ(ar->contentRoot->parent(), ar->surfaceAnchor->transform());
    EXPECT_EQ(UndrawnBoardParts(), 0);
    // Entering the view again (the content root reset) draws it whole too.
    ar->SwitchMode(0);
    PlaceOnPictureByButton();
    ar->currentTarget->trackable()->StopExtendedTracking();
    LookAway();
    Frames(2);
    ASSERT_GT(UndrawnBoardParts(), 0);
    ar->EnterAR();
    EXPECT_EQ(UndrawnBoardParts(), 0);
}

// The first picture placed after a desk placement keeps its extended tracking: a look away leaves the
// board where it was, drawn.
TEST_F(ARPlayerPathsTest, APictureAfterADeskPlacementGetsExtendedTracking) {
    EnterByButton();
    TapDesk();
    WaitForBall();
    ASSERT_TRUE(TapObject("Mode"));
    LogCapture log;
    PlaceOnPictureByButton();
    ImageTargetBehaviour* picture = ar->currentTarget.Get();
    EXPECT_TRUE(picture->trackable()->extendedTracking());
    EXPECT_TRUE(log.Contains("Extended Tracking successfully enabled for " + picture->gameObject()->name));
    LookAway();
    Frames(3);
    EXPECT_EQ(picture->currentStatus(), TrackingStatus::ExtendedTracked);
    EXPECT_EQ(UndrawnBoardParts(), 0);
}

// The home screen's flyer and the star field belong to the normal view.
TEST_F(ARPlayerPathsTest, TheNormalViewsSceneryStepsAsideInTheARView) {
    GameObject* flyer = GameObject::Find("HomeFlyer");
    GameObject* stars = GameObject::Find("StarField");
    ASSERT_NE(flyer, nullptr);
    ASSERT_NE(stars, nullptr);
    ASSERT_TRUE(flyer->activeInHierarchy());
    ASSERT_TRUE(stars->activeInHierarchy());
    EnterByButton();
    EXPECT_FALSE(flyer->activeInHierarchy());
    EXPECT_FALSE(stars->activeInHierarchy());
    TapDesk();
    WaitForBall();
    EXPECT_FALSE(flyer->activeInHierarchy());
    ASSERT_TRUE(TapObject("LeaveARButton"));
    EXPECT_TRUE(flyer->activeInHierarchy());
    EXPECT_TRUE(stars->activeInHierarchy());
    // The stars live on into the next scene: a scene left from the AR view shows them again.
    ar->EnterAR();
    ASSERT_FALSE(stars->activeInHierarchy());
    Ref<GameObject> kept(stars);
    SceneManager::LoadScene("StickScene");
    Frames(3);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->activeInHierarchy());
}

// The back camera's torch lights the picture and its toggle shows it; the front camera has none.
TEST_F(ARPlayerPathsTest, TheFlashToggleShowsTheTorchAsItIs) {
    EnterByButton();
    MenuOptions* options = OpenMenu();
    Toggle* flash = options->FindToggle("Flash");
    Toggle* front = options->FindToggle("FrontCamera");
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(front, nullptr);
    ASSERT_FALSE(flash->isOn());
    const auto brightness = [] {
        double sum = 0;
        for (const Color32& p : CameraImage::texture()->GetPixels32()) sum += p.r + p.g + p.b;
        return sum / static_cast<double>(CameraImage::texture()->GetPixels32().size());
    };
    LookAtWholePicture();
    Frames(2);
    const double dark = brightness();
    ASSERT_TRUE(TapObject("Flash"));
    EXPECT_TRUE(ARCameraDevice::Instance().torchOn());
    EXPECT_TRUE(flash->isOn());
    EXPECT_TRUE(flash->graphic->enabled());
    Frames(2);
    EXPECT_GT(brightness(), dark * 1.2) << "the torch does not light the picture";
    ASSERT_TRUE(TapObject("FrontCamera"));
    EXPECT_EQ(ARCameraDevice::Instance().direction(), CameraDirection::Front);
    EXPECT_TRUE(front->isOn());
    EXPECT_FALSE(flash->isOn());
    ASSERT_TRUE(TapObject("Flash"));  // refused: the front camera has no torch
    EXPECT_FALSE(ARCameraDevice::Instance().torchOn());
    EXPECT_FALSE(flash->isOn());
    EXPECT_FALSE(flash->graphic->enabled());
    ASSERT_TRUE(TapObject("FrontCamera"));
    ASSERT_TRUE(TapObject("Flash"));
    EXPECT_TRUE(ARCameraDevice::Instance().torchOn());
    EXPECT_TRUE(flash->isOn());
}

// A camera that will not turn to the player: the switch is refused, the back camera comes back, and
// the toggles say so, the torch's included (the stop before the switch put it out).
TEST_F(ARPlayerPathsTest, ARefusedCameraSwitchKeepsTheBackCameraAndTheTogglesTrue) {
    ASSERT_TRUE(ARSimulation::InjectFault("no-camera-restart"));
    EnterByButton();
    MenuOptions* options = OpenMenu();
    ASSERT_TRUE(TapObject("Flash"));
    ASSERT_TRUE(ARCameraDevice::Instance().torchOn());
    ASSERT_TRUE(TapObject("FrontCamera"));
    EXPECT_TRUE(ARCameraDevice::Instance().isRunning());
    EXPECT_NE(ARCameraDevice::Instance().direction(), CameraDirection::Front);
    EXPECT_FALSE(options->FindToggle("FrontCamera")->isOn());
    EXPECT_FALSE(ARCameraDevice::Instance().torchOn());
    EXPECT_FALSE(options->FindToggle("Flash")->isOn());
    LookAtWholePicture();
    EXPECT_TRUE(RunUntil([&] { return ar->frameQualityLevel == 2 || ar->arMode == 1; }, 10));
}

// Every row of the options menu reads in the player's language, whichever of the fourteen it is.
TEST_F(ARPlayerPathsTest, TheOptionsMenuSpeaksEveryLanguage) {
    EnterByButton();
    OpenMenu();
    const std::pair<const char*, const char*> rows[] = {{"Autofocus", "^ar_autofocus"},
                                                        {"Flash", "^ar_flash"},
                                                        {"FrontCamera", "^ar_front_camera"},
                                                        {"Extended", "^ar_extended"},
                                                        {"UserDefinedTargets", "^ar_user_targets"},
                                                        {"About", "^about"},
                                                        {"Close", "^close"},
                                                        {"AROptionsMenu", "^ar_options"}};
    for (GameLanguage lang : kAllGameLanguages) {
        I18N::Instance()->SetLanguage(lang);
        Frames(1);
        for (const auto& [name, key] : rows) {
            GameObject* row = GameObject::Find(name);
            ASSERT_NE(row, nullptr) << name;
            const Text* label = row->GetComponentInChildren<Text>();
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->text, Tr(key)) << name << " in " << GameLanguageCode(lang);
            EXPECT_NE(label->text.find_first_not_of(' '), std::string::npos);
        }
    }
}

// The advert stand-in's overlay too: its title, its buttons and the end of its countdown.
TEST_F(ARPlayerPathsTest, TheAdvertStandInSpeaksThePlayersLanguage) {
    struct ServicesBack {
        ~ServicesBack() { Services::ResetForTests(); }  // the script outlives the engine
    } back;
    I18N::Instance()->SetLanguage(GameLanguage::DE);
    Adverts::Script().useOverlay = true;
    Adverts::Script().videoSeconds = 0.5f;
    GlobalHelper::Instance->StartAdverts();  // the tests' start-up leaves the adverts out
    ASSERT_TRUE(RunUntil([] { return GlobalHelper::IsRewardedVideoReady(); }, 30));
    GlobalHelper::ShowRewardedVideo(kRewardHints);
    ASSERT_TRUE(RunUntil([] { return GameObject::Find("RewardedVideoOverlay") != nullptr; }, 10));
    const auto textOf = [](const char* path) {
        GameObject* go = GameObject::Find("RewardedVideoOverlay");
        Transform* t = go ? go->transform()->Find(path) : nullptr;
        const Text* text = t ? t->GetComponentInChildren<Text>() : nullptr;
        return text ? text->text : std::string("(none)");
    };
    EXPECT_EQ(textOf("Title"), "Video-Werbung");
    EXPECT_EQ(textOf("FinishButton"), "Beenden");
    EXPECT_EQ(textOf("SkipButton"), "Überspringen");
    Frames(60);
    EXPECT_EQ(textOf("Countdown"), "Fertig");
}

// Smoothing takes most of the tracker's shake out of the board on the picture.
TEST_F(ARPlayerPathsTest, SmoothingCalmsTheBoardOnAShakingPicture) {
    EnterByButton();
    ASSERT_TRUE(TapObject("Mode"));
    PlaceOnPictureByButton();
    auto* shake = ar->currentTarget->GetComponent<ARTargetShake>();
    ASSERT_TRUE(RunUntil([&] { return shake->smoothing; }, 60));
    // The board's far corner moves most when the pose turns.
    const Vector3 corner(6, 0, 6);
    const auto shakeOver = [&](int frames) {
        Vector3 last = ar->board->TransformPoint(corner);
        double sum = 0;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const Vector3 now = ar->board->TransformPoint(corner);
            sum += (now - last).magnitude();
            last = now;
        }
        return sum / frames;
    };
    Frames(30);  // settled on the picture
    const double smoothed = shakeOver(240);
    shake->smoothing = false;
    const double raw = shakeOver(240);
    std::printf("board corner shake per frame: raw %.4f, smoothed %.4f (world units)\n", raw, smoothed);
    EXPECT_GT(raw, 0.01) << "the tracker's pose does not shake";
    EXPECT_LT(smoothed, raw * 0.4);
}

// A device that fails to start shows the error screen with its code, and logs an error line.
struct InitCase {
    const char* fault;
    const char* codeName;
    int code;
};

class ARInitFaults : public ARPlayerPathsTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(ARInitFaults, ShowTheErrorScreenAndLogAnError) {
    const InitCase& c = GetParam();
    ASSERT_TRUE(ARSimulation::InjectFault(c.fault));
    LogCapture log;
    ASSERT_TRUE(TapObject("ARButton"));
    Frames(5);
    auto* popup = FindObjectOfType<DefaultInitializationErrorHandler>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->errorOccurred);
    EXPECT_NE(popup->errorMessage.find(c.codeName), std::string::npos) << popup->errorMessage;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "code " + std::to_string(c.code) + "\n\n" + c.codeName));
    EXPECT_FALSE(ar->arStarted);
}

INSTANTIATE_TEST_SUITE_P(Codes, ARInitFaults,
                         ::testing::Values(InitCase{"init-error", "INIT ERROR", -1},
                                           InitCase{"device-not-supported", "INIT DEVICE NOT SUPPORTED", -2},
                                           InitCase{"no-camera-access", "INIT NO CAMERA ACCESS", -3},
                                           InitCase{"external-device", "INIT EXTERNAL DEVICE NOT DETECTED",
                                                    -10}),
                         [](const auto& info) {
                             std::string n = info.param.fault;
                             std::erase(n, '-');
                             return n;
                         });

// The refusals of a working device, each where the player meets it.
class ARRefusals;
struct RefusalCase {
    const char* fault;
    void (*check)(ARRefusals& t, XARController& ar);
};

class ARRefusals : public ARPlayerPathsTest, public ::testing::WithParamInterface<RefusalCase> {
public:
    using ARPlayerPathsTest::OpenMenu;
    using ARSceneTest::flow;
    using ARSceneTest::Frames;
    using ARSceneTest::LookAtDesk;
    using ARSceneTest::TapAt;
    using ARSceneTest::TapObject;
};

TEST_P(ARRefusals, ReachThePlayer) {
    ASSERT_TRUE(ARSimulation::InjectFault(GetParam().fault));
    ASSERT_TRUE(TapObject("ARButton"));
    ASSERT_TRUE(RunUntil([&] { return ar->arStarted; }, 20));
    Frames(3);
    GetParam().check(*this, *ar);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ARRefusals,
    ::testing::Values(RefusalCase{"no-surfaces",
                                  [](ARRefusals& t, XARController& ar) {
                                      EXPECT_FALSE(ar.surfaceSupported);
                                      EXPECT_EQ(ar.arMode, 0);  // the picture only
                                      ASSERT_TRUE(t.TapObject("Mode"));
                                      EXPECT_EQ(ar.arMode, 0);
                                  }},
                      RefusalCase{"no-focus",
                                  [](ARRefusals& t, XARController&) {
                                      MenuOptions* options = t.OpenMenu();
                                      EXPECT_FALSE(options->FindToggle("Autofocus")->isOn());
                                      EXPECT_EQ(ARCameraDevice::Instance().focusMode(), FocusMode::Normal);
                                  }},
                      RefusalCase{"no-torch",
                                  [](ARRefusals& t, XARController&) {
                                      MenuOptions* options = t.OpenMenu();
                                      ASSERT_TRUE(t.TapObject("Flash"));
                                      EXPECT_FALSE(options->FindToggle("Flash")->isOn());
                                      EXPECT_FALSE(ARCameraDevice::Instance().torchOn());
                                  }},
                      RefusalCase{"no-anchor",
                                  [](ARRefusals& t, XARController& ar) {
                                      t.LookAtDesk();
                                      t.Frames(1);
                                      t.TapAt(Vector2(Screen::width() * 0.5f, Screen::height() * 0.5f));
                                      t.Frames(30);
                                      EXPECT_FALSE(ar.boardPlaced);
                                      EXPECT_EQ(t.flow->startEnabled,
                                                1);  // no round on a board that is nowhere
                                  }}),
    [](const auto& info) {
        std::string n = info.param.fault;
        std::erase(n, '-');
        return n;
    });

}  // namespace
}  // namespace QentGame::Testing
