// The game's interface is laid out for a portrait screen. Whatever shape the window takes, the game
// gets a portrait frame of it, every button of the ready panel stands inside that frame, and a click
// where the player sees a button reaches it: headless through the window's pointer mapping, and in a
// real window through real mouse events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/MainSceneFixture.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/ScreenFrame.h"
#include "platform/engine/Screen.h"

namespace QentGame::Testing {
namespace {

using Qent::ScreenFrame;

// Width over height, 0.5625. A wider window gets side bars, and a window at or below this ratio is
// used whole.
constexpr float kPortrait = 9.0f / 16.0f;

// The frame keeps the full height and narrows to height times the ratio: 800 * 0.5625 gives 450,
// leaving (800 - 450) / 2 = 175 on the left. For 1000x700 the width 393.75 becomes 394, so x is
// 303.
TEST(ScreenFrame, KeepsAPortraitFrameCentredInWideWindows) {
    struct Case {
        int w, h;
        ScreenFrame want;
    };
    const std::vector<Case> cases = {
        {540, 960, {0, 0, 540, 960}},     // the portrait window is the frame
        {400, 1000, {0, 0, 400, 1000}},   // taller still: the whole window
        {800, 800, {175, 0, 450, 800}},   // square
        {1000, 700, {303, 0, 394, 700}},  // landscape
    };
    for (const Case& c : cases) {
        const ScreenFrame f = ScreenFrame::Fit(c.w, c.h, kPortrait);
        EXPECT_EQ(f.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(f.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(f.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(f.height, c.want.height) << c.w << "x" << c.h;
    }
    // A ratio of 0 means no limit, so even a landscape window is its own frame.
    const ScreenFrame whole = ScreenFrame::Fit(1000, 700, 0.0f);
    EXPECT_EQ(whole.width, 1000);
    EXPECT_EQ(whole.x, 0);
}

TEST(ScreenFrame, PointsBesideTheFrameAreOutsideAndClampedOntoIt) {
    const ScreenFrame f = ScreenFrame::Fit(1000, 700, kPortrait);
    // ToFrame rewrites its arguments in place. The frame starts at x = 303, so 313.5 becomes 10.5,
    // while y stays as it is because the frame touches the bottom edge.
    float x = 303.5f + 10.0f, y = 20.0f;
    EXPECT_TRUE(f.ToFrame(x, y));
    EXPECT_FLOAT_EQ(x, 10.5f);
    EXPECT_FLOAT_EQ(y, 20.0f);
    // 100 lies left of 303 and 990 lies right of 303 + 394 = 697. Both return false, yet x is
    // still moved to the nearest edge, so a caller has to look at the result and not just at the
    // coordinates.
    x = 100.0f, y = 350.0f;
    EXPECT_FALSE(f.ToFrame(x, y));
    EXPECT_FLOAT_EQ(x, 0.0f);
    x = 990.0f, y = 350.0f;
    EXPECT_FALSE(f.ToFrame(x, y));
    // Strictly less than the width: the clamped point must still fall on the last pixel column,
    // not one past it.
    EXPECT_LT(x, 394.0f);
}

// The name becomes the suffix of the test name, so it has to be unique and made of characters
// GoogleTest accepts there.
struct WindowShape {
    const char* name;
    int width, height;
};

const std::vector<WindowShape> kShapes = {
    {"Portrait", 540, 960},
    {"Square", 800, 800},
    {"Landscape", 1000, 700},
};

// These are looked up by object name in the loaded scene, so renaming a button there fails the
// tests at the null check.
const std::vector<const char*> kReadyButtons = {"PlayButton",       "LevelsButton",      "SticksButton",
                                                "StoreButton",      "TwoPlayersButton",  "ReadyOptionsButton",
                                                "LeaderboardButton"};

// The rectangle of an object lies inside the game's screen.
bool InsideScreen(Qent::GameObject* go) {
    // An object without a RectTransform, or one under no canvas, has no screen rectangle to judge
    // and counts as outside.
    auto* rect = dynamic_cast<Qent::RectTransform*>(go->transform());
    Qent::Canvas* canvas = go->GetComponentInParent<Qent::Canvas>();
    if (!rect || !canvas) return false;
    Qent::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    for (const Qent::Vector3& c : corners) {
        // Corners go from world to screen space before the comparison. Half a pixel of slack on
        // each side absorbs rounding for a button that sits exactly on the edge.
        const Qent::Vector2 p = canvas->WorldToScreen(c);
        if (p.x < -0.5f || p.y < -0.5f || p.x > static_cast<float>(Qent::Screen::width()) + 0.5f ||
            p.y > static_cast<float>(Qent::Screen::height()) + 0.5f)
            return false;
    }
    return true;
}

class InterfaceInWindow : public MainSceneTest, public ::testing::WithParamInterface<WindowShape> {
protected:
    // Window pixels (y down) of a point of the game's screen.
    static void ToWindow(const ScreenFrame& f, int windowHeight, Qent::Vector2 at, int& wx, int& wy) {
        // Shifts by the frame's corner and flips y, since the game counts up from the bottom and
        // the window down from the top. In a 700 pixel high window with f.y = 0, a game y of 100
        // becomes row 599.
        wx = static_cast<int>(at.x) + f.x;
        wy = windowHeight - 1 - (static_cast<int>(at.y) + f.y);
    }
};

TEST_P(InterfaceInWindow, EveryReadyButtonIsInsideAndAClickWhereItShowsReachesIt) {
    const WindowShape shape = GetParam();
    const ScreenFrame frame = ScreenFrame::Fit(shape.width, shape.height, kPortrait);
    // The game's screen takes the frame's size, not the window's, and does so before the scene is
    // entered.
    Qent::Screen::SetResolution(frame.width, frame.height);
    EnterMainScene();
    for (const char* name : kReadyButtons) {
        Qent::GameObject* go = Qent::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_TRUE(InsideScreen(go)) << name << " runs off the screen";
        EXPECT_TRUE(Pressable(go->GetComponent<Qent::Button>())) << name << " cannot be pressed";
    }
    // The player clicks the two-player button where the window shows it.
    Qent::Vector2 at;
    ASSERT_TRUE(CentreOf(Qent::GameObject::Find("TwoPlayersButton"), at));
    int wx = 0, wy = 0;
    ToWindow(frame, shape.height, at, wx, wy);
    // Takes the middle of the clicked pixel and flips y back up: row 599 of 700 gives 100.5,
    // within a pixel of where the button's centre was. ToFrame then removes the frame's offset,
    // which closes the round trip.
    float x = static_cast<float>(wx) + 0.5f;
    float y = static_cast<float>(shape.height) - (static_cast<float>(wy) + 0.5f);
    ASSERT_TRUE(frame.ToFrame(x, y));
    TapAt(Qent::Vector2(x, y));
    // Either result proves that the click arrived: the button may lead to the help dialog or
    // straight to the two-player menu.
    EXPECT_TRUE(flow->helpDialog->activeSelf() || flow->PanelShown(Panel::kTwoPlayerMenu))
        << "the click did not reach the two-player button";
}

INSTANTIATE_TEST_SUITE_P(Shapes, InterfaceInWindow, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// The same in a real window, with mouse events the window turns into game input.
class DesktopWindowedGame : public MainSceneTest, public ::testing::WithParamInterface<WindowShape> {
protected:
    // The base fixture goes first because Open needs its engine. The window gets the same ratio
    // limit as the headless test, so both work with the same frame.
    void SetUp() override {
        if (!Qent::DesktopApp::DisplayAvailable()) GTEST_SKIP() << "no display";
        MainSceneTest::SetUp();
        Qent::DesktopOptions o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        o.audio = false;
        o.paced = false;
        o.maxAspect = kPortrait;
        std::string error;
        ASSERT_TRUE(app_.Open(*engine, std::move(o), error)) << error;
    }
    // The window closes before the base fixture tears down the engine it was opened on. GoogleTest
    // calls this after a skip in SetUp too, when nothing has been opened.
    void TearDown() override {
        app_.Close();
        MainSceneTest::TearDown();
    }

    // Tests the condition before each frame and once more after the last, so a change made by the
    // final frame still counts. The limit is in frames, not in time.
    bool RunWindowUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            app_.Frame();
        }
        return done();
    }

    // Only queues the event, which takes effect when a later Frame handles it. Coordinates are
    // window pixels with y down, and the window is the one whose GL context is current. SDL copies
    // the event, so a local is enough.
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    Qent::DesktopApp app_;
};

TEST_P(DesktopWindowedGame, TheWholeReadyPanelShowsAndTakesClicks) {
    const WindowShape shape = GetParam();
    const ScreenFrame& frame = app_.window()->frame();
    EXPECT_EQ(Qent::Screen::width(), frame.width);
    EXPECT_EQ(Qent::Screen::height(), frame.height);
    // Rounding to whole pixels can push the ratio slightly over the limit: 394 / 700 is about
    // 0.5629.
    EXPECT_LE(static_cast<float>(frame.width) / static_cast<float>(frame.height), kPortrait + 0.01f);

    Qent::SceneManager::LoadScene("IntroScene");
    // The controller is tested for null before it is used, as the scene may not have created it
    // yet. Waiting for LoadingPanel to go as well keeps the clicks below from landing while it is
    // still there.
    ASSERT_TRUE(RunWindowUntil(
        [] {
            const MainController* f = MainController::Instance.Get();
            return Qent::SceneManager::GetActiveSceneName() == "MainScene" && f && f->PanelShown(1) &&
                   !Qent::GameObject::Find("LoadingPanel");
        },
        900));
    flow = MainController::Instance.Get();
    for (const char* name : kReadyButtons) {
        Qent::GameObject* go = Qent::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_TRUE(InsideScreen(go)) << name << " runs off the window at " << shape.name;
    }
    // A click beside the frame (when there is a side) touches nothing.
    if (frame.x > 4) {
        PushMouse(SDL_MOUSEBUTTONDOWN, frame.x / 2, shape.height / 2);
        PushMouse(SDL_MOUSEBUTTONUP, frame.x / 2, shape.height / 2);
        for (int i = 0; i < 3; ++i) app_.Frame();
        EXPECT_TRUE(flow->PanelShown(Panel::kReady));
    }
    Qent::Vector2 at;
    ASSERT_TRUE(CentreOf(Qent::GameObject::Find("TwoPlayersButton"), at));
    // The same mapping as ToWindow without the vertical offset, which is 0 because the frame fills
    // the height in each of these shapes.
    const int wx = static_cast<int>(at.x) + frame.x;
    const int wy = shape.height - 1 - static_cast<int>(at.y);
    PushMouse(SDL_MOUSEBUTTONDOWN, wx, wy);
    // A frame between press and release lets the game see the button held down before it comes up.
    app_.Frame();
    PushMouse(SDL_MOUSEBUTTONUP, wx, wy);
    EXPECT_TRUE(RunWindowUntil(
        [&] { return flow->helpDialog->activeSelf() || flow->PanelShown(Panel::kTwoPlayerMenu); }, 10))
        << "the click on the two-player button did not reach it at " << shape.name;
}

// Named so that the windowed run of the screenshot script picks it up.
INSTANTIATE_TEST_SUITE_P(DesktopWindowed, DesktopWindowedGame, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace QentGame::Testing
