#include "content/Content.h"

#include "platform/engine/SceneManager.h"

namespace QentGame {

void RegisterResources() {
    // Add each resource folder's registration here, one call per line.
}

void RegisterScenes() {
    using Qent::SceneManager;
    SceneManager::Register("IntroScene", BuildIntroScene);
}

}  // namespace QentGame
