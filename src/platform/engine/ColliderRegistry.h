#pragma once
// Every collider alive, in creation order (the physics step and ray queries walk it).
#include <vector>

namespace Qent {

class Collider;

class ColliderRegistry {
public:
    static std::vector<Collider*>& All();
};

}  // namespace Qent
