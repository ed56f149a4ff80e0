#pragma once
// A node of the scene: name, active flag, layer, tag, one Transform and any number of components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Qent {

class Transform;

class GameObject : public Object {
    struct Key {};

public:
    explicit GameObject(Key) {}
    ~GameObject() override;

    // Made in the active scene, or under `parent` (and then in the parent's scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Same with a Transform subclass (RectTransform) supplied by the caller.
    static GameObject* CreateWithTransform(std::string name, std::shared_ptr<Transform> transform,
                                           Transform* parent = nullptr);
    // Made with the transform the UI library registered (RectTransform); a plain Transform without one.
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);
    static void SetUIFactory(std::function<std::shared_ptr<Transform>()> factory);
    // First active object with this name, or the path "root/child/..." (a leading "/" is allowed).
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    int layer = 0;
    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }

    // The scene it belongs to; "DontDestroyOnLoad" once kept across loads.
    const std::string& sceneName() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isGone()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isGone()) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitInChildren(includeInactive, [&](Component* c) {
            found = dynamic_cast<T*>(c);
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitInChildren(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        T* found = nullptr;
        VisitInParents(includeInactive, [&](Component* c) {
            found = dynamic_cast<T*>(c);
            return found == nullptr;
        });
        return found;
    }

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Visitors return false to stop.
    void VisitInChildren(bool includeInactive, const std::function<bool(Component*)>& visit) const;
    void VisitInParents(bool includeInactive, const std::function<bool(Component*)>& visit) const;

private:
    friend class World;
    friend class Transform;
    void Attach(std::shared_ptr<Component> c);

    Transform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::string scene_;
    size_t slot_ = 0;  // index in the world's object list
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace Qent

#include "platform/engine/Transform.h"
