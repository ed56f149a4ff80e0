/*
 * Derives a sphere's world centre, radius and box from its transform and intersects rays with it.
 */
#include "platform/engine/SphereCollider.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace Qent {

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center); }

// fabs keeps a mirrored axis from giving a negative radius: 0.5 with scale (1, -3, 2) becomes 1.5.
float SphereCollider::worldRadius() const {
    const Vector3 s = transform()->lossyScale();
    return radius * std::fmax(std::fabs(s.x), std::fmax(std::fabs(s.y), std::fabs(s.z)));
}

Bounds SphereCollider::bounds() const {
    const float r = worldRadius();
    return Bounds(worldCenter(), Vector3{r, r, r} * 2.0f);
}

// Solves the ray-sphere quadratic for a direction of length 1. With radius 0.5 at the origin and a
// ray from z = -5 along +z, b = -5, cc = 24.75, disc = 0.25 and t = 4.5. hit is written only on
// success.
bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Vector3 c = worldCenter();
    const float r = worldRadius();
    const Vector3 m = ray.origin - c;
    const float b = Vector3::Dot(m, ray.direction);
    const float cc = Vector3::Dot(m, m) - r * r;
    if (cc > 0 && b > 0) return false;  // outside and pointing away
    const float disc = b * b - cc;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0) t = 0;  // origin inside
    if (t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = t > 0 ? (hit.point - c).normalized() : -ray.direction;
    hit.collider = const_cast<SphereCollider*>(this);
    return true;
}

}  // namespace Qent
