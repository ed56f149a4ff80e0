#pragma once
// The components of one kind, listed as they are made and dropped as they are destroyed, so a pass that
// runs every frame reads a short list instead of searching every component of the scene.
//
// live() is what FindObjectsOfType<T>() gives: components on an object active in the hierarchy and not
// destroyed, disabled ones included, in the order they were made; live(true) what
// FindObjectsOfType<T>(true) gives, those on inactive objects too.
#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"

namespace Qent {

template <class T>
class ComponentRegistry {
public:
    // Kept until the process ends, so destructors that run late at exit still find it.
    static ComponentRegistry& Of() {
        static auto* registry = new ComponentRegistry();
        return *registry;
    }

    void Add(T* c) { all_.push_back(c); }
    void Remove(T* c) {
        // The most recently made go first at a scene switch; look from the back.
        auto it = std::find(all_.rbegin(), all_.rend(), c);
        if (it != all_.rend()) all_.erase(std::next(it).base());
    }

    std::vector<T*> live(bool includeInactive = false) const {
        std::vector<T*> out;
        out.reserve(all_.size());
        for (T* c : all_)
            if (Findable(*c, includeInactive)) out.push_back(c);
        return out;
    }

private:
    static bool Findable(const T& c, bool includeInactive) {
        const GameObject* go = c.gameObject();
        return go && !c.isGone() && (includeInactive || go->activeInHierarchy());
    }

    std::vector<T*> all_;
};

}  // namespace Qent
