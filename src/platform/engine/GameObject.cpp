/*
 * Creates objects, finds them by name, path or tag, and walks their trees for the component
 * queries. Creation, activation and attachment are handed to the current world, whose object list
 * the searches scan in order, so the earliest match there wins. Without a world, creation logs and
 * returns null, and searches find nothing. The templates in the header pass visitors to the two
 * walks, down through VisitTree and up through VisitInParents, and a visitor that returns false
 * ends the walk.
 */
#include "platform/engine/GameObject.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace Qent {

namespace {
// Built on first use, so a factory can be registered even during static initialisation.
std::function<std::shared_ptr<Transform>()>& UIFactory() {
    static std::function<std::shared_ptr<Transform>()> factory;
    return factory;
}

// False means a visitor stopped the walk. A skipped object returns true, so its siblings are still
// visited, but its whole subtree is left out with it.
bool VisitTree(const GameObject& go, bool includeInactive, const std::function<bool(Component*)>& visit) {
    if (go.isGone() || (!includeInactive && !go.activeInHierarchy())) return true;
    const auto comps = go.components();  // a visitor may add components
    for (const auto& c : comps)
        if (!c->isGone() && !visit(c.get())) return false;
    // Copied, so a visitor that changes the hierarchy does not disturb this loop.
    const auto kids = go.transform()->children();
    for (Transform* t : kids)
        if (!VisitTree(*t->gameObject(), includeInactive, visit)) return false;
    return true;
}
}  // namespace

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWithTransform(std::move(name), std::make_shared<Transform>(), parent);
}

GameObject* GameObject::CreateWithTransform(std::string name, std::shared_ptr<Transform> transform, Transform* parent) {
    World* w = CurrentWorld();
    if (!w) {
        LogError("GameObject::Create without an engine: " + name);
        return nullptr;
    }
    if (!transform) transform = std::make_shared<Transform>();
    return w->CreateObject(std::move(name), std::move(transform), parent);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    auto& factory = UIFactory();
    // A null transform makes CreateWithTransform supply a plain one.
    return CreateWithTransform(std::move(name), factory ? factory() : nullptr, parent);
}

void GameObject::SetUIFactory(std::function<std::shared_ptr<Transform>()> factory) { UIFactory() = std::move(factory); }

GameObject* GameObject::Find(std::string_view name) {
    World* w = CurrentWorld();
    if (!w || name.empty()) return nullptr;
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& go : w->objects())
            if (go && !go->isGone() && go->activeInHierarchy_ && go->name == name) return go.get();
        return nullptr;
    }
    std::string_view path = name;
    // A leading slash ties the first name to an object without a parent; otherwise it may match at
    // any depth. "/A/B/C" gives first "A" and rest "B/C", while "/A" leaves rest empty and means
    // the object itself.
    const bool fromRoot = path.front() == '/';
    if (fromRoot) path.remove_prefix(1);
    const size_t cut = path.find('/');
    const std::string_view first = path.substr(0, cut);
    const std::string_view rest = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    for (const auto& go : w->objects()) {
        if (!go || go->isGone() || go->name != first) continue;
        if (fromRoot && go->transform_->parent()) continue;
        Transform* t = rest.empty() ? go->transform_ : go->transform_->Find(rest);
        // When the rest of the path is missing or inactive under this object, the loop goes on to
        // the next one with the same first name.
        if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    World* w = CurrentWorld();
    if (!w) return nullptr;
    for (const auto& go : w->objects())
        if (go && !go->isGone() && go->activeInHierarchy_ && go->tag == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    if (World* w = CurrentWorld())
        for (const auto& go : w->objects())
            if (go && !go->isGone() && go->activeInHierarchy_ && go->tag == tag) out.push_back(go.get());
    return out;
}

void GameObject::SetActive(bool on) {
    if (World* w = CurrentWorld())
        w->SetActive(*this, on);
    else
        activeSelf_ = on;
}

void GameObject::Attach(std::shared_ptr<Component> c) {
    if (World* w = CurrentWorld()) {
        w->Attach(*this, std::move(c));
        return;
    }
    LogError("AddComponent without an engine on " + name);
    // Kept so the pointer handed back stays valid; it never runs.
    c->gameObject_ = this;
    components_.push_back(std::move(c));
}

void GameObject::VisitInChildren(bool includeInactive, const std::function<bool(Component*)>& visit) const {
    VisitTree(*this, includeInactive, visit);
}

void GameObject::VisitInParents(bool includeInactive, const std::function<bool(Component*)>& visit) const {
    for (const GameObject* go = this; go; go = go->transform_->parent() ? go->transform_->parent()->gameObject() : nullptr) {
        // Skipping an object does not end the climb, unlike in VisitTree: from an inactive child
        // the search still reaches its active parent.
        if (go->isGone() || (!includeInactive && !go->activeInHierarchy_)) continue;
        const auto comps = go->components_;
        for (const auto& c : comps)
            if (!c->isGone() && !visit(c.get())) return;
    }
}

}  // namespace Qent
