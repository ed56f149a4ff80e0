#pragma once
// The simulated camera frame: the desk and the printed picture seen from the device pose, at low
// resolution, as an RGBA texture redrawn at every tracking step while the camera runs; brighter while
// the torch is on.
#include <memory>

#include "platform/core/Math.h"

namespace Qent {

class Texture2D;

class CameraImage {
public:
    static const std::shared_ptr<Texture2D>& texture();
    static void Render();
    // Colour of the printed picture at (u, v) in 0..1.
    static Color PictureColor(float u, float v);
    static int framesRendered();
    static void Reset();
};

}  // namespace Qent
