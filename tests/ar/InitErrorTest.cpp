/*
 * Checks what the player sees when AR fails to start. An error code becomes a message with a red
 * title, which is also logged with the tags removed. The message then appears in one of two ways:
 * a window drawn with immediate GUI commands, or a text on a canvas of the scene. Tests of a whole
 * start set the simulated error before StartAR, with the handler already in place. The others call
 * the message, style and screen size functions directly.
 */
#include <gtest/gtest.h>

#include "ARUnitFixture.h"
#include "ar/DefaultInitializationErrorHandler.h"
#include "ar/InitErrorHandler.h"
#include "platform/ar/ARSimulation.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Text.h"

using namespace Qent;

namespace QentGame::Testing {
namespace {

struct ErrorCase {
    int code;
    const char* name;   // shown in red
    const char* words;  // part of the message
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.code;
}

class InitErrorMessage : public ARUnitTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(InitErrorMessage, NamesTheCodeInRedAndLogsItWithoutTags) {
    const ErrorCase& c = GetParam();
    LogCapture log;
    const std::string body = DefaultInitializationErrorHandler::BuildErrorMessage(c.code);
    // rfind limited to position 0 means "starts with": the title must open the message, followed
    // by one blank line.
    EXPECT_EQ(body.rfind(std::string("<color=red>") + c.name + "</color>\n\n", 0), 0u) << body;
    EXPECT_NE(body.find(c.words), std::string::npos);
    // Building the message is what logs it, as exactly one error, so each extra call to
    // BuildErrorMessage adds another entry.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const std::string line = log.Entries().back().message;
    EXPECT_EQ(line.find("<color"), std::string::npos);
    EXPECT_NE(line.find(std::string(c.name) + "\n\n"), std::string::npos);
    // The numeric code is looked for in the log line only, not in the message for the player.
    EXPECT_NE(line.find(std::to_string(c.code)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Codes, InitErrorMessage,
                         ::testing::Values(ErrorCase{-10, "INIT EXTERNAL DEVICE NOT DETECTED", "docked"},
                                           ErrorCase{-3, "INIT NO CAMERA ACCESS",
                                                     "Settings > Privacy > Camera > "},
                                           ErrorCase{-2, "INIT DEVICE NOT SUPPORTED", "not supported"},
                                           ErrorCase{-1, "INIT ERROR", "Failed to initialize"}));

TEST_F(ARUnitTest, TheCameraAccessMessageNamesTheProduct) {
    const std::string body = DefaultInitializationErrorHandler::BuildErrorMessage(-3);
    EXPECT_NE(body.find("Camera > " + Application::productName() + "\nAlso verify"), std::string::npos);
}

TEST_F(ARUnitTest, AFailedStartShowsThePopUpWithAHeaderBodyAndCloseButton) {
    ARSimulation::faults().initError = -2;
    auto* handler = GameObject::Create("Errors")->AddComponent<DefaultInitializationErrorHandler>();
    StartAR();
    // The window is drawn as part of a frame, so its commands are read after one more step.
    Frames(1);
    EXPECT_TRUE(handler->errorOccurred);
    const auto& cmds = GUI::Commands();
    // The order is fixed: window, header, body, button. The body begins an eighth of the way down
    // the screen, by whole number division.
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].kind, GUICommandKind::Window);
    EXPECT_EQ(cmds[0].rect.width, static_cast<float>(Screen::width()));
    EXPECT_EQ(cmds[2].text, handler->errorMessage);
    EXPECT_EQ(cmds[2].rect.y, static_cast<float>(Screen::height() / 8));
    EXPECT_EQ(cmds[3].kind, GUICommandKind::Button);
    EXPECT_EQ(cmds[3].text, "Close");
}

// An unlisted code still counts as a failure and opens the pop-up, only with no text to show.
TEST_F(ARUnitTest, AnUnknownCodeShowsThePopUpWithAnEmptyBody) {
    auto* handler = GameObject::Create("Errors")->AddComponent<DefaultInitializationErrorHandler>();
    handler->OnInitError(-99);
    EXPECT_TRUE(handler->errorOccurred);
    EXPECT_TRUE(handler->errorMessage.empty());
    handler->OnInitError(0);  // success is no error
    // Cleared by hand, because the earlier error had set the flag; only from false can the next
    // call show that code 0 does not raise it.
    handler->errorOccurred = false;
    handler->OnInitError(0);
    EXPECT_FALSE(handler->errorOccurred);
}

// The expected sizes are 18, 24 and 28 times dpi / 160, doubled on a large screen and rounded
// down. At 420 dpi the body is 18 * 2.625 = 47.25, so 47. At 160 dpi the same pixels make a large
// screen, giving 18 * 1 * 2 = 36. The tablet gets 18 * 2 * 2 = 72.
TEST_F(ARUnitTest, FontSizesDoubleOnScreensOverFourInches) {
    struct Case {
        int w, h;
        float dpi;
        int body, header, footer;
    };
    // A phone (2.6 inches across), the same pixels at a low density (6.75), a tablet (5), a small phone.
    for (const Case& c : {Case{1080, 1920, 420, 47, 63, 73}, Case{1080, 1920, 160, 36, 48, 56},
                          Case{1600, 2560, 320, 72, 96, 112}, Case{720, 1280, 320, 36, 48, 56}}) {
        Screen::SetResolution(c.w, c.h);
        Screen::SetDpi(c.dpi);
        auto* handler = GameObject::Create("Errors")->AddComponent<DefaultInitializationErrorHandler>();
        handler->BuildStyles();
        EXPECT_EQ(handler->bodyStyle.fontSize, c.body) << c.w << "x" << c.h << "@" << c.dpi;
        EXPECT_EQ(handler->headerStyle.fontSize, c.header) << c.w << "x" << c.h << "@" << c.dpi;
        EXPECT_EQ(handler->footerStyle.fontSize, c.footer) << c.w << "x" << c.h << "@" << c.dpi;
        EXPECT_EQ(handler->footerStyle.normal.textColor, Color::white);
    }
    // Resolution and density are set on the static Screen, so without this reset they would carry
    // over into later tests.
    Screen::ResetForTests();
}

TEST_F(ARUnitTest, AScreenReportingNoDensityReadsAsTheBaselineOne) {
    // At 160 dpi these widths are 3, about 4.4 and 6.75 inches, so both sides of the four inch
    // limit are compared.
    for (const int w : {480, 700, 1080})
        EXPECT_EQ(DefaultInitializationErrorHandler::IsLargeScreen(w, 1920, 0.0f),
                  DefaultInitializationErrorHandler::IsLargeScreen(w, 1920, 160.0f))
            << w;
    EXPECT_TRUE(DefaultInitializationErrorHandler::IsLargeScreen(1080, 1920, 0.0f));  // 6.75 inches at 160
}

TEST_F(ARUnitTest, TheCanvasVariantWritesTheMessageAndShowsItsCanvas) {
    GameObject* canvasObject = GameObject::CreateUI("ErrorCanvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    // Starts hidden, so that seeing it enabled at the end proves the handler showed it.
    canvas->SetEnabled(false);
    auto* text = GameObject::CreateUI("Message", canvasObject->transform())->AddComponent<Text>();
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);  // Awake waits until the text is set
    auto* handler = holder->AddComponent<InitErrorHandler>();
    // Only the text is assigned; the handler has to find the canvas above it by itself, which the
    // check of errorCanvas confirms.
    handler->errorText = Ref<Text>(text);
    holder->SetActive(true);
    ARSimulation::faults().initError = -1;
    StartAR();
    EXPECT_EQ(handler->errorCanvas.Get(), canvas);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(text->text, DefaultInitializationErrorHandler::BuildErrorMessage(-1));
}

}  // namespace
}  // namespace QentGame::Testing
