#pragma once
// The settings of a sphere mesh maker, kept on the decorative sphere they describe: its radii, its
// ring and segment counts, the mesh's name and whether its normals are smooth. It has no behaviour.
#include <string>

#include "platform/engine/Component.h"

namespace Qent {

class SphereCreater : public Component {
public:
    float radius = 1.0f;
    float heightScale = 1.0f;
    int rings = 16;
    int segments = 16;
    std::string meshName;
    bool smoothNormals = true;
};

}  // namespace Qent
