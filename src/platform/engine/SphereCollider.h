#pragma once
#include "platform/engine/Collider.h"

namespace Qent {

// Sphere in the transform's local space; the radius follows the largest axis of the scale.
class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;

    Vector3 worldCenter() const;
    float worldRadius() const;
};

}  // namespace Qent
