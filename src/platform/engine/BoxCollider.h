#pragma once
#include "platform/engine/Collider.h"

namespace Qent {

// Oriented box in the transform's local space.
class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;

    // World centre, unit axes and half extents.
    void WorldBox(Vector3& c, Vector3 axes[3], Vector3& halfExtents) const;
};

}  // namespace Qent
