/*
 * Describes the box in world space once, in WorldBox, and lets bounds and Raycast work from that
 * centre, those axes and half extents. Nothing is cached, so a moved transform counts at the next
 * call.
 */
#include "platform/engine/BoxCollider.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace Qent {

void BoxCollider::WorldBox(Vector3& c, Vector3 axes[3], Vector3& halfExtents) const {
    const Transform* t = transform();
    const Quaternion r = t->rotation();
    const Vector3 s = t->lossyScale();
    c = t->TransformPoint(center);
    axes[0] = r * Vector3::right;
    axes[1] = r * Vector3::up;
    axes[2] = r * Vector3::forward;
    // A mirrored scale must not give negative extents: size 2 at scale -3 yields 3.
    halfExtents = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
}

Bounds BoxCollider::bounds() const {
    Vector3 c, ax[3], h;
    WorldBox(c, ax, h);
    Bounds b;
    b.center = c;
    // Each world axis sums the reach of the three box axes; a unit cube turned 45 degrees reaches
    // about 0.707.
    for (int j = 0; j < 3; ++j)
        b.extents[j] = std::fabs(ax[0][j]) * h.x + std::fabs(ax[1][j]) * h.y + std::fabs(ax[2][j]) * h.z;
    return b;
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    Vector3 c, ax[3], h;
    WorldBox(c, ax, h);
    const Vector3 d = ray.origin - c;
    float tMin = 0.0f, tMax = maxDistance;
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        const float o = Vector3::Dot(d, ax[i]);
        const float dir = Vector3::Dot(ray.direction, ax[i]);
        // Parallel to this pair of faces: the ray misses unless it already runs between them.
        if (std::fabs(dir) < 1e-9f) {
            if (o < -h[i] || o > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - o) / dir, t2 = (h[i] - o) / dir;
        float sign = -1.0f;  // entering through the face on the negative side
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tMin) {
            tMin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tMax = std::fmin(tMax, t2);
        if (tMin > tMax) return false;
    }
    hit.distance = tMin;
    hit.point = ray.GetPoint(tMin);
    // No axis was entered when the origin is inside, so the normal faces back along the ray.
    hit.normal = enterAxis >= 0 ? ax[enterAxis] * enterSign : -ray.direction;
    hit.collider = const_cast<BoxCollider*>(this);
    return true;
}

}  // namespace Qent
