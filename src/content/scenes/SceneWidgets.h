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

// The interface's colours. Button faces are deep enough for their white captions (at least 3:1) and
// bright enough to stand out on the dark screens and cards; on the bright play backgrounds the dark
// edge every button carries does. Texts that stand on the play background sit on a plate.
inline const Qent::Color kGreen(0.14f, 0.60f, 0.30f, 1.0f);
inline const Qent::Color kBlue(0.22f, 0.50f, 0.84f, 1.0f);
inline const Qent::Color kGold(0.96f, 0.75f, 0.30f, 1.0f);   // coins; too bright for a white caption
inline const Qent::Color kAmber(0.78f, 0.49f, 0.06f, 1.0f);  // the gold of buttons
inline const Qent::Color kRed(0.90f, 0.38f, 0.34f, 1.0f);
inline const Qent::Color kGrey(0.48f, 0.51f, 0.58f, 1.0f);
inline const Qent::Color kCard(0.10f, 0.12f, 0.19f, 0.96f);
inline const Qent::Color kShade(0.0f, 0.0f, 0.0f, 0.75f);
inline const Qent::Color kFaint(1.0f, 1.0f, 1.0f, 0.2f);
inline const Qent::Color kEdge(0.04f, 0.05f, 0.08f, 1.0f);
inline const Qent::Color kPlate(0.08f, 0.10f, 0.16f, 0.85f);
inline const Qent::Color kInk(0.06f, 0.07f, 0.11f, 1.0f);  // text straight on the play background
inline const Qent::Vector2 kCentre(0.5f, 0.5f);

// A rectangle of `size` at `at` from `anchor` (a point of the parent, (0, 0) bottom-left).
Qent::GameObject* Place(const char* name, Qent::Transform* parent, Qent::Vector2 anchor, Qent::Vector2 at,
                        Qent::Vector2 size);
// Fills the parent.
Qent::GameObject* Stretch(const char* name, Qent::Transform* parent);
Qent::Image* Fill(Qent::GameObject* go, const Qent::Color& color, bool takesPointer = false);
// The dark rim of a button: four thin strips along the inside of its rectangle.
void Edge(Qent::GameObject* button);
// The coin picture of the coin counters (a gold coin with a dark rim, so it shows on the yellow
// background too).
Qent::Image* CoinIcon(Qent::Transform* parent, Qent::Vector2 anchor, Qent::Vector2 at, float size);
// A dark backing for texts that stand on the play background, so they read on every colour it takes
// (and on the camera's picture in AR); the texts laid on it come after it.
Qent::GameObject* Plate(const char* name, Qent::Transform* parent, Qent::Vector2 anchor, Qent::Vector2 at,
                        Qent::Vector2 size);

Qent::Text* Label(const char* name, Qent::Transform* parent, Qent::Vector2 anchor, Qent::Vector2 at,
                  Qent::Vector2 size, int fontSize, const std::string& text);
// A label on a plate of its own size (see Plate), its child; the plate shows only while the label has
// something to read.
Qent::Text* PlatedLabel(const char* name, Qent::Transform* parent, Qent::Vector2 anchor, Qent::Vector2 at,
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

// Image, Button and BtnManager on one object, with its edge and its optional "Image" and "Text" children.
BtnManager* ActionButton(Qent::Transform* parent, const ButtonSpec& spec, const ButtonNumbers& numbers = {});

}  // namespace Widgets
}  // namespace QentGame
