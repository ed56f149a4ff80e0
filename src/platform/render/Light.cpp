/*
 * Defines the starting ambient colour and picks the main directional light by scanning the live
 * lights in order.
 */
#include "platform/render/Light.h"

namespace Qent {

Color Light::ambientLight{0.35f, 0.35f, 0.4f, 1.0f};

Light* Light::MainDirectional() {
    for (auto* l : LiveList<Light>::Of().live()) {
        if (l->enabled() && l->type == LightType::Directional) return l;
    }
    return nullptr;
}

}  // namespace Qent
