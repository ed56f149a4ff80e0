/*
 * Checks scene requests against SceneRegistry and passes them to the current World, which carries
 * out the switch. Names without a registered builder are logged and go no further. No builder is
 * run here, so a caller goes on executing in the old scene after asking for a new one.
 */
#include "platform/engine/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/engine/SceneRegistry.h"
#include "platform/engine/World.h"

namespace Qent {

void SceneManager::Register(std::string name, std::function<void()> builder) {
    SceneRegistry::Add(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) { return SceneRegistry::Find(name) != nullptr; }

std::vector<std::string> SceneManager::RegisteredScenes() { return SceneRegistry::Names(); }

void SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        LogError("LoadScene: no scene named " + std::string(name));
        return;
    }
    // The view is copied into a string because the request may outlast the caller's buffer.
    if (World* w = CurrentWorld()) w->RequestScene(std::string(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>(std::string(name));
    if (!IsRegistered(name)) {
        // Callers poll the operation; an unknown scene leaves it at 0 for ever rather than crashing them.
        LogError("LoadSceneAsync: no scene named " + std::string(name));
        op->abandoned_ = true;
        return op;
    }
    if (World* w = CurrentWorld()) w->RequestSceneAsync(op);
    return op;
}

std::string SceneManager::GetActiveSceneName() {
    // Without a world the name is empty, which makes GetActiveScene().IsValid() false.
    World* w = CurrentWorld();
    return w ? w->activeScene() : std::string();
}

}  // namespace Qent
