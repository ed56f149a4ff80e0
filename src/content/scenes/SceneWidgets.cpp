#include "content/scenes/SceneWidgets.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/BtnManager.h"
#include "shell/I18NText.h"

namespace QentGame::Widgets {

using namespace Qent;

namespace {

RectTransform* Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

}  // namespace

GameObject* Place(const char* name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Rect(go)->SetAnchors(anchor, anchor);
    Rect(go)->SetSize(size);
    Rect(go)->SetAnchoredPosition(at);
    return go;
}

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

Text* Label(const char* name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size, int fontSize,
            const std::string& text) {
    GameObject* go = Place(name, parent, anchor, at, size);
    auto* label = go->AddComponent<Text>();
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::white;
    label->text = text;
    if (!text.empty() && text[0] == '^') go->AddComponent<I18NText>();
    return label;
}

Text* Caption(GameObject* go, const std::string& text, int fontSize) {
    GameObject* child = Stretch("Text", go->transform());
    auto* label = child->AddComponent<Text>();
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::white;
    label->text = text;
    if (!text.empty() && text[0] == '^') child->AddComponent<I18NText>();
    return label;
}

BtnManager* ActionButton(Transform* parent, const ButtonSpec& spec) {
    GameObject* go = Place(spec.name, parent, spec.anchor, spec.at, spec.size);
    Image* face = Fill(go, spec.color, true);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(face);
    if (spec.icon) {
        GameObject* icon = Place("Image", go->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0),
                                 Vector2(spec.size.y * 0.7f, spec.size.y * 0.7f));
        Fill(icon, Color::white);
    }
    if (!spec.caption.empty()) Caption(go, spec.caption, spec.size.y >= 120 ? 44 : 36);
    auto* dispatcher = go->AddComponent<BtnManager>();
    dispatcher->actionId = spec.actionId;
    dispatcher->panelState = spec.panelState;
    dispatcher->targetScene = spec.targetScene;
    dispatcher->soundMode = spec.soundMode;
    return dispatcher;
}

}  // namespace QentGame::Widgets
