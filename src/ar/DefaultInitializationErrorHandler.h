#pragma once
// When the tracking package fails to start (no camera permission, unsupported device, ...), a full-screen
// pop-up drawn with the immediate-mode GUI names the error and offers one "Close" button that quits.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/GUIStyle.h"

namespace Qent {
class Texture2D;
}

namespace QentGame {

class DefaultInitializationErrorHandler : public Qent::Component {
public:
    static constexpr const char* kTitle = "AR Initialization Error";
    static constexpr float kBaselineDpi = 160.0f;  // the density the font sizes are given for

    std::string errorMessage;
    bool errorOccurred = false;
    Qent::GUIStyle bodyStyle, headerStyle, footerStyle;
    std::shared_ptr<Qent::Texture2D> bodyTexture, headerTexture, footerTexture;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnGUI() override;

    void OnInitError(int code);
    void SetErrorCode(int code);

    // The pop-up's body for a code (the code's name in red, then the message); empty for codes the
    // package does not define. Logs the error without the colour tags when it builds one.
    static std::string BuildErrorMessage(int code);
    // Font sizes grow on screens whose shorter side is over 4 inches.
    static bool IsLargeScreen(int width, int height, float dpi);
    void BuildStyles();

private:
    int callbackId_ = 0;
};

}  // namespace QentGame
