#pragma once
// Overlap events between kinematic colliders and ray queries.
#include <vector>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Collider.h"
#include "platform/engine/SphereCollider.h"

namespace Qent {

class Physics {
public:
    static constexpr int AllLayers = -1;
    static void IgnoreCollision(const Collider* a, const Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);
    // Nearest hit among live colliders whose layer is in the mask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = AllLayers);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = AllLayers);
    // Sends OnCollisionEnter to both sides of every pair that began to overlap. The engine calls it
    // once a frame in the fixed-step phase.
    static void Step();
    static bool Overlap(const Collider& a, const Collider& b);
    // Forgets ignored pairs and current overlaps (engine teardown).
    static void Reset();
};

}  // namespace Qent
