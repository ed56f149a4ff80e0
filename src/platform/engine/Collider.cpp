#include "platform/engine/Collider.h"

#include <algorithm>

#include "platform/engine/ColliderRegistry.h"
#include "platform/engine/GameObject.h"

namespace Qent {

Transform* Collision::transform() const { return gameObject ? gameObject->transform() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Collider::Collider() { ColliderRegistry::All().push_back(this); }

Collider::~Collider() {
    auto& r = ColliderRegistry::All();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool Collider::live() const { return isActiveAndEnabled(); }

std::vector<Collider*>& ColliderRegistry::All() {
    static auto* colliders = new std::vector<Collider*>();  // never freed: late destructors still find it
    return *colliders;
}

}  // namespace Qent
