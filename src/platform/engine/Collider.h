#pragma once
// Kinematic colliders: no forces, only overlap events and ray queries.
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/LiveList.h"

namespace Qent {

class Collider;

// What OnCollisionEnter receives: the other collider and its object (valid during the call).
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform() const;
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Transform* transform() const;
    GameObject* gameObject() const;
};

class Collider : public Component {
public:
    bool isTrigger = false;

    // World-space box around the collider.
    virtual Bounds bounds() const = 0;
    // Ray distance to the surface within maxDistance (0 when the origin is inside).
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;
    // Takes part in overlap events and queries now.
    bool live() const;

private:
    LiveList<Collider>::Place listed_{this};
};

}  // namespace Qent
