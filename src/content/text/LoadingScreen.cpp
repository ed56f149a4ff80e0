/*
 * Builds the loading screen in code: a canvas with a panel, whose parts are then handed to the
 * LoadSceneManager on the canvas object. The small helpers place objects on the parent's
 * rectangle, either stretched over it or at a fixed size. AddLoader() registers the curtain
 * template first and wires the loader last, once its text, bar, panel and spinner exist.
 */
#include "content/text/LoadingScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/I18NText.h"

namespace QentGame {

using namespace Qent;

namespace {

// The cast is unchecked: pass only objects made as UI objects, whose transform is a RectTransform.
RectTransform* Rect(GameObject* o) {
    return static_cast<RectTransform*>(o->transform());
}

// With the anchors at the parent's corners, the size delta is what is added to the parent's size,
// so zero means an exact fit.
void Stretch(GameObject* o) {
    Rect(o)->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    Rect(o)->SetSizeDelta(Vector2(0, 0));
    Rect(o)->SetAnchoredPosition(Vector2(0, 0));
}

GameObject* Place(const char* name, Transform* parent, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::CreateUI(name, parent);
    Rect(o)->SetSizeDelta(size);
    Rect(o)->SetAnchoredPosition(position);
    return o;
}

Text* Label(const char* name, Transform* parent, Vector2 position, const std::string& text, int size) {
    GameObject* o = Place(name, parent, position, Vector2(900, 120));
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::white;
    return t;
}

}  // namespace

void RegisterLoadingScreenAssets() {
    // AddLoader() calls this each time, so a second call must leave the first template in place.
    if (Resources::Load<ObjectTemplate>(kLoadScreenImagePath)) return;
    Resources::Add<const ObjectTemplate>(kLoadScreenImagePath,
                                         MakeUITemplate("LoadScreenImage", [](GameObject& root) {
                                             Stretch(&root);
                                             root.AddComponent<Image>()->raycastTarget = true;
                                         }));
}

LoadSceneManager* AddLoader(const std::string& sceneToLoad) {
    RegisterLoadingScreenAssets();
    GameObject* root = GameObject::CreateUI("LoadSceneManager");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 100;  // above every scene's own canvas

    GameObject* panel = GameObject::CreateUI("LoadingPanel", root->transform());
    Stretch(panel);
    auto* background = panel->AddComponent<Image>();
    background->color = Color(0.12f, 0.14f, 0.20f, 1.0f);

    // The text is a translation key; the I18NText component on the same object is there to turn it
    // into words.
    Text* title = Label("Title", panel->transform(), Vector2(0, 160), "^loading", 64);
    title->gameObject()->AddComponent<I18NText>();
    Text* percent = Label("Progress", panel->transform(), Vector2(0, -40), "-1%", 48);

    GameObject* track = Place("BarTrack", panel->transform(), Vector2(0, -160), Vector2(700, 36));
    track->AddComponent<Image>()->color = Color(1, 1, 1, 0.2f);
    GameObject* fill = GameObject::CreateUI("Bar", track->transform());
    Stretch(fill);
    auto* bar = fill->AddComponent<Image>();
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // The bar covers its 700-wide track, so the fill is the progress from 0 to 1: 0.5 would colour
    // 350 units.
    bar->fillAmount = 0;
    bar->color = Color(0.96f, 0.75f, 0.30f, 1.0f);

    GameObject* spinner = Place("Spinner", panel->transform(), Vector2(0, -320), Vector2(96, 96));
    auto* spinnerImage = spinner->AddComponent<Image>();
    spinnerImage->type = ImageType::Filled;
    spinnerImage->fillAmount = 0.75f;  // an open ring reads as turning
    spinnerImage->color = Color::white;

    // The fields are filled after AddComponent returns, so code that the component runs while
    // being added cannot rely on them yet.
    auto* loader = root->AddComponent<LoadSceneManager>();
    loader->sceneToLoad = sceneToLoad;
    loader->progressText = Ref<Text>(percent);
    loader->progressBar = Ref<Image>(bar);
    loader->loadingPanel = Ref<GameObject>(panel);
    loader->spinners = {Ref<GameObject>(spinner)};
    return loader;
}

}  // namespace QentGame
