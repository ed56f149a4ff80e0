#pragma once
// The loader: loads a scene in the background behind a loading screen with a percentage and a bar,
// then reveals it by sliding the screen away. After the first load the loading screen is gone and a
// still image of the last frame (the snapshot curtain) slides away instead.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace Qent {
class AsyncOperation;
class Image;
class Text;
}  // namespace Qent

namespace QentGame {

class LoadSceneManager : public Qent::Component {
public:
    using CurtainCallback = std::function<void(Qent::GameObject*)>;

    static inline Qent::Ref<LoadSceneManager> Instance{nullptr};

    // Scene settings.
    std::string sceneToLoad = "MainScene";
    Qent::Ref<Qent::Text> progressText;
    Qent::Ref<Qent::Image> progressBar;
    Qent::Ref<Qent::GameObject> loadingPanel;  // destroyed when the first load ends
    Qent::Ref<Qent::GameObject> hideWhenLoaded;
    std::vector<Qent::Ref<Qent::GameObject>> spinners;

    bool loading = false;

    // The second argument is not used (buttons pass their number).
    void Load(const std::string& scene, int ignored = 0);

    // Slides o up off the screen in 1 s and destroys it then.
    static void SlideAway(Qent::GameObject* o);
    // Covers the screen with a still of the last frame that slides away.
    static void ShowSnapshotCurtain();
    // Renders the main camera, captures the screen and hands an image object showing it (under
    // target) to callback. With no template, "Qent/Prefabs/LoadScreenImage" is used, else a plain image.
    static Qent::Routine SnapshotRoutine(Qent::Ref<Qent::GameObject> target, CurtainCallback callback,
                                         Qent::TemplatePtr imageTemplate);

    // The text the loader shows at a progress (-1% at 0, 49% at 0.5).
    static std::string ProgressLabel(float progress);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Qent::Routine LoadRoutine(std::string scene);
    void FinishFirstLoadPanel();
    bool duplicate_ = false;
    static inline CurtainCallback slideAwayCallback_;
};

}  // namespace QentGame
