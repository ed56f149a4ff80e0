#include "content/ARStart.h"

#include "ar/XARController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace QentGame {

void ARStart::Update() {
    if (Qent::SceneManager::GetActiveSceneName() != "MainScene") return;
    XARController* ar = XARController::Instance.Get();
    if (ar == nullptr) return;
    if (entered_.Get() != ar) {
        entered_ = Qent::Ref<XARController>(ar);
        modeChosen_ = false;
        ar->EnterAR();
        return;
    }
    // The help routine switches to surface mode a frame after the package has started; the asked-for
    // mode comes after that (a device without surfaces stays in image mode anyway).
    if (modeChosen_ || !ar->arStarted || !ar->inAR) return;
    if (ar->surfaceSupported && ar->arMode != kSurfaceMode) return;
    modeChosen_ = true;
    if (ar->arMode != mode) ar->SwitchMode(mode);
}

void InstallARStart(int mode) {
    Qent::GameObject* go = Qent::GameObject::Create("ARStart");
    Qent::DontDestroyOnLoad(go);
    go->AddComponent<ARStart>()->mode = mode;
}

}  // namespace QentGame
