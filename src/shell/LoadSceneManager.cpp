/*
 * Runs a scene load as a routine that updates the progress display each frame, holds back
 * activation, starts a reveal and then lets the scene in. The first load slides the loading panel
 * away and clears its reference, which sends later loads to the snapshot curtain. The curtain runs
 * on the registered loader and passes its finished image to a callback that slides it off and
 * destroys it.
 */
#include "shell/LoadSceneManager.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ClaimInstance.h"

namespace QentGame {

using namespace Qent;

namespace {

constexpr float kHeldProgress = 0.9f;
constexpr float kSpinDegreesPerSecond = 180.0f;
constexpr float kPanelSlideSeconds = 1.5f;
constexpr float kPanelLifeSeconds = 2.0f;
constexpr float kCurtainSeconds = 1.0f;
constexpr float kSnapshotLifeSeconds = 3.1f;
constexpr float kCanvasWidth = 1024.0f;

void SetProgress(LoadSceneManager& m, const std::string& label, float fill) {
    if (Text* text = m.progressText.Get()) text->text = label;
    if (Image* bar = m.progressBar.Get()) bar->fillAmount = fill;
}

}  // namespace

// The cast drops the fraction: 0.256 gives 24.6 and shows "24%". From 0.9 on, the value is scaled
// so that 0.9 itself stands for the full load, giving 99%.
std::string LoadSceneManager::ProgressLabel(float progress) {
    const float shown =
        progress < kHeldProgress ? progress * 100.0f - 1.0f : progress / kHeldProgress * 100.0f - 1.0f;
    return std::to_string(static_cast<int>(shown)) + "%";
}

void LoadSceneManager::Awake() {
    // A copy that cannot claim the instance only marks itself here; Start and Update then do
    // nothing on it.
    if (!ClaimInstance(Instance, this, InstanceLife::kWholeRun)) duplicate_ = true;
}

void LoadSceneManager::Start() {
    if (duplicate_) return;
    Load(sceneToLoad, 0);
}

void LoadSceneManager::Update() {
    if (duplicate_ || !loading || !loadingPanel) return;
    const float angle = kSpinDegreesPerSecond * Time::deltaTime();
    for (const Ref<GameObject>& spinner : spinners) {
        if (GameObject* s = spinner.Get()) s->transform()->Rotate(Vector3(0, 0, angle), Space::Self);
    }
}

void LoadSceneManager::Load(const std::string& scene, int /*ignored*/) {
    gameObject()->SetActive(true);
    loading = true;
    StartRoutine(LoadRoutine(scene));
}

// The name is taken by value because the routine outlives the call; a reference could dangle after
// the first wait.
Routine LoadSceneManager::LoadRoutine(std::string scene) {
    // An unknown scene would hold the loader at its first step for ever; say so and stop instead.
    if (!SceneManager::IsRegistered(scene)) {
        LogError("LoadSceneManager: there is no scene named \"" + scene + "\" to load");
        loading = false;
        co_return;
    }
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(scene);
    // Activation is held until the reveal has been started, so the loop below leaves at 0.9
    // instead of waiting for the operation to be done.
    op->allowSceneActivation = false;
    while (!op->isDone() && op->progress() < kHeldProgress) {
        const float p = op->progress();
        if (Image* bar = progressBar.Get()) bar->fillAmount = p / kHeldProgress;
        if (Text* text = progressText.Get()) text->text = ProgressLabel(p);
        co_await NextFrame{};
    }
    loading = false;
    if (loadingPanel) {
        FinishFirstLoadPanel();
    } else {
        ShowSnapshotCurtain();
    }
    op->allowSceneActivation = true;
    if (GameObject* hide = hideWhenLoaded.Get()) hide->SetActive(false);
}

void LoadSceneManager::FinishFirstLoadPanel() {
    SetProgress(*this, "100%", 1.0f);
    GameObject* panel = loadingPanel.Get();
    Transform* t = panel->transform();
    float height = 0;
    // A panel without a RectTransform keeps height 0, so it does not slide off but goes when its
    // time is up.
    if (auto* rect = dynamic_cast<RectTransform*>(t)) height = rect->rect().height;
    Tween::LocalMoveY(t, height, kPanelSlideSeconds);
    // The panel lives 2 s and the slide takes 1.5 s, so the slide ends before the object goes.
    Destroy(panel, kPanelLifeSeconds);
    // Cleared at once, although the panel lives on for a while, so a load started meanwhile
    // already uses the curtain.
    loadingPanel = Ref<GameObject>();
}

void LoadSceneManager::SlideAway(GameObject* o) {
    if (!o) return;
    float width = static_cast<float>(Screen::width());
    float height = static_cast<float>(Screen::height());
    if (Camera* cam = Camera::main()) {
        width = static_cast<float>(cam->pixelWidth());
        height = static_cast<float>(cam->pixelHeight());
    }
    // Converts the screen's shape to a canvas 1024 units wide, plus a margin of 10. A 1080 by 2160
    // view gives 2 * 1024 + 10 = 2058. A zero width would divide by zero, so it counts as ratio 0.
    const float offScreen = (width > 0 ? height / width : 0.0f) * kCanvasWidth + 10.0f;
    Tween::LocalMoveY(o->transform(), offScreen, kCurtainSeconds);
    Destroy(o, kCurtainSeconds);
}

void LoadSceneManager::ShowSnapshotCurtain() {
    LoadSceneManager* loader = Instance.Get();
    // The loader both runs the routine and becomes the image's parent, so without a live one no
    // curtain is shown.
    if (!loader) return;
    if (!slideAwayCallback_) slideAwayCallback_ = [](GameObject* o) { SlideAway(o); };
    loader->StartRoutine(SnapshotRoutine(Ref<GameObject>(loader->gameObject()), slideAwayCallback_, nullptr));
}

Routine LoadSceneManager::SnapshotRoutine(Ref<GameObject> target, CurtainCallback callback,
                                          TemplatePtr imageTemplate) {
    const int width = Screen::width();
    const int height = Screen::height();
    const Rect rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    // Remembered because the active target is switched for the capture and must be put back once
    // the pixels are copied.
    const std::shared_ptr<RenderTexture> saved = RenderTexture::active();
    if (Camera* cam = Camera::main()) {
        RenderTexture::SetActive(std::dynamic_pointer_cast<RenderTexture>(cam->targetTexture));
        cam->Render();
    }
    // The copy waits for the end of the frame, so that the frame's drawing is finished when the
    // pixels are read.
    co_await EndOfFrame{};

    auto texture = Texture2D::Create(width, height, TextureFormat::RGB24, false);
    texture->ReadPixels(rect, 0, 0);
    texture->Apply();
    RenderTexture::SetActive(saved);

    if (!imageTemplate) imageTemplate = Resources::Load<ObjectTemplate>("Qent/Prefabs/LoadScreenImage");
    GameObject* shot = imageTemplate ? Instantiate(imageTemplate) : nullptr;
    Image* image = shot ? shot->GetComponentInChildren<Image>(true) : nullptr;
    if (!image) {
        // no usable template: a plain full-screen image does the same job
        if (shot) Destroy(shot);
        shot = GameObject::CreateUI("LoadScreenImage");
        if (auto* r = dynamic_cast<RectTransform*>(shot->transform())) {
            // Anchors at opposite corners with no extra size stretch the image over its whole
            // parent.
            r->SetAnchors(Vector2(0, 0), Vector2(1, 1));
            r->SetSizeDelta(Vector2(0, 0));
        }
        image = shot->AddComponent<Image>();
    }
    image->sprite = Sprite::Create(
        texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        Vector2(0, 0));
    // The still is only needed while it slides; let it go even if nobody destroys the image.
    Ref<Image> imageRef(image);
    // The callback may destroy the image long before these 3.1 s are over (SlideAway does so after
    // 1 s), so the timer holds a Ref and checks it.
    if (LoadSceneManager* loader = Instance.Get()) {
        loader->Invoke(
            [imageRef] {
                if (Image* i = imageRef.Get()) i->sprite = nullptr;
            },
            kSnapshotLifeSeconds);
    }
    // The target may have gone during the wait, so it is looked up again. Parenting comes before
    // the callback because SlideAway moves the image in its parent's local space.
    if (GameObject* parent = target.Get()) shot->transform()->SetParent(parent->transform(), false);
    if (callback) callback(shot);
}

}  // namespace QentGame
