// Scratch: captures AR states in a real window.
#include <SDL.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "content/MainSceneFixture.h"
#include "ar/XARController.h"
#include "ar/MenuAnimator.h"
#include "ar/TapHandler.h"
#include "gameplay/PlayerGameManager.h"
#include "platform/ar/ARSimulation.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GLRenderer.h"
#include "platform/desktop/PngWriter.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Slider.h"
#include "shell/I18N.h"
namespace QentGame::Testing {
namespace {
// The name prefixes the PNG files and also serves as the test name's suffix.
struct Shape { const char* name; int w, h; };
class ZProbe : public MainSceneTest, public ::testing::WithParamInterface<Shape> {
protected:
    // The base fixture comes first because Open takes its engine. The ratio limit leaves 540x960
    // whole and narrows the wider windows to a portrait frame.
    void SetUp() override {
        MainSceneTest::SetUp();
        Qent::DesktopOptions o;
        o.width = GetParam().w; o.height = GetParam().h; o.audio = false; o.paced = false; o.maxAspect = 9.0f/16.0f;
        std::string error;
        ASSERT_TRUE(app_.Open(*engine, std::move(o), error)) << error;
    }
    // Closes the window while the engine it was opened on still exists.
    void TearDown() override { app_.Close(); MainSceneTest::TearDown(); }
    void F(int n) { for (int i = 0; i < n; ++i) app_.Frame(); }
    // Checks before every frame and once after the last. The condition may act as well as test:
    // one below dismisses a card each time it is asked.
    bool Until(const std::function<bool()>& d, int m) { for (int i = 0; i < m; ++i) { if (d()) return true; app_.Frame(); } return d(); }
    // Steps one frame so recent changes take effect, then renders again and reads that image back.
    // The file goes to PROBE_DIR, or /tmp when unset, under a name such as p_1_search.png.
    void Shot(const std::string& tag) {
        app_.Frame();
        Qent::CapturedImage image;
        app_.renderer()->RenderFrame();
        ASSERT_TRUE(app_.renderer()->ReadPixels(image));
        std::string dir = std::getenv("PROBE_DIR") ? std::getenv("PROBE_DIR") : "/tmp";
        Qent::PngWriter::Write(dir + "/" + GetParam().name + "_" + tag + ".png", image);
    }
    Qent::DesktopApp app_;
};
TEST_P(ZProbe, States) {
    // The language is stored before the scene loads, so the interface starts up with it.
    if (const char* l = std::getenv("PROBE_LANG")) Qent::PlayerPrefs::SetString("GameLanguage", l);
    Qent::SceneManager::LoadScene("IntroScene");
    ASSERT_TRUE(Until([] { const MainController* f = MainController::Instance.Get();
        return Qent::SceneManager::GetActiveSceneName() == "MainScene" && f && f->PanelShown(1) && !Qent::GameObject::Find("LoadingPanel"); }, 900));
    flow = MainController::Instance.Get(); play = PlayerController::Instance.Get();
    XARController* ar = XARController::Instance.Get();
    ar->EnterAR();
    ASSERT_TRUE(Until([&] { return ar->arStarted && ar->arMode == 1; }, 30));
    // Places the simulated camera and gives the AR view 90 frames to follow before the capture and
    // the placement.
    Qent::ARSimulation::LookFrom({0, 10, -10}, {2, 0, 3});
    F(90); Shot("1_search");
    ar->ConfirmPlacement();
    ASSERT_TRUE(Until([&] { return flow->startEnabled == 0; }, 60));
    F(30); Shot("2_mission");
    // The mission card is dismissed whenever it is found showing, since it may appear some frames
    // after the wait begins. The wait ends once pourState is 0.
    Until([&] { if (play->missionOverlay && play->missionOverlay->activeSelf()) play->DismissMissionCard(); return play->pourState == 0; }, 600);
    F(30); Shot("3_round");
    play->gameManager->SliderARScaledClick(); F(5); Shot("4_slider");
    // Captures the slider at the top of its range, then moves it to 0.4 so the later captures are
    // not taken at the extreme.
    play->gameManager->slider->SetNormalizedValue(1.0f); F(5); Shot("5_slidermax");
    play->gameManager->slider->SetNormalizedValue(0.4f); F(2);
    play->gameManager->SliderARScaledClick(); F(5);
    flow->ChangeState(kStateOptions); F(30); Shot("6_options");
    // The options are closed first, so that they do not show in the next capture.
    flow->ClosePopup(); F(10);
    flow->ChangeState(kStateContinueOffer); F(30); Shot("7_continue");
    flow->ChangeState(kStateResult); F(60); Shot("8_result");
    Qent::FindObjectOfType<MenuAnimator>(true)->Show(); F(30); Shot("9_armenu_result");
    // Hides the menu again before the ready panel is captured.
    Qent::FindObjectOfType<MenuAnimator>(true)->Hide(); F(30);
    flow->ChangeState(kStateReady); F(30); Shot("10_ready");
    ar->SwitchMode(0); F(30); Shot("11_image");
}
INSTANTIATE_TEST_SUITE_P(P, ZProbe, ::testing::Values(Shape{"p", 540, 960}, Shape{"l", 1000, 700}, Shape{"s", 400, 400}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
}  // namespace QentGame::Testing
