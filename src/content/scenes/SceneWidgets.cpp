/*
 * Builds interface pieces from nested rectangles: the placing helpers create the object, and the
 * others add an image, text or button to it. ActionButton combines most of them into a clickable
 * face with a rim, picture, caption and dispatcher. Children are created in the order they should
 * be drawn, so a later one lies over an earlier one. The returned pointers let a scene adjust the
 * piece further.
 */
#include "content/art/ButtonIcons.h"
#include "content/scenes/SceneWidgets.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "flow/BtnManager.h"
#include "shell/I18NText.h"
#include "shell/TextPlate.h"

namespace QentGame::Widgets {

using namespace Qent;

namespace {

constexpr const char* kIconFolder = "Qent/Images/Btn/Btn_";
constexpr float kEdgeWidth = 8.0f;

RectTransform* Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

}  // namespace

// Both anchors are the same point, so the rectangle keeps its size whatever the parent's size is.
// The pivot is left as created.
GameObject* Place(const char* name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Rect(go)->SetAnchors(anchor, anchor);
    Rect(go)->SetSize(size);
    Rect(go)->SetAnchoredPosition(at);
    return go;
}

// The anchors span the whole parent and the size delta of zero adds nothing, so the child follows
// the parent when it is resized.
GameObject* Stretch(const char* name, Transform* parent) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Rect(go)->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    Rect(go)->SetSizeDelta(Vector2(0, 0));
    Rect(go)->SetAnchoredPosition(Vector2(0, 0));
    return go;
}

Image* Fill(GameObject* go, const Color& color, bool takesPointer) {
    auto* image = go->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = takesPointer;
    return image;
}

// The strips are filled without taking the pointer, so a press on the rim still reaches the
// button's face.
void Edge(GameObject* button) {
    GameObject* edge = Stretch("Edge", button->transform());
    // left, bottom, right, top: each strip hugs one side of the button.
    const Vector2 mins[4] = {{0, 0}, {0, 0}, {1, 0}, {0, 1}};
    const Vector2 maxs[4] = {{0, 1}, {1, 0}, {1, 1}, {1, 1}};
    const Vector2 pivots[4] = {{0, 0.5f}, {0.5f, 0}, {1, 0.5f}, {0.5f, 1}};
    for (int i = 0; i < 4; ++i) {
        GameObject* strip = GameObject::CreateUI("Strip", edge->transform());
        RectTransform* r = Rect(strip);
        r->SetAnchors(mins[i], maxs[i]);
        r->SetPivot(pivots[i]);
        // Even strips are the left and right sides, odd ones bottom and top. The zero adds nothing
        // to the anchored span, so on a 460 x 120 button strip 0 is 8 x 120 and strip 1 is 460 x
        // 8. The pivot on the same side keeps each strip inside the button.
        r->SetSizeDelta(i % 2 == 0 ? Vector2(kEdgeWidth, 0) : Vector2(0, kEdgeWidth));
        r->SetAnchoredPosition(Vector2(0, 0));
        Fill(strip, kEdge);
    }
}

Image* CoinIcon(Transform* parent, Vector2 anchor, Vector2 at, float size) {
    Image* coin = Fill(Place("CoinIcon", parent, anchor, at, Vector2(size, size)), Color::white);
    coin->sprite = Resources::Load<Sprite>(ButtonIcons::PathOf("Coin"));
    return coin;
}

GameObject* Plate(const char* name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* plate = Place(name, parent, anchor, at, size);
    Fill(plate, kPlate);
    return plate;
}

namespace {

// Centred white text on `go`; a "^" text is a translation key.
Text* AddText(GameObject* go, const std::string& text, int fontSize) {
    auto* label = go->AddComponent<Text>();
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::white;
    label->text = text;
    if (!text.empty() && text[0] == '^') go->AddComponent<I18NText>();
    return label;
}

}  // namespace

Text* Label(const char* name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size, int fontSize,
            const std::string& text) {
    return AddText(Place(name, parent, anchor, at, size), text, fontSize);
}

Text* PlatedLabel(const char* name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size, int fontSize,
                  const std::string& text) {
    // The requested place goes to the plate; the label is then centred on it at the same size.
    // Moving the plate therefore moves both.
    GameObject* plate = Plate((std::string(name) + "Plate").c_str(), parent, anchor, at, size);
    Text* label = Label(name, plate->transform(), kCentre, Vector2(0, 0), size, fontSize, text);
    plate->AddComponent<TextPlate>()->text = Ref<Text>(label);
    return label;
}

Text* Caption(GameObject* go, const std::string& text, int fontSize) {
    return AddText(Stretch("Text", go->transform()), text, fontSize);
}

BtnManager* ActionButton(Transform* parent, const ButtonSpec& spec, const ButtonNumbers& numbers) {
    GameObject* go = Place(spec.name, parent, spec.anchor, spec.at, spec.size);
    Image* face = Fill(go, spec.color, true);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(face);
    // A button with a face of its own gets the dark rim; a picture button's picture carries its own.
    if (spec.color.a > 0.5f) Edge(go);
    // The picture is a square of 0.7 times the button's height: 84 for a height of 120. With the
    // icon flag but no picture name the image stays without a sprite, and a picture name without
    // the flag is ignored.
    if (spec.icon) {
        GameObject* icon = Place("Image", go->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0),
                                 Vector2(spec.size.y * 0.7f, spec.size.y * 0.7f));
        Image* picture = Fill(icon, Color::white);
        if (spec.picture) picture->sprite = Resources::Load<Sprite>(std::string(kIconFolder) + spec.picture);
    }
    // Height alone picks the font size: a button 120 high gets 44, one 90 high gets 36.
    if (!spec.caption.empty()) Caption(go, spec.caption, spec.size.y >= 120 ? 44 : 36);
    auto* dispatcher = go->AddComponent<BtnManager>();
    dispatcher->actionId = numbers.actionId;
    dispatcher->panelState = numbers.panelState;
    dispatcher->targetScene = numbers.targetScene;
    dispatcher->soundMode = numbers.soundMode;
    return dispatcher;
}

}  // namespace QentGame::Widgets
