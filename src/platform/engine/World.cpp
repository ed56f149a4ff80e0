/*
 * Takes objects from creation through Awake, OnEnable, Start and the per-frame phases to teardown
 * and release. Ownership sits in objects_ and in each object's component list, while behaviours_,
 * unstarted_ and pendingBuild_ hold plain pointers into them. Teardown therefore only marks things
 * gone and moves them to graveyard_; CollectGarbage first sweeps the plain lists and then frees
 * the memory. Hooks may create, destroy or reparent at nearly any point, so loops work on copies
 * or on a count fixed at the start. Scene loads and ordinary destruction are queued and carried
 * out in their own phases.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneRegistry.h"

namespace Qent {

namespace {

// A throwing hook must not stop the game: log it and carry on with the next one.
template <class F>
void Safely(const Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogError(std::string(hook) + " failed on " + (c.gameObject() ? c.gameObject()->name : c.name) + ": " +
                 e.what());
    } catch (...) {
        LogError(std::string(hook) + " failed on " + (c.gameObject() ? c.gameObject()->name : c.name));
    }
}

// Deactivation passes false and ends only the routines; destruction passes true, so that OwnerGone
// is called instead.
void StopRoutinesOf(const Component& c, bool alsoInvokes) {
    if (Engine* e = Engine::Current()) {
        if (alsoInvokes)
            e->routines().OwnerGone(c);
        else
            e->routines().StopAll(c);
    }
}

// Lists a parent before its children, which sets the order of the hooks in TearDown. A child
// already gone is left out together with everything below it.
void CollectTree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* t : go.transform()->children())
        if (t->gameObject() && !t->gameObject()->isGone()) CollectTree(*t->gameObject(), out);
}

}  // namespace

World* CurrentWorld() {
    Engine* e = Engine::Current();
    return e ? &e->world() : nullptr;
}

World::World() = default;
World::~World() = default;

// Without a usable parent the object lands at the root of the active scene; with one it takes over
// the parent's scene and active flag. The returned pointer is not owning.
GameObject* World::CreateObject(std::string name, std::shared_ptr<Transform> transform, Transform* parent) {
    if (parent && parent->isGone()) {
        LogError("GameObject::Create: the parent is destroyed; made at the root: " + name);
        parent = nullptr;
    }
    auto go = std::make_shared<GameObject>(GameObject::Key{});
    go->name = std::move(name);
    go->scene_ = activeScene_;
    // The object's index in objects_, so TearDown can take out the owning pointer without a
    // search. CollectGarbage renumbers it after compacting.
    go->slot_ = objects_.size();
    objects_.push_back(go);

    Transform* t = transform.get();
    t->name = go->name;
    t->gameObject_ = go.get();
    // A Transform never enters behaviours_ or unstarted_ and gets no lifecycle hooks, so it counts
    // as awoken and started from the beginning.
    t->isTransform_ = true;
    t->awoken_ = true;
    t->started_ = true;
    go->transform_ = t;
    go->components_.push_back(std::move(transform));
    if (parent) {
        t->AttachTo(parent, -1);
        t->MarkDirty();
        go->scene_ = parent->gameObject()->scene_;
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    }
    return go.get();
}

void World::Attach(GameObject& go, std::shared_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = &go;
    raw->name = go.name;
    if (go.isGone() || dynamic_cast<Transform*>(raw)) {
        LogError(go.isGone() ? "AddComponent on a destroyed object: " + go.name
                             : "AddComponent: an object has exactly one Transform: " + go.name);
        raw->gone_ = true;
        graveyard_.push_back(std::move(c));  // the caller's pointer stays valid this frame
        return;
    }
    go.components_.push_back(std::move(c));
    behaviours_.push_back(raw);
    unstarted_.push_back(raw);
    // Inside a build no hook runs yet; FlushBuild picks the component up once the outermost build
    // ends.
    if (building()) {
        raw->inBuild_ = true;
        pendingBuild_.push_back(raw);
        return;
    }
    // On an inactive object even Awake waits, until ActivateSubtree first switches the object on.
    if (!go.activeInHierarchy_) return;
    Awaken(*raw);
    // Asked again after Awake, which may have disabled the component or deactivated its object.
    if (ShouldRun(*raw)) NotifyEnable(*raw);
}

bool World::ShouldRun(const Component& c) const {
    return !c.gone_ && c.enabled_ && c.gameObject_ && c.gameObject_->activeInHierarchy_;
}

void World::Awaken(Component& c) {
    if (c.awoken_ || c.gone_) return;
    // Set before the call, so an Awake that leads back here can't run twice. A throwing Awake
    // counts as done too.
    c.awoken_ = true;
    Safely(c, "Awake", [&] { c.Awake(); });
}

// enableNotified_ keeps the hooks paired: OnEnable never comes twice in a row, and OnDisable comes
// only after an OnEnable.
void World::NotifyEnable(Component& c) {
    if (c.enableNotified_ || c.gone_ || !c.awoken_) return;
    c.enableNotified_ = true;
    Safely(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::NotifyDisable(Component& c) {
    if (!c.enableNotified_) return;
    c.enableNotified_ = false;
    Safely(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::SetActive(GameObject& go, bool on) {
    if (go.activeSelf_ == on) return;
    go.activeSelf_ = on;
    RefreshHierarchy(go);
}

void World::RefreshHierarchy(GameObject& go) {
    Transform* p = go.transform_->parent();
    // The scene is updated before the active flags, so OnEnable and OnDisable already see the new
    // one. An object moved to the root keeps the scene it had.
    if (p && p->gameObject()) SetSceneOfTree(go, p->gameObject()->scene_);
    ActivateSubtree(go, !p || p->gameObject()->activeInHierarchy_);
}

void World::ActivateSubtree(GameObject& go, bool parentActive) {
    if (go.gone_) return;
    const bool now = parentActive && go.activeSelf_;
    // Example: a child with activeSelf_ false under a parent being switched on stays inactive, so
    // the walk ends there and its own children get no hooks.
    if (now == go.activeInHierarchy_) return;  // nothing below changes either
    go.activeInHierarchy_ = now;
    // A copy, because a hook may add or remove components on this object; the shared pointers also
    // keep each one alive during its call.
    const auto comps = go.components_;
    for (const auto& c : comps) {
        if (c->isTransform_ || c->inBuild_ || c->gone_) continue;
        if (now) {
            Awaken(*c);
            if (ShouldRun(*c)) NotifyEnable(*c);
        } else {
            NotifyDisable(*c);
            StopRoutinesOf(*c, false);
        }
    }
    const auto kids = go.transform_->children();
    // Passes the object's present flag, not `now`, since one of the hooks above may have switched
    // the object again.
    for (Transform* t : kids)
        if (t->gameObject()) ActivateSubtree(*t->gameObject(), go.activeInHierarchy_);
}

// The flag is recorded in any case, but hooks fire only on an active object outside a build.
// Otherwise the later activation or FlushBuild reads the flag through ShouldRun.
void World::SetEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    if (c.isTransform_ || c.inBuild_ || c.gone_ || !c.gameObject_ || !c.gameObject_->activeInHierarchy_) return;
    if (on)
        NotifyEnable(c);
    else
        NotifyDisable(c);
}

void World::SetSceneOfTree(GameObject& go, const std::string& scene) {
    if (go.scene_ == scene) return;
    go.scene_ = scene;
    for (Transform* t : go.transform_->children())
        if (t->gameObject()) SetSceneOfTree(*t->gameObject(), scene);
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->gone_) return;
    // Marks the whole tree from its root, even when given a child, because SwitchScene looks only
    // at the scene of root objects.
    SetSceneOfTree(*go->transform_->root()->gameObject(), kKeptScene);
}

void World::Destroy(Object* obj, float delay) {
    if (!obj || obj->gone_) return;
    if (delay > 0) {
        const Engine* e = Engine::Current();
        // The weak pointer lets the object die earlier by other means. With the clock at 10 and a
        // delay of 2 the entry falls due at 12. destroyRequested_ stays unset meanwhile, so an
        // immediate Destroy still works.
        delayed_.push_back({obj->weak_from_this(), obj, (e ? e->clockTime() : 0.0) + delay});
        return;
    }
    if (obj->destroyRequested_) return;
    if (auto* t = dynamic_cast<Transform*>(obj)) {
        LogError("Destroy: a Transform goes only with its GameObject");
        (void)t;
        return;
    }
    obj->destroyRequested_ = true;
    // The queue shares ownership, so the entry stays valid until DestructionPhase even if an
    // ancestor is torn down first; DestroyImmediate then sees gone_ and returns.
    destroyQueue_.push_back(obj->shared_from_this());
}

void World::DestroyImmediate(Object* obj) {
    if (!obj || obj->gone_) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        TearDown(*go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->isTransform_) {
            LogError("DestroyImmediate: a Transform goes only with its GameObject");
            return;
        }
        TearDownComponent(*c);
    }
}

// Works in passes over the whole tree: disable and stop routines, OnDestroy, detach the root, then
// mark gone and hand over to the graveyard. Memory is released only in CollectGarbage, so pointers
// held by running loops stay valid.
void World::TearDown(GameObject& root) {
    if (root.gone_) return;
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* go : tree) go->destroyRequested_ = true;
    // Everything is told it is going before anything is gone, as OnDestroy handlers look at each other.
    for (GameObject* go : tree) {
        const auto comps = go->components_;
        for (const auto& c : comps) {
            c->destroyRequested_ = true;
            NotifyDisable(*c);
            StopRoutinesOf(*c, true);
        }
    }
    for (GameObject* go : tree) {
        const auto comps = go->components_;
        // A component that never got Awake gets no OnDestroy either.
        for (const auto& c : comps)
            if (c->awoken_ && !c->isTransform_ && !c->gone_) Safely(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    root.transform_->DetachFromParent();
    for (GameObject* go : tree) {
        for (const auto& c : go->components_) {
            c->gone_ = true;
            StopRoutinesOf(*c, true);  // in case OnDestroy started new ones
        }
        go->gone_ = true;
        // The slot is left null instead of erased, so the slot_ values of other objects keep
        // matching until compaction. The check passes over an object whose slot was already
        // emptied.
        if (go->slot_ < objects_.size() && objects_[go->slot_].get() == go) {
            graveyard_.push_back(std::move(objects_[go->slot_]));
            objects_[go->slot_] = nullptr;
        }
    }
    needsCompact_ = true;
}

void World::TearDownComponent(Component& c) {
    if (c.gone_) return;
    c.destroyRequested_ = true;
    NotifyDisable(c);
    StopRoutinesOf(c, true);
    if (c.awoken_) Safely(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.gone_ = true;
    StopRoutinesOf(c, true);
    if (GameObject* go = c.gameObject_) {
        auto& list = go->components_;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
        if (it != list.end()) {
            // The owning pointer moves to the graveyard before the erase, so `c` outlives its
            // removal from the list and stays valid for the caller.
            graveyard_.push_back(std::move(*it));
            list.erase(it);
        }
    }
    needsCompact_ = true;
}

void World::EndBuild() {
    // Going from depth 2 to 1 only counts down; going from 1 to 0 flushes. A call at depth 0 does
    // nothing.
    if (buildDepth_ > 0 && --buildDepth_ == 0) FlushBuild();
}

void World::FlushBuild() {
    // A lifecycle call may build again; what it builds is flushed by that inner build.
    std::vector<Component*> list;
    list.swap(pendingBuild_);
    // Cleared for the whole batch before the first Awake, so a hook that activates or enables
    // another component of the batch takes effect at once.
    for (Component* c : list) c->inBuild_ = false;
    // All Awakes run before the first OnEnable of this loop pair, so an OnEnable can rely on batch
    // members on active objects being awake.
    for (Component* c : list)
        if (!c->gone_ && c->gameObject_->activeInHierarchy_) Awaken(*c);
    for (Component* c : list)
        if (ShouldRun(*c)) NotifyEnable(*c);
}

void World::StartPhase() {
    // Start may attach components and grow the vector, hence the index and the fixed count. What
    // is added now gets its Start in a later call.
    const size_t n = unstarted_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = unstarted_[i];
        if (c->started_ || !c->awoken_ || c->inBuild_ || !ShouldRun(*c)) continue;
        c->started_ = true;
        Safely(*c, "Start", [&] { c->Start(); });
    }
    // Components passed over because they are disabled, inactive or not awake stay listed and are
    // tried again next time.
    std::erase_if(unstarted_, [](const Component* c) { return c->started_ || c->gone_; });
}

void World::UpdatePhase() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        // Gone components may still be listed until CollectGarbage; ShouldRun filters them out.
        if (c->started_ && ShouldRun(*c)) Safely(*c, "Update", [&] { c->Update(); });
    }
}

void World::LateUpdatePhase() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c->started_ && ShouldRun(*c)) Safely(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }
}

void World::GUIPhase() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        // Needs only Awake, not Start, so OnGUI can come before the first Update.
        if (c->awoken_ && ShouldRun(*c)) Safely(*c, "OnGUI", [&] { c->OnGUI(); });
    }
}

void World::DestructionPhase(double now) {
    if (!delayed_.empty()) {
        std::vector<Delayed> due;
        std::erase_if(delayed_, [&](const Delayed& d) {
            if (d.life.expired()) return true;
            // Example: an entry due at 0.5 is taken at 0.499995, as 0.5 is not above 0.500005.
            if (d.due > now + 1e-5) return false;  // float delays land a hair past the sum of float steps
            due.push_back(d);
            return true;
        });
        for (const Delayed& d : due)
            if (!d.life.expired()) Destroy(d.obj, 0);
    }
    // OnDestroy handlers may destroy more; those go in the same frame.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const auto& obj : queue) DestroyImmediate(obj.get());
    }
}

// Only records the name, so the caller's object survives this call; ScenePhase does the switch.
// The latest request wins, and an asynchronous load still under way is abandoned.
void World::RequestScene(std::string name) {
    if (async_) {
        async_->abandoned_ = true;
        async_.reset();
    }
    pendingScene_ = std::move(name);
    scenePending_ = true;
}

void World::RequestSceneAsync(std::shared_ptr<AsyncOperation> op) {
    if (async_) async_->abandoned_ = true;
    scenePending_ = false;
    async_ = std::move(op);
}

void World::ScenePhase() {
    if (async_) {
        // Three frames of "loading", then the hold at 0.9 until activation is allowed.
        auto op = async_;
        if (op->progress_ >= 0.9f && op->allowSceneActivation) {
            // Released before the switch, so a load requested by a hook or builder isn't wiped out
            // afterwards. The local `op` keeps the operation alive.
            async_.reset();
            SwitchScene(op->scene_);
            op->progress_ = 1.0f;
            op->done_ = true;
            if (op->completed) op->completed(*op);
        } else {
            op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
            // Rounding could leave the sum just under 0.9, and the test above would then need
            // another frame; snapping makes it exact.
            if (op->progress_ > 0.89f) op->progress_ = 0.9f;
        }
    }
    if (scenePending_) {
        // Cleared first, so a request made during the switch stays pending for the next call.
        scenePending_ = false;
        SwitchScene(pendingScene_);
    }
}

void World::SwitchScene(const std::string& name) {
    const std::function<void()>* builder = SceneRegistry::Find(name);
    // Looked up before anything is torn down, so an unknown name leaves the current scene running.
    if (!builder) {
        LogError("LoadScene: no scene named " + name);
        return;
    }
    // Roots are gathered first because OnDestroy handlers may create objects and reallocate
    // objects_ during the teardown.
    std::vector<GameObject*> roots;
    for (const auto& go : objects_)
        if (go && !go->gone_ && !go->transform_->parent() && go->scene_ != kKeptScene) roots.push_back(go.get());
    for (GameObject* go : roots) TearDown(*go);
    // Objects made by OnDestroy handlers of the old scene go as well.
    for (const auto& go : objects_)
        if (go && !go->gone_ && !go->transform_->parent() && go->scene_ == activeScene_ && go->scene_ != kKeptScene)
            roots.push_back(go.get());
    // The list still holds the roots of the first pass; TearDown returns at once for those.
    for (GameObject* go : roots) TearDown(*go);

    // Changed only after the teardown, so objects made by old handlers carry the old name and are
    // found above. It must precede the builder, as CreateObject stamps new objects with it.
    activeScene_ = name;
    BeginBuild();
    try {
        if (*builder) (*builder)();
    } catch (const std::exception& e) {
        LogError("Scene builder failed for " + name + ": " + e.what());
    } catch (...) {
        LogError("Scene builder failed for " + name);
    }
    // Reached after a failed builder too, which keeps the build depth balanced; whatever was made
    // before the failure goes live.
    EndBuild();
    SceneManager::sceneLoaded.Invoke(name);
}

void World::ForEachComponent(bool includeInactive, const std::function<bool(Object*)>& visit) const {
    const size_t n = behaviours_.size();
    // The second bound covers a visitor that causes the list to shrink.
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if (c->gone_ || (!includeInactive && !c->gameObject_->activeInHierarchy_)) continue;
        if (!visit(c)) return;
    }
}

void World::ForEachBehaviour(const std::function<void(Component&)>& fn) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        // Disabled and inactive components are called as well, provided they have had Awake.
        if (!c->gone_ && c->awoken_) Safely(*c, "callback", [&] { fn(*c); });
    }
}

void World::CollectGarbage() {
    if (needsCompact_) {
        needsCompact_ = false;
        // These lists hold plain pointers, so they must be swept before the graveyard below
        // releases the components.
        std::erase_if(behaviours_, [](const Component* c) { return c->gone_; });
        std::erase_if(unstarted_, [](const Component* c) { return c->gone_ || c->started_; });
        std::erase_if(pendingBuild_, [](const Component* c) { return c->gone_; });
        std::erase_if(objects_, [](const auto& go) { return !go; });
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    }
    // Destructors may release more objects; keep going until nothing is left.
    while (!graveyard_.empty()) {
        // Moved to a local first, so a destructor that adds to graveyard_ doesn't alter the vector
        // being cleared.
        auto dead = std::move(graveyard_);
        graveyard_.clear();
        dead.clear();
    }
}

void World::DestroyAll() {
    // Kept objects go too. OnDestroy may create new roots, so the sweep repeats until none are
    // left, at most 16 times.
    for (int round = 0; round < 16; ++round) {
        std::vector<GameObject*> roots;
        for (const auto& go : objects_)
            if (go && !go->gone_ && !go->transform_->parent()) roots.push_back(go.get());
        if (roots.empty()) break;
        for (GameObject* go : roots) TearDown(*go);
    }
    destroyQueue_.clear();
    delayed_.clear();
    async_.reset();
    scenePending_ = false;
    CollectGarbage();
}

}  // namespace Qent
