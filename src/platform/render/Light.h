#pragma once
// A light in the scene. The desktop renderer lights meshes with the first enabled directional light,
// shining along its object's forward axis.
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/LiveList.h"

namespace Qent {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot lights
    float spotAngle = 30.0f;  // degrees
    LightShadows shadows = LightShadows::None;
    // Light that reaches every surface from every side.
    static Color ambientLight;

    // The light the renderer uses: the first enabled directional light on an active object, if any.
    static Light* MainDirectional();

private:
    LiveList<Light>::Place listed_{this};
};

}  // namespace Qent
