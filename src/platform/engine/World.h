#pragma once
// The engine's object registry and lifecycle: creation, activation, deferred destruction, builds and
// scene switches. Internal to the engine library; game code goes through GameObject and friends.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Qent {

class AsyncOperation;

class World {
public:
    static constexpr const char* kKeptScene = "DontDestroyOnLoad";

    World();
    ~World();

    GameObject* CreateObject(std::string name, std::shared_ptr<Transform> transform, Transform* parent);
    void Attach(GameObject& go, std::shared_ptr<Component> c);

    void SetActive(GameObject& go, bool on);
    void SetEnabled(Component& c, bool on);
    // After a reparent: recompute active flags and scenes under `go`, firing OnEnable/OnDisable.
    void RefreshHierarchy(GameObject& go);

    void Destroy(Object* obj, float delay);
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(GameObject* go);

    // Lifecycle of everything made inside is held until the outermost build ends.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    void StartPhase();
    void UpdatePhase();
    void LateUpdatePhase();
    void GUIPhase();
    void DestructionPhase(double now);
    void ScenePhase();
    void CollectGarbage();  // frees what was torn down this frame and compacts the lists

    void ForEachComponent(bool includeInactive, const std::function<bool(Object*)>& visit) const;
    void ForEachBehaviour(const std::function<void(Component&)>& fn);
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

    const std::string& activeScene() const { return activeScene_; }
    void RequestScene(std::string name);
    void RequestSceneAsync(std::shared_ptr<AsyncOperation> op);
    void DestroyAll();  // engine teardown

private:
    void ActivateSubtree(GameObject& go, bool parentActive);
    void Awaken(Component& c);
    void NotifyEnable(Component& c);
    void NotifyDisable(Component& c);
    bool ShouldRun(const Component& c) const;
    void TearDown(GameObject& root);
    void TearDownComponent(Component& c);
    void FlushBuild();
    void SwitchScene(const std::string& name);
    void SetSceneOfTree(GameObject& go, const std::string& scene);

    std::vector<std::shared_ptr<GameObject>> objects_;  // creation order; null slots compacted later
    std::vector<Component*> behaviours_;               // every non-transform component, creation order
    std::vector<Component*> unstarted_;
    std::vector<std::shared_ptr<Object>> graveyard_;   // torn down this frame; freed at its end
    std::vector<std::shared_ptr<Object>> destroyQueue_;
    struct Delayed {
        std::weak_ptr<Object> life;
        Object* obj;
        double due;
    };
    std::vector<Delayed> delayed_;
    std::vector<Component*> pendingBuild_;
    int buildDepth_ = 0;
    bool needsCompact_ = false;

    std::string activeScene_;
    std::string pendingScene_;
    bool scenePending_ = false;
    std::shared_ptr<AsyncOperation> async_;
};

World* CurrentWorld();  // null without an engine

}  // namespace Qent
