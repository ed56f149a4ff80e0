/*
 * Feeds raw pointer, key and text events into the engine's input queue and steps whole frames, so
 * the route from input to the UI controls and immediate-mode GUI is tested end to end. Events are
 * queued first and take effect in a later engine step, which is why the tests step between a press
 * and its result. Input and screen size are shared static state, so the fixture resets them around
 * each test.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/GUI.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace Qent;
using QentTest::UITest;

namespace {

class EngineInputTest : public UITest {
public:
    EngineInputTest() {
        Input::ResetForTests();
        InputFeed::Clear();
    }
    ~EngineInputTest() override {
        // Runs before the base fixture is torn down. The screen is reset too because one test
        // changes the resolution.
        Input::ResetForTests();
        Screen::ResetForTests();
    }
};

TEST_F(EngineInputTest, ClicksFromTheEnginesInputReachButtonsBeforeUpdate) {
    Image* img = Box("play", Vector2(0, -200), Vector2(300, 120));
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Vector2 at = Screen(Vector2(0, -200));
    // Both events are queued before a single step, yet a press and its release are handed out in
    // separate frames, so the click comes with the second step.
    InputFeed::PointerDown(at.x, at.y);
    InputFeed::PointerUp(at.x, at.y);
    engine.Step();
    EXPECT_EQ(clicks, 0);  // the release waits for the next frame
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    engine.Step();
    EXPECT_EQ(clicks, 1);
    // Without a button event, a plain move must also refresh what the pointer is over.
    InputFeed::PointerMove(1, 1);
    engine.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(EngineInputTest, TypedTextAndEditingKeysReachTheFocusedField) {
    Image* bg = Box("field", Vector2::zero, Vector2(300, 50));
    auto* field = bg->gameObject()->AddComponent<InputField>();
    std::string ended;
    field->onEndEdit.Add([&](const std::string& s) { ended = s; });
    Vector2 at = Screen(Vector2::zero);
    InputFeed::PointerDown(at.x, at.y);
    engine.Step();
    InputFeed::PointerUp(at.x, at.y);
    engine.Step();
    ASSERT_TRUE(field->isFocused());
    InputFeed::Text("Zoe");
    engine.Step();
    InputFeed::Key(KeyCode::Backspace, true);
    engine.Step();
    InputFeed::Key(KeyCode::Backspace, false);
    // Backspace has already turned Zoe into Zo; return then ends the edit and reports that text.
    InputFeed::Key(KeyCode::Return, true);
    engine.Step();
    EXPECT_EQ(ended, "Zo");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(EngineInputTest, ScreenResizeRescalesTheCanvasAndKeepsAnchoredLayouts) {
    Image* corner = Box("corner", Vector2::zero, Vector2(100, 100));
    RectTransform* rt = corner->rectTransform();
    // Anchor and pivot both sit at the top right, so at offset zero the box's corner must coincide
    // with the screen's corner at any size.
    rt->SetAnchors(Vector2(1, 1), Vector2(1, 1));
    rt->SetPivot(Vector2(1, 1));
    rt->SetAnchoredPosition(Vector2::zero);
    Screen::SetResolution(540, 960);
    engine.Step();
    // The canvas is scaled by width against a reference of 1024 units, so the new height of 960
    // does not enter.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 540.0f / 1024.0f);
    Vector2 q[4];
    ASSERT_TRUE(corner->ScreenCorners(q));
    EXPECT_NEAR(q[2].x, 540.0f, 1e-2f);
    EXPECT_NEAR(q[2].y, 960.0f, 1e-2f);
    EXPECT_EQ(rt->anchoredPosition(), Vector2::zero);
}

// Draws a full-screen error window as immediate-mode calls every GUI pass.
class ErrorWindow : public Component {
public:
    GUIStyle body, footer;
    int closes = 0;
    void OnGUI() override {
        float w = static_cast<float>(Qent::Screen::width());
        float h = static_cast<float>(Qent::Screen::height());
        GUI::Window(
            0, Rect(0, 0, w, h),
            [&](int) {
                // The screen is cut into eighths: the label takes six of them below an empty top
                // strip, and the button takes the last.
                GUI::Label(Rect(0, h / 8, w, h / 8 * 6), "<color=red>NO CAMERA</color>\n\nmessage", body);
                if (GUI::Button(Rect(0, h - h / 8, w, h / 8), "Close", footer)) ++closes;
            },
            "");
    }
};

TEST_F(EngineInputTest, ImmediateModeCommandsAreCollectedPerFrameAndButtonsAnswerClicks) {
    auto* win = GameObject::Create("errors")->AddComponent<ErrorWindow>();
    win->body.wordWrap = true;
    win->body.alignment = TextAnchor::MiddleCenter;
    win->body.padding = RectOffset{40, 40, 0, 0};
    // Copied after the body is set up, so the footer inherits its wrapping, alignment and padding
    // and changes just colour and size.
    win->footer = win->body;
    win->footer.normal.textColor = Color::white;
    win->footer.fontSize = 28;
    engine.Step();
    const auto& cmds = GUI::Commands();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].kind, GUICommandKind::Window);
    EXPECT_EQ(cmds[1].kind, GUICommandKind::Label);
    EXPECT_TRUE(cmds[1].style.wordWrap);
    EXPECT_EQ(cmds[1].style.padding.left, 40);
    EXPECT_EQ(cmds[2].kind, GUICommandKind::Button);
    EXPECT_EQ(cmds[2].text, "Close");
    EXPECT_EQ(cmds[2].style.fontSize, 28);
    EXPECT_FLOAT_EQ(cmds[2].rect.y, 1920.0f - 240.0f);
    // The button's rectangle is at the bottom of the screen (GUI y runs down, input y runs up).
    InputFeed::PointerDown(540, 100);
    // Input y 100 on a 1920 high screen is GUI y 1820, inside the button's 1680 to 1920. The press
    // alone closes nothing.
    engine.Step();
    EXPECT_EQ(win->closes, 0);
    InputFeed::PointerUp(540, 100);
    engine.Step();
    EXPECT_EQ(win->closes, 1);
    // A further frame without input shows that the click is answered once and not repeated.
    engine.Step();
    EXPECT_EQ(win->closes, 1);
    // Pressed on the label, released on the button: not a press of the button.
    InputFeed::PointerDown(540, 900);
    // Input y 900 is GUI y 1020, inside the label, which runs from 240 to 1680.
    engine.Step();
    InputFeed::PointerUp(540, 100);
    engine.Step();
    EXPECT_EQ(win->closes, 1);
    Destroy(win->gameObject());
    engine.Step();
    engine.Step();
    // The list is built anew per frame, so once the window is gone nothing is left in it.
    EXPECT_TRUE(GUI::Commands().empty());
}

}  // namespace
