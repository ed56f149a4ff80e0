/*
 * Builds the shared overlay canvas and the panels, boxes, labels and buttons placed on it.
 * OverlayCanvas makes the canvas on demand and hands out the same one until it is destroyed or the
 * engine ends; callers parent their widgets to its transform. Each widget is a new UI object
 * positioned through its RectTransform, and a button is composed from a box and a label.
 */
#include "platform/services/ServiceUI.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/services/ServicePump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Qent {

namespace {
Ref<Canvas> g_canvas{nullptr};
}  // namespace

// The cast is unchecked, so the object must have a RectTransform; the callers here pass objects
// just made by GameObject::CreateUI.
RectTransform* ServiceUI::RT(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

Canvas* ServiceUI::OverlayCanvas() {
    // A canvas already marked destroyed isn't reused, even if the reference still resolves; a new
    // one is made below.
    if (Canvas* c = g_canvas.Get(); c && !IsDestroyed(c)) return c;
    if (!Engine::Current()) return nullptr;
    // The flag outlives the engine because ServicePump keeps its teardown list; without it each
    // new canvas would add another cleanup.
    static bool cleanup = false;
    if (!cleanup) {
        cleanup = true;
        ServicePump::OnTeardown([] { g_canvas = Ref<Canvas>(nullptr); });
    }
    GameObject* go = GameObject::CreateUI("ServiceOverlayCanvas");
    DontDestroyOnLoad(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->Refresh();
    g_canvas = Ref<Canvas>(canvas);
    return canvas;
}

Image* ServiceUI::FullPanel(Transform* parent, const std::string& name, Color color) {
    GameObject* go = GameObject::CreateUI(name, parent);
    RectTransform* rt = RT(go);
    // Anchors at opposite corners with a zero size delta make the panel take its parent's size and
    // follow it when it changes.
    rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rt->SetSizeDelta(Vector2::zero);
    rt->SetAnchoredPosition(Vector2::zero);
    auto* image = go->AddComponent<Image>();
    image->color = color;
    return image;
}

Image* ServiceUI::Box(Transform* parent, const std::string& name, Vector2 offset, Vector2 size, Color color) {
    GameObject* go = GameObject::CreateUI(name, parent);
    // No anchors are set, so the centred placement relies on the defaults of a new UI object.
    RT(go)->SetSizeDelta(size);
    RT(go)->SetAnchoredPosition(offset);
    auto* image = go->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* ServiceUI::Label(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                       Vector2 offset, Vector2 size, Color color) {
    GameObject* go = GameObject::CreateUI(name, parent);
    RT(go)->SetSizeDelta(size);
    RT(go)->SetAnchoredPosition(offset);
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = color;
    // Service texts come from callers and may hold anything; show them as they are.
    label->supportRichText = false;
    return label;
}

Button* ServiceUI::MakeButton(Transform* parent, const std::string& name, const std::string& label,
                              Vector2 offset, Vector2 size, std::function<void()> onClick) {
    Image* face = Box(parent, name, offset, size, Color(0.22f, 0.45f, 0.85f, 1.0f));
    auto* button = face->gameObject()->AddComponent<Button>();
    // The box's image serves as the button's target graphic, so the coloured face is the part tied
    // to the button.
    button->targetGraphic = Ref<Graphic>(face);
    if (onClick) button->onClick.Add(std::move(onClick));
    // The label is a child of the face with the same size and no offset, so its centred text sits
    // in the middle and moves with the button.
    Label(face->transform(), "Label", label, 40, Vector2::zero, size, Color::white);
    return button;
}

}  // namespace Qent
