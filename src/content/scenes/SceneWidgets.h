#pragma once
// The few building blocks the interface scenes are laid out with: placed and stretched rectangles,
// labels (a text starting with "^" is a translation key and gets translated), images and buttons
// that carry their dispatcher numbers.
#include <string>

#include "platform/core/Math.h"
#include "shell/ButtonActions.h"
#include "shell/FlowPort.h"

namespace Qent {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Qent

namespace QentGame {

class BtnManager;

namespace Widgets {

// The interface's colours.
inline const Qent::Color kGreen(0.30f, 0.78f, 0.45f, 1.0f);
inline const Qent::Color kBlue(0.30f, 0.62f, 0.90f, 1.0f);
inline const Qent::Color kGold(0.96f, 0.75f, 0.30f, 1.0f);
inline const Qent::Color kRed(0.90f, 0.38f, 0.34f, 1.0f);
inline const Qent::Color kGrey(0.45f, 0.48f, 0.55f, 1.0f);
inline const Qent::Color kCard(0.18f, 0.22f, 0.32f, 0.95f);
inline const Qent::Color kShade(0.0f, 0.0f, 0.0f, 0.55f);
inline const Qent::Color kFaint(1.0f, 1.0f, 1.0f, 0.2f);
inline const Qent::Vector2 kCentre(0.5f, 0.5f);

// A rectangle of `size` at `at` from `anchor` (a point of the parent, (0, 0) bottom-left).
Qent::GameObject* Place(const char* name, Qent::Transform* parent, Qent::Vector2 anchor, Qent::Vector2 at,
                        Qent::Vector2 size);
// Fills the parent.
Qent::GameObject* Stretch(const char* name, Qent::Transform* parent);
Qent::Image* Fill(Qent::GameObject* go, const Qent::Color& color, bool takesPointer = false);

Qent::Text* Label(const char* name, Qent::Transform* parent, Qent::Vector2 anchor, Qent::Vector2 at,
                  Qent::Vector2 size, int fontSize, const std::string& text);
// A label under `go` that fills it.
Qent::Text* Caption(Qent::GameObject* go, const std::string& text, int fontSize);

struct ButtonSpec {
    const char* name;
    Qent::Vector2 anchor;
    Qent::Vector2 at;
    Qent::Vector2 size;
    Qent::Color color;
    std::string caption;            // empty: no label
    bool icon = false;              // a child "Image" for a picture, drawn over the button
    const char* picture = nullptr;  // its first picture: a button icon name ("Options", "Back", ...)
};

// What a click does, as the BtnManager reads it. Written with designated initialisers in the scenes,
// so each number says which of the four it is.
struct ButtonNumbers {
    int actionId = 0;
    int panelState = -1;
    int targetScene = 0;
    ClickSound soundMode = kClickFirst;
};

// Image, Button and BtnManager on one object, with its optional "Image" and "Text" children.
BtnManager* ActionButton(Qent::Transform* parent, const ButtonSpec& spec, const ButtonNumbers& numbers = {});

}  // namespace Widgets
}  // namespace QentGame
