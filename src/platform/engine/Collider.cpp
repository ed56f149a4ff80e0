/*
 * Shortcuts from a collision or hit to its object; an empty record yields nullptr, so callers can
 * test the result instead of each link.
 */
#include "platform/engine/Collider.h"

#include "platform/engine/GameObject.h"

namespace Qent {

Transform* Collision::transform() const { return gameObject ? gameObject->transform() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

bool Collider::live() const { return isActiveAndEnabled(); }

}  // namespace Qent
