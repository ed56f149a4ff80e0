#pragma once
// Progress of an asynchronous scene load.
#include <functional>
#include <string>
#include <vector>

namespace Qent {

class AsyncOperation {
public:
    explicit AsyncOperation(std::string scene) : scene_(std::move(scene)) {}

    // Rises over a few frames, holds at 0.9 until activation is allowed, 1 once the scene is in.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return scene_; }
    // With false the load stops at 0.9 until it becomes true.
    bool allowSceneActivation = true;
    int priority = 0;
    // Runs once the scene is in (right after sceneLoaded).
    std::function<void(AsyncOperation&)> completed;

private:
    friend class SceneManager;
    friend class World;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool abandoned_ = false;  // replaced by a later load
};

}  // namespace Qent
