#include "platform/render/Light.h"

#include "platform/engine/ComponentRegistry.h"

namespace Qent {

Color Light::ambientLight{0.35f, 0.35f, 0.4f, 1.0f};

Light::Light() { ComponentRegistry<Light>::Of().Add(this); }

Light::~Light() { ComponentRegistry<Light>::Of().Remove(this); }

Light* Light::MainDirectional() {
    for (auto* l : ComponentRegistry<Light>::Of().live()) {
        if (l->enabled() && l->type == LightType::Directional) return l;
    }
    return nullptr;
}

}  // namespace Qent
