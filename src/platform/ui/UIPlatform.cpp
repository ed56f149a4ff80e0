#include "platform/ui/UIPlatform.h"

// The screen and input services land separately from the object model; until they do, the UI runs on
// the headless default screen with no pointer.
#if __has_include("platform/engine/Screen.h") && __has_include("platform/engine/Input.h")
#define QENT_UI_HAS_SERVICES 1
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#else
#define QENT_UI_HAS_SERVICES 0
#endif

namespace Qent {

#if QENT_UI_HAS_SERVICES

float UIPlatform::screenWidth() { return static_cast<float>(Screen::width()); }
float UIPlatform::screenHeight() { return static_cast<float>(Screen::height()); }

PointerFrame UIPlatform::pointer() {
    PointerFrame f;
    Vector3 p = Input::mousePosition();
    f.position = Vector2(p.x, p.y);
    f.down = Input::GetMouseButtonDown(0);
    f.held = Input::GetMouseButton(0);
    f.up = Input::GetMouseButtonUp(0);
    f.typed = Input::inputString();
    return f;
}

#else

float UIPlatform::screenWidth() { return 1080.0f; }
float UIPlatform::screenHeight() { return 1920.0f; }
PointerFrame UIPlatform::pointer() { return PointerFrame{}; }

#endif

}  // namespace Qent
