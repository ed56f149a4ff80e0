/*
 * Listens for the AR session's init error, turns the code into a message and then draws a
 * full-screen window over the scene on every GUI pass. The error callback only stores the text and
 * sets errorOccurred; OnGUI does the drawing and builds the styles itself if the error came before
 * Start. BuildErrorMessage is static and keeps no state, so the canvas-based handler uses it for
 * the same text.
 */
#include "ar/DefaultInitializationErrorHandler.h"

#include <algorithm>

#include "platform/ar/ARSession.h"
#include "platform/ar/ARTypes.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Screen.h"
#include "platform/render/Font.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/GUI.h"

namespace QentGame {

using namespace Qent;

namespace {

// The empty string for an unlisted code is a signal: BuildErrorMessage then returns empty too and
// logs nothing.
std::string MessageFor(int code) {
    switch (code) {
        case ARInitError::ExternalDeviceNotDetected:
            return "Failed to initialize the AR tracking: this device is not docked with the required "
                   "external "
                   "hardware.";
        case ARInitError::NoCameraAccess:
            return "User denied Camera access to this app.\nTo restore, enable Camera access in Settings:\n"
                   "Settings > Privacy > Camera > " +
                   Application::productName() +
                   "\nAlso verify that the Camera is enabled in:\nSettings > General > Restrictions.";
        case ARInitError::DeviceNotSupported:
            return "Failed to initialize the AR tracking because this device is not supported.";
        case ARInitError::Error:
            return "Failed to initialize the AR tracking.";
        default:
            return {};
    }
}

// Searches from the start after each removal, so a match formed by joining the two sides is
// removed as well. The text to remove must not be empty: an empty one is found at 0 every time and
// the loop would not end.
void EraseAll(std::string& s, const std::string& what) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what)) s.erase(at, what.size());
}

// The texture is also handed out through the last parameter, so the component keeps it; OnGUI
// takes a null bodyTexture to mean that the styles are not built yet.
GUIStyle MakeStyle(const Color& background, const Color& text, int fontSize,
                   std::shared_ptr<Texture2D>& texture) {
    texture = Texture2D::Solid(background);
    GUIStyle s;
    s.normal.background = texture;
    s.normal.textColor = text;
    s.font = Font::Default();
    s.fontSize = fontSize;
    s.wordWrap = true;
    s.alignment = TextAnchor::MiddleCenter;
    s.padding = RectOffset{40, 40, 0, 0};
    return s;
}

}  // namespace

std::string DefaultInitializationErrorHandler::BuildErrorMessage(int code) {
    const std::string message = MessageFor(code);
    if (message.empty()) return {};
    std::string name = InitErrorName(code);
    std::replace(name.begin(), name.end(), '_', ' ');
    const std::string body = "<color=red>" + name + "</color>\n\n" + message;
    // The log gets a copy without the colour tags, while the returned body keeps them for the
    // label.
    std::string plain = body;
    EraseAll(plain, "<color=red>");
    EraseAll(plain, "</color>");
    LogError("AR initialization failed with code " + std::to_string(code) + "\n\n" + plain);
    return body;
}

bool DefaultInitializationErrorHandler::IsLargeScreen(int width, int height, float dpi) {
    // Written as a negated test so that NaN falls back to the baseline along with zero and
    // negative values. The shorter side decides: 1080 x 1920 at 480 dpi gives 2.25 inches, not
    // large; 1536 x 2048 at 264 dpi gives about 5.8, large. Exactly 4 is not large.
    if (!(dpi > 0.0f)) dpi = kBaselineDpi;
    return static_cast<float>(std::min(width, height)) / dpi > 4.0f;
}

void DefaultInitializationErrorHandler::Awake() {
    Ref<DefaultInitializationErrorHandler> self(this);
    callbackId_ = ARSession::onInitError().Add([self](int code) {
        if (self) self->OnInitError(code);
    });
}

void DefaultInitializationErrorHandler::Start() {
    BuildStyles();
}

void DefaultInitializationErrorHandler::OnDestroy() {
    ARSession::onInitError().Remove(callbackId_);
}

void DefaultInitializationErrorHandler::BuildStyles() {
    // A screen that reports no density is taken at the baseline one.
    const float dpi = Screen::dpi() > 0.0f ? Screen::dpi() : kBaselineDpi;
    const bool large = IsLargeScreen(Screen::width(), Screen::height(), dpi);
    // Scales a size given for 160 dpi to this screen and cuts off the fraction. At 320 dpi a size
    // of 18 becomes 36, or 72 on a large screen.
    auto size = [&](int small) {
        return static_cast<int>(static_cast<float>(large ? small * 2 : small) * dpi / kBaselineDpi);
    };
    bodyStyle = MakeStyle(Color::white, Color::black, size(18), bodyTexture);
    headerStyle =
        MakeStyle(Color(220 / 255.0f, 220 / 255.0f, 220 / 255.0f, 1), Color::black, size(24), headerTexture);
    footerStyle = MakeStyle(Color(35 / 255.0f, 178 / 255.0f, 0, 1), Color::white, size(28), footerTexture);
}

void DefaultInitializationErrorHandler::OnInitError(int code) {
    // Code 0 reports success, so no window opens.
    if (code == 0) return;
    SetErrorCode(code);
    errorOccurred = true;
}

void DefaultInitializationErrorHandler::SetErrorCode(int code) {
    std::string body = BuildErrorMessage(code);
    // An unlisted code keeps the earlier message, but OnInitError still opens the window.
    if (!body.empty()) errorMessage = std::move(body);
}

void DefaultInitializationErrorHandler::OnGUI() {
    if (!errorOccurred) return;
    if (!bodyTexture) BuildStyles();  // an error before this component's first frame
    // The window is split into eighths: one for the title, six for the message, one for the
    // button. The division drops the remainder, and the button is placed from the bottom edge, so
    // the spare pixels fall above it. With a height of 1925 an eighth is 240, the message ends at
    // 1680 and the button starts at 1685.
    const int w = Screen::width(), h = Screen::height();
    const float fw = static_cast<float>(w), eighth = static_cast<float>(h / 8);
    GUI::Window(
        0, Rect(0, 0, fw, static_cast<float>(h)),
        [&](int) {
            GUI::Label(Rect(0, 0, fw, eighth), kTitle, headerStyle);
            GUI::Label(Rect(0, eighth, fw, eighth * 6), errorMessage, bodyStyle);
            if (GUI::Button(Rect(0, static_cast<float>(h) - eighth, fw, eighth), "Close", footerStyle))
                Application::Quit();
        },
        "");
}

}  // namespace QentGame
