#pragma once
// Registry of scenes by name and the switch between them. A switch destroys every object except those
// kept with DontDestroyOnLoad, then runs the scene's builder.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Event.h"

namespace Qent {

struct Scene {
    std::string name;
    bool IsValid() const { return !name.empty(); }
};

class SceneManager {
public:
    // The registry outlives engines (scenes are registered once per process).
    static void Register(std::string name, std::function<void()> builder);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> RegisteredScenes();

    // Switches at the end of the current frame. An unknown name is logged and ignored.
    static void LoadScene(std::string_view name);
    // Progress over a few frames, then the switch at the end of a frame once activation is allowed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    static std::string GetActiveSceneName();
    static Scene GetActiveScene() { return Scene{GetActiveSceneName()}; }

    // Called with the scene name after the scene's Awakes and OnEnables, before any of its Starts.
    static inline Event<const std::string&> sceneLoaded;
};

}  // namespace Qent
