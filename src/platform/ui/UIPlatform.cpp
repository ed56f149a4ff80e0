/*
 * Adapts the engine's Screen and Input to what the UI consumes, building a fresh PointerFrame on
 * each call and keeping no state of its own between frames.
 */
#include "platform/ui/UIPlatform.h"

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"

namespace Qent {

float UIPlatform::screenWidth() {
    return static_cast<float>(Screen::width());
}
float UIPlatform::screenHeight() {
    return static_cast<float>(Screen::height());
}

PointerFrame UIPlatform::pointer() {
    PointerFrame f;
    Vector3 p = Input::mousePosition();
    f.position = Vector2(p.x, p.y);
    f.down = Input::GetMouseButtonDown(0);
    f.held = Input::GetMouseButton(0);
    f.up = Input::GetMouseButtonUp(0);
    f.typed = Input::inputString();
    // Editing keys arrive as keys, not as typed text; fields read them as the control characters.
    if (Input::GetKeyDown(KeyCode::Backspace) && f.typed.find('\b') == std::string::npos) f.typed += '\b';
    // Added only when the typed text holds neither line-end character, so an Enter that arrives
    // both as a key and as text counts once.
    if (Input::GetKeyDown(KeyCode::Return) && f.typed.find_first_of("\r\n") == std::string::npos)
        f.typed += '\n';
    // Keys pressed in the same frame are reported in this table's order, not in the order they
    // were struck.
    const std::pair<KeyCode, EditKey> edits[] = {{KeyCode::LeftArrow, EditKey::Left},
                                                 {KeyCode::RightArrow, EditKey::Right},
                                                 {KeyCode::Home, EditKey::Home},
                                                 {KeyCode::End, EditKey::End},
                                                 {KeyCode::Delete, EditKey::Delete}};
    for (const auto& [key, edit] : edits) {
        if (Input::GetKeyDown(key)) f.edits.push_back(edit);
    }
    const bool control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    // Control has only to be held, while A must go down this frame, so holding both selects once.
    if (control && Input::GetKeyDown(KeyCode::A)) f.edits.push_back(EditKey::SelectAll);
    f.extend = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    return f;
}

}  // namespace Qent
